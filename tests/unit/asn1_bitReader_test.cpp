// X.691 aligned-PER primitives of the bit reader, on hand-computed encodings.
#include <gtest/gtest.h>

#include <vector>

#include "bitReader.h"

using asn1::BitReader;

namespace {

struct WholeCase {
    int64_t lb, ub;
    std::vector<uint8_t> enc;
    unsigned skipBits;  // bits consumed before the number (to test alignment)
    int64_t want;
    size_t endBit;
};

TEST(BitReader, ConstrainedWholeNumber) {
    const WholeCase cases[] = {
        {5, 5, {0xFF}, 0, 5, 0},                       // range 1: no bits
        {0, 2, {0x80}, 0, 2, 2},                       // range 3: 2-bit field
        {10, 17, {0x5C}, 1, 10 + 5, 4},                // range 8: 3 bits after one bit, unaligned
        {0, 255, {0x80, 0xAB}, 1, 0xAB, 16},           // range 256: aligned octet
        {0, 65535, {0x00, 0x12, 0x34}, 3, 0x1234, 24}, // range 64K: aligned two octets
        {0, 4294967295LL, {0x80, 0x01, 0x02, 0x03}, 0, 0x010203, 32},  // length 3 (2 bits: 10), aligned
        {-5, 4294967290LL, {0x00, 0x07}, 0, 2, 16},    // length 1, value 7 - 5
    };
    for (const auto &c : cases) {
        BitReader r(c.enc.data(), c.enc.size());
        uint64_t skip;
        ASSERT_TRUE(r.readBits(c.skipBits, skip));
        int64_t v = -1;
        ASSERT_TRUE(r.readConstrainedWholeNumber(c.lb, c.ub, v)) << c.lb << ".." << c.ub;
        EXPECT_EQ(v, c.want) << c.lb << ".." << c.ub;
        EXPECT_EQ(r.pos(), c.endBit) << c.lb << ".." << c.ub;
    }
}

TEST(BitReader, ConstrainedWholeNumberStopsAtTheEnd) {
    const uint8_t b[] = {0x80};
    BitReader r(b, 1);
    int64_t v;
    EXPECT_FALSE(r.readConstrainedWholeNumber(0, 65535, v));
    BitReader r2(b, 1);
    uint64_t one;
    r2.readBits(1, one);
    EXPECT_FALSE(r2.readConstrainedWholeNumber(0, 255, v));  // alignment leaves nothing
}

TEST(BitReader, NormallySmallNonNegativeWholeNumber) {
    {
        const uint8_t b[] = {0x0A};  // 0 000101: 5
        BitReader r(b, 1);
        uint64_t v;
        ASSERT_TRUE(r.readNormallySmallNonNegativeWholeNumber(v));
        EXPECT_EQ(v, 5u);
        EXPECT_EQ(r.pos(), 7u);
    }
    {
        const uint8_t b[] = {0x80, 0x01, 0x40};  // 1, aligned length 1, 64
        BitReader r(b, 3);
        uint64_t v;
        ASSERT_TRUE(r.readNormallySmallNonNegativeWholeNumber(v));
        EXPECT_EQ(v, 64u);
    }
}

TEST(BitReader, SemiAndUnconstrainedWholeNumbers) {
    const uint8_t semi[] = {0x02, 0x01, 0x00};
    BitReader r(semi, 3);
    int64_t v;
    bool tooLong = true;
    ASSERT_TRUE(r.readSemiConstrainedWholeNumber(-1, v, tooLong));
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(v, 255);
    const uint8_t neg[] = {0x01, 0xFE};
    BitReader r2(neg, 2);
    ASSERT_TRUE(r2.readUnconstrainedWholeNumber(v, tooLong));
    EXPECT_EQ(v, -2);
    const uint8_t big[] = {0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    BitReader r3(big, sizeof big);
    ASSERT_TRUE(r3.readUnconstrainedWholeNumber(v, tooLong));
    EXPECT_TRUE(tooLong);
}

TEST(BitReader, LengthDeterminants) {
    struct Case {
        std::vector<uint8_t> enc;
        int64_t lb, ub;
        size_t want;
        bool fragment;
        bool ok;
    } cases[] = {
        {{0x7F}, 0, INT64_MAX, 127, false, true},
        {{0x81, 0x00}, 0, INT64_MAX, 256, false, true},
        {{0xBF, 0xFF}, 0, INT64_MAX, 16383, false, true},
        {{0xC1}, 0, INT64_MAX, 16384, true, true},
        {{0xC4}, 0, INT64_MAX, 65536, true, true},
        {{0xC5}, 0, INT64_MAX, 0, true, false},  // more than 4 blocks of 16K
        {{0xC0}, 1, 256, 193, false, true},      // constrained, range 256: aligned octet + lb
        {{0x40}, 1, 4, 2, false, true},          // constrained: 2 bits
        {{}, 7, 7, 7, false, true},              // fixed: nothing read
    };
    for (const auto &c : cases) {
        BitReader r(c.enc.data(), c.enc.size());
        BitReader::Length len;
        bool ok = r.readLengthDeterminant(c.lb, c.ub, len);
        EXPECT_EQ(ok, c.ok);
        if (!ok || !c.ok) continue;
        EXPECT_EQ(len.n, c.want);
        EXPECT_EQ(len.fragment, c.fragment);
    }
}

TEST(BitReader, OctetsAndBitFieldsUnaligned) {
    const uint8_t b[] = {0x5A, 0xCF, 0xF0};
    BitReader r(b, 3);
    uint64_t x;
    r.readBits(4, x);
    uint8_t o[2];
    ASSERT_TRUE(r.readOctets(2, o));
    EXPECT_EQ(o[0], 0xAC);
    EXPECT_EQ(o[1], 0xFF);
    EXPECT_FALSE(r.readOctets(1, o));  // 4 bits left
    BitReader r2(b, 3);
    uint8_t f[2] = {0xEE, 0xEE};
    r2.readBits(1, x);
    ASSERT_TRUE(r2.readBitField(12, f));
    EXPECT_EQ(f[0], 0xB5);
    EXPECT_EQ(f[1], 0x90);  // 1001 padded with zeros
    EXPECT_FALSE(r2.readBitField(12, f));
    EXPECT_EQ(r2.pos(), 13u);
}

TEST(BitReader, ReadsUpTo64Bits) {
    const uint8_t b[] = {0x80, 1, 2, 3, 4, 5, 6, 7, 0x80};
    BitReader r(b, 9);
    uint64_t one, v;
    r.readBits(1, one);
    ASSERT_TRUE(r.readBits(64, v));
    EXPECT_EQ(v, 0x00020406080A0C0FULL);
    EXPECT_FALSE(r.readBits(8, v));
}

}  // namespace
