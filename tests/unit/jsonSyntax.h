// A JSON text check (RFC 8259): one value, UTF-8 throughout, strings with
// only the escapes the grammar has and no control characters, numbers by
// the grammar (no NaN, no Infinity). For the tests and the fuzz targets:
// tells a valid text from an invalid one, builds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace jsonsyntax {

class Checker {
  public:
    explicit Checker(std::string_view s) : s_(s) {}
    // Whether the whole text is one JSON value (blanks around it allowed).
    bool whole() {
        blanks();
        if (!value(0)) return false;
        blanks();
        return i_ == s_.size();
    }
    // Where the check stopped: the first offending character.
    size_t at() const { return i_; }

  private:
    static constexpr int kDepth = 512;

    int peek() const { return i_ < s_.size() ? uint8_t(s_[i_]) : -1; }
    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool take(char c) {
        if (peek() != uint8_t(c)) return false;
        ++i_;
        return true;
    }
    bool word(const char *w) {
        const size_t n = strlen(w);
        if (s_.substr(i_, n) != w) return false;
        i_ += n;
        return true;
    }
    bool digits() {
        const size_t from = i_;
        while (peek() >= '0' && peek() <= '9') ++i_;
        return i_ > from;
    }
    bool number() {
        take('-');
        if (!take('0') && !digits()) return false;
        if (take('.') && !digits()) return false;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        return true;
    }
    // One UTF-8 character of two to four octets (no overlong forms, no
    // surrogates, nothing above U+10FFFF).
    bool utf8() {
        const uint8_t c = uint8_t(s_[i_]);
        const int n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        if (!n || c > 0xf4 || i_ + n > s_.size()) return false;
        uint32_t v = c & (0x7f >> n);
        for (int k = 1; k < n; ++k) {
            const uint8_t d = uint8_t(s_[i_ + k]);
            if ((d & 0xc0) != 0x80) return false;
            v = v << 6 | (d & 0x3f);
        }
        if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10ffff)) || (v >= 0xd800 && v < 0xe000))
            return false;
        i_ += n;
        return true;
    }
    bool string() {
        if (!take('"')) return false;
        for (;;) {
            const int c = peek();
            if (c < 0x20) return false;  // the end, or a control character
            if (c == '"') return ++i_, true;
            if (c >= 0x80) {
                if (!utf8()) return false;
                continue;
            }
            ++i_;
            if (c != '\\') continue;
            const int e = peek();
            if (e == 'u') {
                if (i_ + 5 > s_.size()) return false;
                for (size_t k = 1; k <= 4; ++k) {
                    const char h = s_[i_ + k];
                    if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'))) return false;
                }
                i_ += 5;
            } else if (e >= 0 && strchr("\"\\/bfnrt", e) && e) {
                ++i_;
            } else {
                return false;
            }
        }
    }
    // A list of values (an array) or of members (an object) up to `close`.
    bool items(int depth, char close, bool members) {
        blanks();
        if (take(close)) return true;
        for (;;) {
            blanks();
            if (members) {
                if (!string()) return false;
                blanks();
                if (!take(':')) return false;
                blanks();
            }
            if (!value(depth + 1)) return false;
            blanks();
            if (take(close)) return true;
            if (!take(',')) return false;
        }
    }
    bool value(int depth) {
        if (depth > kDepth) return false;
        switch (peek()) {
        case '{': return ++i_, items(depth, '}', true);
        case '[': return ++i_, items(depth, ']', false);
        case '"': return string();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        default: return number();
        }
    }

    std::string_view s_;
    size_t i_ = 0;
};

inline bool valid(std::string_view s) { return Checker(s).whole(); }

}  // namespace jsonsyntax
