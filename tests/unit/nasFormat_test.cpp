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

// With a mark list set (the JSON breakdown) the line forms write their
// label alone (no indent, no padding, trimmed) and note where it stands,
// where the value begins and the indent's width; a format's indent-and-label
// shape whose first string is no indent writes its line as printed,
// unmarked. A format still returns the count the printed line has.
namespace {

using nas::fmt::MarkKind;
struct Want {
    MarkKind kind;
    uint32_t label, labelLength, value;
    int depth;
};

// Label texts of every length up to 70 ("a", "bc", "cde" ...), each a new
// letter run so that a misplaced copy shows: the labels are copied in a few
// overlapping moves up to 64 characters, beyond by the general way.
std::vector<std::string> labelTexts() {
    std::vector<std::string> v;
    for (size_t n = 1; n <= 70; ++n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += char('a' + (n + i) % 26);
        v.push_back(s);
    }
    return v;
}

struct Lines {
    std::string text, marked;
    std::vector<Want> marks;
};

// Each label of labelTexts() after a two-blank indent in width 40.
Lines labelLines() {
    Lines l;
    for (const std::string &s : labelTexts()) {
        l.text += "  " + s + std::string(s.size() < 40 ? 40 - s.size() : 0, ' ');
        l.marks.push_back({MarkKind::Field, uint32_t(l.marked.size()), uint32_t(s.size()),
                           uint32_t(l.marked.size() + s.size()), 2});
        l.marked += s;
    }
    return l;
}

// Indents of 0 to 26 characters for "%s%-4s%d\n" lines: all blanks (marked,
// its width the length), then the same with one character not a blank at
// each place (the line as printed, unmarked): an indent is told blank by a
// few overlapping loads up to 24 characters.
std::vector<std::string> indents() {
    std::vector<std::string> v;
    for (size_t n = 0; n <= 26; ++n) {
        v.push_back(std::string(n, ' '));
        for (size_t i = 0; i < n; ++i) v.push_back(std::string(i, ' ') + "x" + std::string(n - i - 1, ' '));
    }
    return v;
}

Lines indentLines() {
    Lines l;
    for (const std::string &in : indents()) {
        const std::string line = in + "ab  1\n";
        l.text += line;
        if (in.find('x') != std::string::npos) {
            l.marked += line;
            continue;
        }
        l.marks.push_back({MarkKind::Field, uint32_t(l.marked.size()), 2, uint32_t(l.marked.size() + 2),
                           int(in.size())});
        l.marked += "ab1\n";
    }
    return l;
}

}  // namespace

TEST(NasFormat, LineFormsMarkTheirParts) {
    const Lines labels = labelLines(), indented = indentLines();
    struct Case {
        const char *what;
        std::function<int()> write;
        std::string text, marked;
        std::vector<Want> marks;
    } cases[] = {
        {"label", [] { nas::label("   ", 10, "Cause"); nas::put("x\n"); return 0; }, "   Cause     x\n", "Causex\n",
         {{MarkKind::Field, 0, 5, 5, 3}}},
        {"label longer than its width", [] { nas::label(" ", 3, "Longer"); return 0; }, " Longer", "Longer",
         {{MarkKind::Field, 0, 6, 6, 1}}},
        {"label with blanks, tab indent", [] { nas::label("\t ", 8, " Key "); return 0; }, "\t  Key    ", "Key",
         {{MarkKind::Field, 0, 3, 3, 9}}},
        {"label, indent no blanks", [] { nas::label("A:", 4, "b"); return 0; }, "A:b   ", "b",
         {{MarkKind::Field, 0, 1, 1, 2}}},
        {"heading", [] { nas::heading("  ", "Mandatory Part"); return 0; }, "  Mandatory Part\n", "Mandatory Part\n",
         {{MarkKind::Heading, 0, 14, 15, 2}}},
        {"format field", [] { return nas::print<"%s%-8s0x%02x\n">("  ", "SAPI", 3); }, "  SAPI    0x03\n",
         "SAPI0x03\n", {{MarkKind::Field, 0, 4, 4, 2}}},
        {"format field after line ends", [] { return nas::print<"\n\n%s%-6s%d\n">(" ", "TI", 5); }, "\n\n TI    5\n",
         "\n\nTI5\n", {{MarkKind::Field, 2, 2, 4, 1}}},
        {"format heading", [] { return nas::print<"%s%s\n  tail\n">(" ", "Head"); }, " Head\n  tail\n",
         "Head\n  tail\n", {{MarkKind::Heading, 0, 4, 5, 1}}},
        {"format field, first string no indent", [] { return nas::print<"%s%-6s%d\n">("A:", "b", 1); },
         "A:b     1\n", "A:b     1\n", {}},
        {"other formats and text unmarked", [] { nas::print<"%s: %d\n">("n", 4); nas::line("plain"); return 0; },
         "n: 4\nplain\n", "n: 4\nplain\n", {}},
        {"labels of every length",
         [] {
             for (const std::string &s : labelTexts()) nas::label("  ", 40, s.c_str());
             return 0;
         },
         labels.text, labels.marked, labels.marks},
        {"format fields at indents of every length",
         [] { for (const std::string &in : indents()) nas::print<"%s%-4s%d\n">(in.c_str(), "ab", 1); return 0; },
         indented.text, indented.marked, indented.marks},
        {"labels trimmed at either end, kept with other control characters",
         [] {
             for (const char *s : {"A ", "\tB", "\x01" "C\x02", " "}) nas::label(" ", 4, s);
             return 0;
         },
         " A    \tB   \x01" "C\x02      ", "AB\x01" "C\x02",
         {{MarkKind::Field, 0, 1, 1, 1}, {MarkKind::Field, 1, 1, 2, 1}, {MarkKind::Field, 2, 3, 5, 1},
          {MarkKind::Field, 5, 0, 5, 1}}},
        {"headings of known lengths, tab indents",
         [] {
             nas::heading("  ", 2, "Mandatory Part", 9);
             nas::heading("\t\t", "Optional Part");
             nas::heading(" \t", 1, "x", 1);
             return 0;
         },
         "  Mandatory\n\t\tOptional Part\n x\n", "Mandatory\nOptional Part\nx\n",
         {{MarkKind::Heading, 0, 9, 10, 2}, {MarkKind::Heading, 10, 13, 24, 16}, {MarkKind::Heading, 24, 1, 26, 1}}},
    };
    for (const Case &c : cases) {
        nas::fmt::Marks marks;
        asn1::TextBuffer buf;
        nas::setText(&buf);
        nas::fmt::setMarks(&marks);
        const int count = c.write();
        nas::fmt::setMarks(nullptr);
        nas::setText(nullptr);
        EXPECT_EQ(std::string(buf.p ? buf.p : "", buf.n), c.marked) << c.what;
        if (count) EXPECT_EQ(size_t(count), c.text.size()) << c.what;
        EXPECT_EQ(testing_nas::captureText([&] { c.write(); }), c.text) << c.what << ", no marks";
        ASSERT_EQ(marks.n, c.marks.size()) << c.what;
        for (size_t i = 0; i < marks.n; ++i) {
            const nas::fmt::Mark &m = marks.p[i];
            const Want &w = c.marks[i];
            EXPECT_EQ(int(m.kind), int(w.kind)) << c.what;
            EXPECT_EQ(m.label, w.label) << c.what;
            EXPECT_EQ(m.labelLength, w.labelLength) << c.what;
            EXPECT_EQ(m.value, w.value) << c.what;
            EXPECT_EQ(m.depth, w.depth) << c.what;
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
