// The direct text path of the NAS printers: while a decoding context's text
// buffer is this thread's destination, the line forms and formats store
// their text straight into the buffer's free room, made once per call for
// the call's greatest length. While a mark list is set too (the JSON
// breakdown), the line forms that carry a structure (a label with its value
// after it, a heading) write their label alone and note where it stands.
#pragma once

#include <cstddef>
#include <cstring>

#include "../../asn1/runtime/textBuffer.h"

namespace nas {
namespace fmt {

// This thread's text buffer: the direct text path. nullptr when the
// printout goes to a stream.
extern thread_local constinit asn1::TextBuffer *t_direct;

// One line form that carries a structure (a label with its value after it,
// a heading) while the JSON breakdown takes marks: the form writes its label
// alone (trimmed; no indent, no padding) and notes where it stands, where
// the value begins (a heading: after its line end) and the indent's width.
enum class MarkKind : uint8_t { Field, Heading };
struct Mark {
    uint32_t label, labelLength, value;
    int32_t depth;
    MarkKind kind;
};
// The marks of one decode; grows to the most marks seen, then allocates
// nothing. When memory runs out the later marks are dropped (their lines
// then read as text, labels without their indent).
struct Marks {
    Mark *p = nullptr;
    size_t n = 0, cap = 0;
    // The direct path's text buffer while this is the thread's mark list
    // (t_direct, kept by setText and setMarks), so that the marking line
    // forms find both in one read.
    asn1::TextBuffer *text = nullptr;
    Marks() = default;
    Marks(const Marks &) = delete;
    Marks &operator=(const Marks &) = delete;
    ~Marks();
    bool grow();
};
// This thread's mark list while the direct path runs for the JSON
// breakdown; nullptr for the printout.
extern thread_local constinit Marks *t_marks;
// The text buffer while no marks are taken: the marking line forms test this
// one for their inline path, so the printout pays nothing for the marks;
// while marks are taken they go their out-of-line way.
extern thread_local constinit asn1::TextBuffer *t_unmarked;
void setMarks(Marks *m);

// Whether the n characters at s are all blanks, for 1 to 24 of them (the
// printers' indents): two or three overlapping loads, none outside the n.
[[gnu::always_inline]] inline bool blankRun(const char *s, size_t n) {
    constexpr uint64_t k8 = 0x2020202020202020ull;
    uint64_t a, b, c;
    if (n - 8 <= 8) {
        memcpy(&a, s, 8), memcpy(&b, s + n - 8, 8);
        return ((a ^ k8) | (b ^ k8)) == 0;
    }
    if (n - 1 <= 2) return s[0] == ' ' && s[n / 2] == ' ' && s[n - 1] == ' ';
    if (n - 4 <= 3) {
        uint32_t x, y;
        memcpy(&x, s, 4), memcpy(&y, s + n - 4, 4);
        return ((x ^ uint32_t(k8)) | (y ^ uint32_t(k8))) == 0;
    }
    if (n - 17 > 7) return false;
    memcpy(&a, s, 8), memcpy(&b, s + 8, 8), memcpy(&c, s + n - 8, 8);
    return ((a ^ k8) | (b ^ k8) | (c ^ k8)) == 0;
}

// Width of an indent of n characters: its blanks, a tab counting 8; -1 when
// it holds anything else. Beyond a run of blanks, out of line.
int indentWidth(const char *s, size_t n);
[[gnu::always_inline]] inline int indentDepth(const char *s, size_t n) {
    return blankRun(s, n) ? int(n) : indentWidth(s, n);
}

[[gnu::always_inline]] inline bool blank(char c) {
    return uint8_t(c) <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

// A marked line form's label at the end of t's text: written trimmed of
// blanks (a heading's with its line end) and noted in m (t_marks) with the
// place its value begins (a field's right after the label, a heading's after
// its line end). Returns the label's end; nullptr when memory ran out.
template <MarkKind K>
char *markLabel(Marks &m, asn1::TextBuffer &t, int depth, const char *s, size_t n);
extern template char *markLabel<MarkKind::Field>(Marks &, asn1::TextBuffer &, int, const char *, size_t);
extern template char *markLabel<MarkKind::Heading>(Marks &, asn1::TextBuffer &, int, const char *, size_t);

// Blanks for the padding of a constant width, stored in one copy.
inline constexpr size_t kMaxBlanks = 128;
struct Blanks {
    char s[kMaxBlanks];
    constexpr Blanks() : s{} {
        for (char &c : s) c = ' ';
    }
};
inline constexpr Blanks kBlanks{};

// "00".."ff": an octet in hex, two characters per entry.
struct HexPairs {
    char s[512];
    constexpr HexPairs() : s{} {
        const char *d = "0123456789abcdef";
        for (int i = 0; i < 256; ++i) s[2 * i] = d[i >> 4], s[2 * i + 1] = d[i & 15];
    }
};
inline constexpr HexPairs kHexPairs{};

// Room for k more characters at the end of t; nullptr when memory ran out
// (the text is dropped and t.failed set, as append does).
[[gnu::always_inline]] inline char *room(asn1::TextBuffer &t, size_t k) {
    if (k > t.cap - t.n && !t.grow(k)) return nullptr;
    return t.p + t.n;
}

// n blanks at o; o has room for them.
[[gnu::always_inline]] inline char *blanks(char *o, size_t n) {
    if (n <= kMaxBlanks) memcpy(o, kBlanks.s, n);
    else memset(o, ' ', n);
    return o + n;
}

// s (n characters) in `width` columns at o; o has room for max(n, width).
[[gnu::always_inline]] inline char *field(char *o, const char *s, size_t n, size_t width, bool left) {
    if (left && width <= kMaxBlanks) {  // the blanks first, the text over them
        memcpy(o, kBlanks.s, width);
        memcpy(o, s, n);
        return o + (n > width ? n : width);
    }
    if (!left && width > n) o = blanks(o, width - n);
    memcpy(o, s, n);
    o += n;
    if (left && width > n) o = blanks(o, width - n);
    return o;
}

}  // namespace fmt
}  // namespace nas
