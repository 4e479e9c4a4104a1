// Bounds-checked bit reader of the aligned variant of PER (ITU-T X.691).
// Every primitive is named after the X.691 clause term it implements and
// returns false, without moving past the end, when the input runs out; the
// caller turns that into one decoding error. Bits are read most significant
// first; positions are bit offsets from the first octet.
#pragma once

#include <cstddef>
#include <cstdint>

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
    unsigned n = 0;
    for (uint64_t x = r - 1; x; x >>= 1) ++n;
    return n;
}

}  // namespace asn1
