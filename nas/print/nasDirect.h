// The direct text path of the NAS printers: while a decoding context's text
// buffer is this thread's destination and no listener is set, the line forms
// and formats store their text straight into the buffer's free room, made
// once per call for the call's greatest length.
#pragma once

#include <cstddef>
#include <cstring>

#include "../../asn1/runtime/textBuffer.h"

namespace nas {
namespace fmt {

// This thread's text buffer while no listener is set: the direct text path.
// nullptr when the printout goes to a stream or to a listener.
extern thread_local constinit asn1::TextBuffer *t_direct;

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
