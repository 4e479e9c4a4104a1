// Bounds-checked bit reader of the aligned variant of PER (ITU-T X.691).
// Every primitive is named after the X.691 clause term it implements and
// returns false, without moving past the end, when the input runs out; the
// caller turns that into one decoding error. Bits are read most significant
// first; positions are bit offsets from the first octet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace asn1 {

class BitReader {
  public:
    BitReader(const uint8_t *p, size_t nOctets) : p_(p), nbits_(nOctets * 8) {}

    size_t pos() const { return pos_; }
    size_t sizeBits() const { return nbits_; }
    size_t left() const { return nbits_ - pos_; }
    const uint8_t *data() const { return p_; }
    void seek(size_t bit) { pos_ = bit <= nbits_ ? bit : nbits_; }

    // n <= 64 bits as an unsigned number.
    bool readBits(unsigned n, uint64_t &v);
    bool readBit(bool &b);
    // Octet alignment: skips to the next octet boundary (X.691 10.1.3 padding).
    bool align();
    // n octets starting at the current position (aligned or not) into dst.
    bool readOctets(size_t n, uint8_t *dst);
    // n bits into dst, left-justified, the last octet padded with zero bits.
    bool readBitField(size_t n, uint8_t *dst);

    // X.691 10.5: constrained whole number in lb..ub (ub >= lb), aligned
    // variant: bit-field for a range up to 255, one aligned octet for 256,
    // two aligned octets up to 64K, otherwise a length in octets (itself a
    // constrained whole number 1..octets of the range) and aligned octets.
    bool readConstrainedWholeNumber(int64_t lb, int64_t ub, int64_t &v);
    // X.691 10.6: normally small non-negative whole number.
    bool readNormallySmallNonNegativeWholeNumber(uint64_t &v);
    // X.691 10.7 and 10.8: semi-constrained (value lb + unsigned octets) and
    // unconstrained (two's complement octets) whole numbers, each preceded by
    // an unconstrained length determinant in octets. More than 8 value octets
    // are reported through tooLong.
    bool readSemiConstrainedWholeNumber(int64_t lb, int64_t &v, bool &tooLong);
    bool readUnconstrainedWholeNumber(int64_t &v, bool &tooLong);

    // X.691 10.9: length determinant. With ub < 64K it is a constrained whole
    // number lb..ub (nothing read when lb == ub); otherwise the unconstrained
    // form: aligned, one octet below 128, two octets below 16K, or a
    // fragment of m * 16K items (m = 1..4), reported through fragment.
    struct Length {
        size_t n = 0;
        bool fragment = false;  // n items follow and another length after them
    };
    bool readLengthDeterminant(int64_t lb, int64_t ub, Length &len);
    bool readUnconstrainedLength(Length &len);

  private:
    const uint8_t *p_;
    size_t nbits_;
    size_t pos_ = 0;
};

// Bits needed for a range of r values (r >= 1): ceil(log2 r).
inline unsigned bitsForRange(uint64_t r) {
    return r <= 1 ? 0 : 64 - unsigned(__builtin_clzll(r - 1));
}

// ---- implementation (inline: these run once or more per decoded field) ----


inline bool BitReader::readBits(unsigned n, uint64_t &v) {
    if (n > left()) return false;
    if (n == 0) {
        v = 0;
        return true;
    }
    size_t byte = pos_ >> 3;
    unsigned off = pos_ & 7;
    if (n <= 57 && byte + 8 <= (nbits_ + 7) / 8) {
        // One big-endian 64-bit load covers the field.
        uint64_t w;
        memcpy(&w, p_ + byte, 8);
        w = __builtin_bswap64(w);
        v = (w << off) >> (64 - n);
        pos_ += n;
        return true;
    }
    uint64_t x = 0;
    size_t pos = pos_;
    // Head bits up to the next octet boundary, then whole octets, then the tail.
    while (n && (pos & 7)) {
        x = x << 1 | ((p_[pos >> 3] >> (7 - (pos & 7))) & 1u);
        ++pos;
        --n;
    }
    while (n >= 8) {
        x = x << 8 | p_[pos >> 3];
        pos += 8;
        n -= 8;
    }
    if (n) {
        x = x << n | (uint64_t(p_[pos >> 3]) >> (8 - n));
        pos += n;
    }
    pos_ = pos;
    v = x;
    return true;
}

