// Test helpers for the element printers: capture nas::out() into a string,
// and build the expected field lines ("%s%-47s" at nine blanks, "%s%-44s" at twelve).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "nasPrint.h"

namespace testing_nas {

class Capture {
  public:
    Capture() : f_(tmpfile()) { nas::setOut(f_); }
    ~Capture() {
        nas::setOut(nullptr);
        fclose(f_);
    }
    std::string text() {
        fflush(f_);
        std::string s;
        rewind(f_);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f_)) > 0) s.append(buf, n);
        return s;
    }

  private:
    FILE *f_;
};

inline std::string pad(const char *indent, int width, const std::string &label, const std::string &value) {
    char buf[512];
    snprintf(buf, sizeof buf, "%s%-*s%s\n", indent, width, label.c_str(), value.c_str());
    return buf;
}
// A field line: nine blanks, label in 47 columns, value, line end.
inline std::string F(const std::string &label, const std::string &value) { return pad("         ", 47, label, value); }
// A sub-field line: twelve blanks, label in 44 columns, value, line end.
inline std::string S(const std::string &label, const std::string &value) {
    return pad("            ", 44, label, value);
}
// A heading line at nine blanks.
inline std::string H(const std::string &text) { return "         " + text + "\n"; }

// Octets from hex text ("0a 1B ...", either case); every character that is
// not a hex digit is skipped, digits pair up in order.
inline std::vector<unsigned char> hex(const char *s) {
    std::vector<unsigned char> v;
    int hi = -1;
    for (; *s; ++s) {
        int c = *s;
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) continue;
        if (hi < 0) hi = d;
        else v.push_back((unsigned char)(hi << 4 | d)), hi = -1;
    }
    return v;
}

// What f printed on nas::out().
template <class Fn>
std::string capture(Fn f) {
    Capture cap;
    f();
    return cap.text();
}

// What f appended to a decoding context's text buffer (the direct text path).
template <class Fn>
std::string captureText(Fn f) {
    asn1::TextBuffer buf;
    nas::setText(&buf);
    f();
    nas::setText(nullptr);
    return std::string(buf.p ? buf.p : "", buf.n);
}

// A numbered sub-line such as "%s%s%-41i" (A5/n) or "%s%s%-40i" (GEA/n):
// twelve blanks, prefix and number in 44 columns, then the value.
inline std::string numbered(const std::string &prefix, int n, const std::string &value) {
    return pad("            ", 44, prefix + std::to_string(n), value);
}
inline std::string cipherLine(const std::string &prefix, int n, bool on) {
    return numbered(prefix, n, on ? "Encryption Algorithm Available" : "Encryption Algorithm Not Available");
}

// One printer call on the octets of `octets` (8 octets of 0xEE follow, which
// a printer must never print since it stops at its element's end), checked
// for its result and its exact output.
struct PrinterCase {
    const char *name;
    const char *octets;
    std::function<int(unsigned char *)> call;
    int result;
    std::string expected;
};

inline void run(const PrinterCase &c) {
    auto v = hex(c.octets);
    v.resize(v.size() + 8, 0xEE);
    {
        Capture cap;
        int r = c.call(v.data());
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(cap.text(), c.expected) << c.name;
    }
    // The same text straight into a text buffer.
    int r = 0;
    EXPECT_EQ(captureText([&] { r = c.call(v.data()); }), c.expected) << c.name << " (text buffer)";
    EXPECT_EQ(r, c.result) << c.name << " (text buffer)";
}

}  // namespace testing_nas
