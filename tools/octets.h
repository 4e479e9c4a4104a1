// The messages' octets of a batch, side by side. They are written in place:
// the storage grows (doubling, zero-filled once) and is kept across clear(),
// so a hex line turns into octets without a zero fill or an allocation per
// message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cli {

class Octets {
  public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const uint8_t *data() const { return v_.data(); }
    void clear() { n_ = 0; }
    // Room for k more octets after the last; commit(m) keeps m <= k of them.
    uint8_t *room(size_t k) {
        if (k > v_.size() - n_) v_.resize(n_ + k > 2 * v_.size() ? n_ + k : 2 * v_.size());
        return v_.data() + n_;
    }
    void commit(size_t m) { n_ += m; }
    void append(const uint8_t *p, size_t k) {
        if (!k) return;
        memcpy(room(k), p, k);
        n_ += k;
    }

  private:
    std::vector<uint8_t> v_;
    size_t n_ = 0;
};

}  // namespace cli