inline bool BitReader::readBit(bool &b) {
    if (pos_ >= nbits_) return false;
    b = (p_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u;
    ++pos_;
    return true;
}

inline bool BitReader::align() {
    size_t to = (pos_ + 7) & ~size_t(7);
    if (to > nbits_) return false;
    pos_ = to;
    return true;
}

inline bool BitReader::readOctets(size_t n, uint8_t *dst) {
    if (n > left() / 8) return false;
    if ((pos_ & 7) == 0) {
        memcpy(dst, p_ + (pos_ >> 3), n);
        pos_ += n * 8;
        return true;
    }
    unsigned sh = pos_ & 7;
    const uint8_t *s = p_ + (pos_ >> 3);
    for (size_t i = 0; i < n; ++i) dst[i] = uint8_t(s[i] << sh | s[i + 1] >> (8 - sh));
    pos_ += n * 8;
    return true;
}

inline bool BitReader::readBitField(size_t n, uint8_t *dst) {
    if (n > left()) return false;
    size_t whole = n / 8;
    readOctets(whole, dst);
    if (unsigned rest = n & 7) {
        uint64_t v = 0;
        readBits(rest, v);
        dst[whole] = uint8_t(v << (8 - rest));
    }
    return true;
}

inline bool BitReader::readConstrainedWholeNumber(int64_t lb, int64_t ub, int64_t &v) {
    uint64_t range = uint64_t(ub) - uint64_t(lb) + 1;  // 0 means 2^64
    uint64_t off = 0;
    if (range == 1) {
        off = 0;
    } else if (range != 0 && range <= 255) {
        if (!readBits(bitsForRange(range), off)) return false;
    } else if (range == 256) {
        if (!align() || !readBits(8, off)) return false;
    } else if (range != 0 && range <= 65536) {
        if (!align() || !readBits(16, off)) return false;
    } else {
        unsigned octets = range == 0 ? 8 : (bitsForRange(range) + 7) / 8;
        uint64_t len;
        if (!readBits(bitsForRange(octets), len) || !align() || !readBits(unsigned(len + 1) * 8, off))
            return false;
    }
    v = int64_t(uint64_t(lb) + off);
    return true;
}

inline bool BitReader::readNormallySmallNonNegativeWholeNumber(uint64_t &v) {
    bool large;
    if (!readBit(large)) return false;
    if (!large) return readBits(6, v);
    bool tooLong = false;
    int64_t x;
    if (!readSemiConstrainedWholeNumber(0, x, tooLong)) return false;
    v = tooLong ? UINT64_MAX : uint64_t(x);
    return true;
}

inline bool BitReader::readUnconstrainedLength(Length &len) {
    uint64_t b;
    len.fragment = false;
    if (!align() || !readBits(8, b)) return false;
    if (!(b & 0x80)) {
        len.n = b;
    } else if (!(b & 0x40)) {
        uint64_t lo;
        if (!readBits(8, lo)) return false;
        len.n = (b & 0x3f) << 8 | lo;
    } else {
        uint64_t m = b & 0x3f;
        if (m < 1 || m > 4) return false;  // X.691 10.9.3.8.1: 1 to 4 blocks of 16K
        len.n = m * 16384;
        len.fragment = true;
    }
    return true;
}

inline bool BitReader::readLengthDeterminant(int64_t lb, int64_t ub, Length &len) {
    len.fragment = false;
    if (ub >= 0 && ub < 65536) {
        if (lb == ub) {
            len.n = size_t(lb);
            return true;
        }
        int64_t v;
        if (!readConstrainedWholeNumber(lb, ub, v)) return false;
        len.n = size_t(v);
        return true;
    }
    return readUnconstrainedLength(len);
}

inline bool readValueOctets(BitReader &r, int64_t &v, bool &tooLong, bool isSigned) {
    BitReader::Length len;
    if (!r.readUnconstrainedLength(len)) return false;
    tooLong = len.fragment || len.n > 8 || len.n == 0;
    if (tooLong) {
        // Skip what fits so that the caller can report the right error.
        return true;
    }
    uint64_t x;
    if (!r.readBits(unsigned(len.n * 8), x)) return false;
    if (isSigned && len.n < 8 && (x >> (len.n * 8 - 1)) & 1) x |= ~uint64_t(0) << (len.n * 8);
    v = int64_t(x);
    return true;
}

inline bool BitReader::readSemiConstrainedWholeNumber(int64_t lb, int64_t &v, bool &tooLong) {
    int64_t x = 0;
    if (!readValueOctets(*this, x, tooLong, false)) return false;
    if (!tooLong) v = int64_t(uint64_t(lb) + uint64_t(x));
    return true;
}

inline bool BitReader::readUnconstrainedWholeNumber(int64_t &v, bool &tooLong) {
    return readValueOctets(*this, v, tooLong, true);
}


}  // namespace asn1
