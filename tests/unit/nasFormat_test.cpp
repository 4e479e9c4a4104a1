// The compile-time printer formats print exactly what printf prints.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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
    same<"[%-41i][%-41i][%-41i][%-41i][%-41i][%-41i]">(0, 9, 10, 99, 100, -1);
    same<"[%-2d][%-2d][%-3u][%-3u][%-3u][%-2i]">(5, 42, 9u, 99u, 100u, INT_MIN);
    same<"[%-129s][%-128s][%129s][%-20c]">("a", "b", "c", 'd');
    same<"%s%s">("0123456789012345678901234567890123456789012345678901234567890123456789"
                  "0123456789012345678901234567890123456789012345678901234567890123456789",
                  "0123456789012345678901234567890123456789012345678901234567890123456789");
}

// With a mark list set (the JSON breakdown) the line forms write the same
// text and note where their indent, label and value begin; a format's
// indent-and-label shape whose first string is no indent is still marked,
// as the collector tells it from its text.
TEST(NasFormat, LineFormsMarkTheirParts) {
    using nas::fmt::MarkKind;
    struct Want {
        MarkKind kind;
        uint32_t indent, label, labelEnd, value;
    };
    struct Case {
        const char *what;
        std::function<void()> write;
        std::string text;
        std::vector<Want> marks;
    } cases[] = {
        {"label", [] { nas::label("   ", 10, "Cause"); nas::put("x\n"); }, "   Cause     x\n",
         {{MarkKind::Field, 0, 3, 8, 13}}},
        {"label longer than its width", [] { nas::label(" ", 3, "Longer"); }, " Longer",
         {{MarkKind::Field, 0, 1, 7, 7}}},
        {"heading", [] { nas::heading("  ", "Mandatory Part"); }, "  Mandatory Part\n",
         {{MarkKind::Heading, 0, 2, 16, 17}}},
        {"format field", [] { nas::print<"%s%-8s0x%02x\n">("  ", "SAPI", 3); }, "  SAPI    0x03\n",
         {{MarkKind::FieldIfIndent, 0, 2, 6, 10}}},
        {"format field after line ends", [] { nas::print<"\n\n%s%-6s%d\n">(" ", "TI", 5); }, "\n\n TI    5\n",
         {{MarkKind::FieldIfIndent, 2, 3, 5, 9}}},
        {"format heading", [] { nas::print<"%s%s\n  tail\n">(" ", "Head"); }, " Head\n  tail\n",
         {{MarkKind::HeadingIfIndent, 0, 1, 5, 6}}},
        {"format field, first string no indent", [] { nas::print<"%s%-6s%d\n">("A:", "b", 1); }, "A:b     1\n",
         {{MarkKind::FieldIfIndent, 0, 2, 3, 8}}},
        {"other formats and text unmarked", [] { nas::print<"%s: %d\n">("n", 4); nas::line("plain"); }, "n: 4\nplain\n",
         {}},
    };
    for (const Case &c : cases) {
        nas::fmt::Marks marks;
        asn1::TextBuffer buf;
        nas::setText(&buf);
        nas::fmt::setMarks(&marks);
        c.write();
        nas::fmt::setMarks(nullptr);
        nas::setText(nullptr);
        EXPECT_EQ(std::string(buf.p ? buf.p : "", buf.n), c.text) << c.what;
        EXPECT_EQ(testing_nas::captureText(c.write), c.text) << c.what << ", no marks";
        ASSERT_EQ(marks.n, c.marks.size()) << c.what;
        for (size_t i = 0; i < marks.n; ++i) {
            const nas::fmt::Mark &m = marks.p[i];
            const Want &w = c.marks[i];
            EXPECT_EQ(int(m.kind), int(w.kind)) << c.what;
            EXPECT_EQ(m.indent, w.indent) << c.what;
            EXPECT_EQ(m.label, w.label) << c.what;
            EXPECT_EQ(m.labelEnd, w.labelEnd) << c.what;
            EXPECT_EQ(m.value, w.value) << c.what;
        }
    }
}

// Octets in hex, eight at a time into the text buffer and one at a time
// through the stream: every length, with and without a separator, and every
// octet value (digits and letters in both nibbles).
TEST(NasFormat, HexOctetsEveryLength) {
    std::vector<uint8_t> octets(300);
    for (size_t i = 0; i < octets.size(); ++i) octets[i] = uint8_t(i * 7 + 3);
    for (size_t n : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(15), size_t(16), size_t(17),
                     size_t(31), size_t(256), size_t(300)})
        for (char sep : {'\0', ' '}) {
            std::string want;
            for (size_t i = 0; i < n; ++i) {
                char b[3];
                snprintf(b, sizeof b, "%02x", octets[i]);
                want += b;
                if (sep) want += sep;
            }
            auto write = [&] { nas::putHex(octets.data(), n, sep); };
            EXPECT_EQ(testing_nas::capture(write), want) << n << " octets, separator " << int(sep);
            EXPECT_EQ(testing_nas::captureText(write), want) << n << " octets, separator " << int(sep) << ", text buffer";
        }
}
