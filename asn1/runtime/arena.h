// Bump allocator for decoded value trees. A tree is released in one step
// (reset); the blocks are kept for the next message, so after warm-up a
// decoding allocates nothing on the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace asn1 {

class Arena {
  public:
    Arena() = default;
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;
    ~Arena();

    // n bytes aligned to 8; null only when the heap is exhausted.
    void *alloc(size_t n) {
        n = (n + 7) & ~size_t(7);
        if (n <= size_t(end_ - cur_)) {
            void *p = cur_;
            cur_ += n;
            return p;
        }
        return slow(n);
    }
    template <class T>
    T *make() {
        void *p = alloc(sizeof(T));
        return p ? new (p) T() : nullptr;
    }
    template <class T>
    T *array(size_t n) {
        void *p = alloc(sizeof(T) * n);
        if (!p) return nullptr;
        static_assert(std::is_trivially_default_constructible_v<T>);
        return static_cast<T *>(memset(p, 0, sizeof(T) * n));
    }
    // Releases every value allocated since the last reset; keeps the blocks.
    void reset();
    size_t blockCount() const;

  private:
    struct Block {
        Block *next;
        size_t size;
    };
    void *slow(size_t n);
    Block *head_ = nullptr;   // all blocks, in order of creation
    Block *block_ = nullptr;  // block in use
    uint8_t *cur_ = nullptr;
    uint8_t *end_ = nullptr;
};

}  // namespace asn1
