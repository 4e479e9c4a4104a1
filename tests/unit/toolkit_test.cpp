// Units of the printers' shared toolkit: bit reader and 7-bit unpacking.
#include <gtest/gtest.h>

#include "nasPrint.h"

TEST(Bits, TakesMsbFirstAndStopsAtTheEnd) {
    const uint8_t b[] = {0xA5, 0x0F};
    nas::Bits r(b, 2);
    EXPECT_EQ(r.take(1), 1u);
    EXPECT_EQ(r.take(3), 2u);
    EXPECT_EQ(r.take(8), 0x50u);
    EXPECT_TRUE(r.has(4));
    EXPECT_FALSE(r.has(5));
    EXPECT_EQ(r.take(6), 0x3Cu);  // 1111 then two bits past the end read as 0
    EXPECT_TRUE(r.overrun());
}

TEST(Unpack7, Hello) {
    // "hello" packed in the default alphabet.
    const uint8_t b[] = {0xE8, 0x32, 0x9B, 0xFD, 0x06};
    char t[8];
    EXPECT_EQ(nas::unpack7(b, 5, 5, t), 5u);
    EXPECT_STREQ(t, "hello");
    EXPECT_EQ(nas::unpack7(b, 2, 5, t), 2u);  // never more than 8n/7 septets
    EXPECT_STREQ(t, "he");
}
