// printf_ and the line forms format the printers' conversions themselves:
// their text must be printf's, character for character, and the count the
// same as printf's.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <string>

#include "printCapture.h"

namespace {

std::string expect(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string expect(const char *fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

#define SAME_AS_PRINTF(...)                                            \
    do {                                                               \
        testing_nas::Capture c;                                        \
        int n = nas::printf_(__VA_ARGS__);                             \
        std::string want = expect(__VA_ARGS__);                        \
        EXPECT_EQ(c.text(), want) << #__VA_ARGS__;                     \
        EXPECT_EQ(n, int(want.size())) << #__VA_ARGS__;                \
    } while (0)

TEST(NasPrintFormat, ConversionsMatchPrintf) {
    SAME_AS_PRINTF("%s%-47s0x%02x\n", "         ", "Mobile Identity", 0x0a);
    SAME_AS_PRINTF("%s%-53s%-20x\n", "   ", "Transaction Identifier", 0xf);
    SAME_AS_PRINTF("%-20i|%-3i|%i|%d", -5, 12345, INT_MIN, INT_MAX);
    SAME_AS_PRINTF("%5d|%05d|%-5d|%05x|%04X|%02X", -42, -42, -42, 0xbeefu, 0xabcu, 0x7u);
    SAME_AS_PRINTF("%u %x %X", 4294967295u, 4294967295u, 0u);
    SAME_AS_PRINTF("%c|%-20c|%3c", 'A', 'b', 'c');
    SAME_AS_PRINTF("%-*s|%*s|%*d", 10, "left", -8, "neg", 6, 99);
    SAME_AS_PRINTF("%hhx %hx %hhd %hd", 0x1ff, 0x1ffff, 200, 40000);
    SAME_AS_PRINTF("%ld %lu %llx %lld %zu %zx", -7L, 7UL, 0x123456789abcULL, LLONG_MIN, size_t(42), size_t(255));
    SAME_AS_PRINTF("100%% done %s", "");
    SAME_AS_PRINTF("%s", "a string far longer than one piece of the buffer: "
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789"
                         "0123456789012345678901234567890123456789012345678901234567890123456789");
    SAME_AS_PRINTF("%-600s|", "wide");
    // Handed to vfprintf: precision, '+', '#', floating point; from the
    // first such conversion on, after text and arguments already taken.
    SAME_AS_PRINTF("%.3s|%+d|%#x|%.2f|%5.1f", "abcdef", 5, 255, 1.5, 2.25);
    SAME_AS_PRINTF("%s=%-4d|%*s|%.1f %s %x", "key", 7, 3, "w", 0.25, "tail", 0xffu);
    SAME_AS_PRINTF("%-600s|%d|%05.1f|%c", "wide", 1, 2.5, 'z');
}

TEST(NasPrintFormat, LineForms) {
    testing_nas::Capture c;
    nas::label("   ", 10, "Label");
    nas::label("", 3, "Longer than width");
    nas::line("a line");
    nas::heading("      ", "Heading");
    EXPECT_EQ(c.text(), expect("%s%-*s%s%-*s%s\n%s%s\n", "   ", 10, "Label", "", 3, "Longer than width", "a line",
                               "      ", "Heading"));
}

}  // namespace
