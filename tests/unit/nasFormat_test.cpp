// The compile-time printer formats print exactly what printf prints.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "nasFormat.h"
#include "printCapture.h"

namespace {

template <nas::fmt::Text F, class... A>
void same(A... a) {
    char want[1024];
    snprintf(want, sizeof want, F.s, a...);
    std::string got = testing_nas::capture([&] { EXPECT_EQ(nas::print<F>(a...), int(strlen(want))) << F.s; });
    EXPECT_EQ(got, want) << "format \"" << F.s << "\"";
    got = testing_nas::captureText([&] { EXPECT_EQ(nas::print<F>(a...), int(strlen(want))) << F.s; });
    EXPECT_EQ(got, want) << "format \"" << F.s << "\" into a text buffer";
}

}  // namespace

TEST(NasFormat, PrintsWhatPrintfPrints) {
    same<"plain text\n">();
    same<"%s%-47s0x%02x\n">("         ", "Cause Value", 0x11);
    same<"%s%-47s0x%02x : ">("      ", "Label", 0xab);
    same<"%-20x\n">(0x1234u);
    same<"%s%-53s%x\n">("   ", "Transaction Identifier", 7u);
    same<"%i%s%d|%u">(-5, "/", 2147483647, 4294967295u);
    same<"[%5i][%-5i][%05i][%-05i][%05d]">(-42, -42, -42, 42, 0);
    same<"[%x][%X][%04x][%02X][%-6x]">(0xbeefu, 0xbeefu, 0xau, 0xfu, 0x1u);
    same<"%s%-*s0x%02x : ">("            ", 30, "ss Code", 0x21);
    same<"%-*s|">(-8, "neg");
    same<"[%c][%3c][%-3c]">('a', 'b', 'c');
    same<"100%% %s %%">("done");
    same<"%%%i%%">(3);
    same<"%s">("");
    same<"%-3s|">("longer than width");
    same<"\t\t\t%-32s0x%02x\n">("Label", 0);
    same<"%i">(uint8_t(200));
    same<"%d">(int8_t(-7));
    same<"%-20i|%-3i|%i|%d">(-5, 12345, INT_MIN, INT_MAX);
    same<"%-*s|%*s|%*d">(10, "left", -8, "neg", 6, 99);
    // Longer than one piece of the output buffer.
    same<"%-200s|">("wide");
    // The shortcuts of the direct path and their edges.
    same<"[%02x][%02x][%x][%x][%X][%i][%i][%i][%d][%u][%u]">(0xffu, 0x100u, 0xfu, 0x10u, 0xbu, 9, 10, 99, 100, 9u, 10u);
    same<"[%-20x][%-20x][%-20i][%-20i][%-4u][%-3X]">(0xfu, 0x10u, 7, -7, 3u, 0xcu);
    same<"[%i][%d][%-2i]">(-1, INT_MIN, -3);
    same<"[%-129s][%-128s][%129s][%-20c]">("a", "b", "c", 'd');
    same<"%s%s">("0123456789012345678901234567890123456789012345678901234567890123456789"
                  "0123456789012345678901234567890123456789012345678901234567890123456789",
                  "0123456789012345678901234567890123456789012345678901234567890123456789");
}
