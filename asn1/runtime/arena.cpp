/*
 * Keeps a chain of heap blocks for the inline alloc to carve up: slow moves on to a block with
 * room or appends one, and reset rewinds to the first.
 */
#include "arena.h"

#include <cstdlib>

namespace asn1 {

namespace {
constexpr size_t kBlock = 64 * 1024;
uint8_t *payload(void *b, size_t hdr) { return static_cast<uint8_t *>(b) + hdr; }
constexpr size_t kHdr = 16;
}  // namespace

Arena::~Arena() {
    for (Block *b = head_; b;) {
        Block *n = b->next;
        free(b);
        b = n;
    }
}

void *Arena::slow(size_t n) {
    // Next kept block that is large enough, else a new one at the end.
    Block *b = block_ ? block_->next : head_;
    Block *prev = block_;
    // Blocks too small for n are passed over and stay unused until the next reset.
    while (b && b->size < n) {
        prev = b;
        b = b->next;
    }
    if (!b) {
        // A request of 100000 bytes gets a block of that size, one of 24 bytes a block of 65536.
        size_t size = n > kBlock ? n : kBlock;
        b = static_cast<Block *>(malloc(kHdr + size));
        if (!b) return nullptr;
        b->next = nullptr;
        b->size = size;
        if (prev) {
            // Append after the last block.
            while (prev->next) prev = prev->next;
            prev->next = b;
        } else if (head_) {
            Block *t = head_;
            while (t->next) t = t->next;
            t->next = b;
        } else {
            head_ = b;
        }
    }
    block_ = b;
    // alloc has already rounded n up to a multiple of 8, so cur_ stays aligned.
    cur_ = payload(b, kHdr) + n;
    end_ = payload(b, kHdr) + b->size;
    return payload(b, kHdr);
}

void Arena::reset() {
    block_ = nullptr;
    cur_ = end_ = nullptr;
    if (head_) {
        // Later blocks are reused as slow walks the chain again.
        block_ = head_;
        cur_ = payload(head_, kHdr);
        end_ = cur_ + head_->size;
    }
}

size_t Arena::blockCount() const {
    size_t n = 0;
    for (Block *b = head_; b; b = b->next) ++n;
    return n;
}

}  // namespace asn1
