// The line forms write what the printf forms they stand for would write.
#include <gtest/gtest.h>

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

TEST(NasPrintFormat, LineForms) {
    testing_nas::Capture c;
    nas::label("   ", 10, "Label");
    nas::label("", 3, "Longer than width");
    nas::line("a line");
    nas::heading("      ", "Heading");
    EXPECT_EQ(c.text(), expect("%s%-*s%s%-*s%s\n%s%s\n", "   ", 10, "Label", "", 3, "Longer than width", "a line",
                               "      ", "Heading"));
}

// The same line forms, and the raw writers, straight into a text buffer.
TEST(NasPrintFormat, LineFormsIntoTextBuffer) {
    const uint8_t octets[] = {0x00, 0x9f, 0xab, 0xf1, 0x21, 0xff};
    auto write = [&] {
        nas::label("   ", 10, "Label");
        nas::label("", 3, "Longer than width");
        nas::label("", -4, "Negative width");
        nas::line("a line");
        nas::heading("      ", "Heading");
        nas::putHex(octets, sizeof octets);
        nas::putHex(octets, sizeof octets, ' ');
        nas::putBcdDigits(octets, sizeof octets, "|\n");
        nas::put("raw", 3);
    };
    EXPECT_EQ(testing_nas::captureText(write), testing_nas::capture(write));
    EXPECT_EQ(testing_nas::captureText(write),
              expect("%s%-*s%s%-*s%sa line\n%s%s\n009fabf121ff00 9f ab f1 21 ff 00159111011215|\nraw", "   ", 10,
                     "Label", "", 3, "Longer than width", "Negative width", "      ", "Heading"));
}

}  // namespace
