// Shared toolkit of the NAS element printers: the bounded element view the
// driver hands over, the output sink, the recurring line forms, code-to-text
// lookup, an MSB-first bit reader and the TS 23.038 7-bit unpacking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "nasDirect.h"

namespace nas {

// All NAS printout goes here: stdout unless a caller (CLI, benchmark, a
// decoding context) sets another stream. Per thread, so decoding contexts
// in different threads never share it.
FILE *out();
void setOut(FILE *f);

// A decoding context's text buffer: when set, this thread's printout is
// appended there instead of going to out().
asn1::TextBuffer *text();
void setText(asn1::TextBuffer *t);

// Text through the printers' output (out() or the text buffer).
inline void put(const char *s, size_t n);
inline void put(const char *s);
// Octets as lower-case hex digit pairs, each followed by sep when it is not 0.
void putHex(const uint8_t *p, size_t n, char sep = 0);
// TS 24.008 BCD digits: per octet bits 1-4, then bits 5-8 unless they are
// the 0xF filler; a nibble above 9 prints as its decimal value ("10".."15").
// Then tail.
void putBcdDigits(const uint8_t *p, size_t n, const char *tail);
// Before a perror line: the printout so far reaches its stream first (a
// text buffer is handed over whole later).
void flushOut();

// Holds a stream's lock for the length of one decode and lets the printers
// write to it with the unlocked calls meanwhile; without one they take the
// lock per write, so other threads' lines on the same stream stay whole.
class StreamLock {
  public:
    explicit StreamLock(FILE *f);
    ~StreamLock();
    StreamLock(const StreamLock &) = delete;
    StreamLock &operator=(const StreamLock &) = delete;

  private:
    FILE *f_;
    FILE *outer_;
};

// One element as the driver hands it to a printer.
// p: as in the exported calling convention (length octet of LV/TLV, first
//    value octet of V/TV, the octet holding a half-octet value).
// end: one past the last octet the printer may read. A printer never reads at
//    or beyond end, whatever a length octet says; its result is still the
//    count the exported convention gives (L+1 or the fixed size).
struct Ie {
    const uint8_t *p;
    const uint8_t *end;
    int half = 0;  // 0 = bits 1-4, non-zero = bits 5-8
    int dir = 0;   // 1 = mobile to network, 0 = network to mobile

    size_t avail() const { return end > p ? size_t(end - p) : 0; }
    // Octet i from p, or 0 when it lies outside the view.
    uint8_t at(size_t i) const { return i < avail() ? p[i] : 0; }
    bool has(size_t n) const { return n <= avail(); }
};
using Printer = int (*)(const Ie &);

// Views for the exported pointer-only printers, which trust the element's
// own length octet or fixed size.
inline Ie lvView(const unsigned char *p, int half = 0, int dir = 0) {
    return Ie{p, p + 1 + p[0], half, dir};
}
inline Ie fixedView(const unsigned char *p, size_t n, int half = 0, int dir = 0) {
    return Ie{p, p + n, half, dir};
}

// Length-octet elements (the view's p on L).
// Result of an LV/TLV printer: its own length octet plus one (1 when not even
// the length octet is in view).
inline int lvResult(const Ie &e) { return 1 + e.at(0); }
// Value octets inside the view: min(L, what the view holds after L).
inline size_t lvCount(const Ie &e) {
    size_t a = e.avail();
    size_t l = e.at(0);
    return a == 0 ? 0 : (l < a - 1 ? l : a - 1);
}
// The element as far as both L and the view reach: p stays on L,
// end = min(p + 1 + L, e.end); empty when not even L is in view.
inline Ie lvClip(const Ie &e) {
    Ie v = e;
    v.end = e.has(1) ? e.p + 1 + lvCount(e) : e.p;
    return v;
}
// The half octet a half-octet printer is given: bits 5-8 when e.half, else 1-4.
inline unsigned halfOctet(const Ie &e) { return e.half ? e.at(0) >> 4 : e.at(0) & 0x0F; }

// Line forms. label(): indent + text left-justified in `width` columns,
// no line end (the value follows). line(): a text with a line end
// (the "line-ending put" of a meaning text).
inline void label(const char *indent, int width, const char *text);
inline void label47(const char *indent, const char *text) { label(indent, 47, text); }
inline void line(const char *text);
inline void heading(const char *indent, const char *text);  // "%s%s\n"

// Deeper indent of a module: its indent plus three blanks ("%s%-44s" lines).
struct DeepIndent {
    char s[32];
    explicit DeepIndent(const char *indent);
    operator const char *() const { return s; }
};

// Code-to-text tables.
struct CodeText {
    int code;
    const char *text;
};
const char *lookup(const CodeText *t, size_t n, int code, const char *fallback);
template <size_t N>
inline const char *lookup(const CodeText (&t)[N], int code, const char *fallback) {
    return lookup(t, N, code, fallback);
}

// Bit cells of an element, bit 8 of the first octet first (TS 24.008 CSN.1
// style walks: classmark 3, radio access capability, frequency lists ...).
// take() past the last bit yields 0 bits and sets overrun; walks check
// has() and stop cleanly.
class Bits {
  public:
    Bits(const uint8_t *p, size_t nOctets) : p_(p), nbits_(nOctets * 8) {}
    size_t pos() const { return pos_; }
    size_t left() const { return pos_ < nbits_ ? nbits_ - pos_ : 0; }
    bool has(size_t n) const { return n <= left(); }
    bool overrun() const { return overrun_; }
    // n <= 32. Whole in view (the usual case): the octets it spans, at once.
    uint32_t take(unsigned n) {
        if (n && n <= left()) {
            const size_t first = pos_ >> 3, last = (pos_ + n - 1) >> 3;
            uint64_t acc = 0;
            for (size_t i = first; i <= last; ++i) acc = acc << 8 | p_[i];
            acc >>= 7 - ((pos_ + n - 1) & 7);
            pos_ += n;
            return uint32_t(acc & ((uint64_t(1) << n) - 1));
        }
        return takeSlow(n);
    }
    bool flag() { return take(1) != 0; }
    void skip(size_t n) { pos_ += n; if (pos_ > nbits_) { pos_ = nbits_; overrun_ = true; } }
    void seek(size_t bit) { pos_ = bit <= nbits_ ? bit : nbits_; }
    uint32_t peekAt(size_t bit, unsigned n) const;  // n bits from cell `bit`, 0 past end

  private:
    uint32_t takeSlow(unsigned n);  // past the end: the bits there, then 0s, overrun set
    const uint8_t *p_;
    size_t nbits_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

// TS 23.038 6.1.2.1 default alphabet unpacking: septet k is bits 7k..7k+6 of
// the octets read least significant bit first. Unpacks min(nChars,
// 8*nOctets/7) septets unchanged (no alphabet translation) into out, which
// must hold nChars + 1 characters, and terminates it. Returns the count.
size_t unpack7(const uint8_t *in, size_t nOctets, size_t nChars, char *out);

// The line forms through a stream, or into the text buffer of the mark list
// m (t_marks, read where the form is called) taking marks.
namespace fmt {
void putOut(const char *s, size_t n);
void labelOut(Marks *m, const char *indent, size_t ni, const char *text, size_t nt, int width);
void lineOut(const char *text);
void headingOut(Marks *m, const char *indent, size_t ni, const char *text, size_t nt);
}  // namespace fmt

// The line forms are inline so that the lengths of literal labels and
// indents fold at the call and a constant width is one copy of blanks.
inline void put(const char *s, size_t n) {
    if (asn1::TextBuffer *t = fmt::t_direct) {
        if (char *o = fmt::room(*t, n)) {
            memcpy(o, s, n);
            t->n += n;
        }
        return;
    }
    fmt::putOut(s, n);
}
inline void put(const char *s) { put(s, strlen(s)); }

inline void label(const char *indent, int width, const char *text) {
    const size_t ni = strlen(indent), nt = strlen(text);
    if (asn1::TextBuffer *t = fmt::t_unmarked) {
        const size_t w = width > 0 ? size_t(width) : 0;
        if (char *o = fmt::room(*t, ni + (nt > w ? nt : w))) {
            memcpy(o, indent, ni);
            t->n += size_t(fmt::field(o + ni, text, nt, w, true) - o);
        }
        return;
    }
    fmt::labelOut(fmt::t_marks, indent, ni, text, nt, width);
}

inline void line(const char *text) {
    if (asn1::TextBuffer *t = fmt::t_direct) {
        const size_t n = strlen(text);
        if (char *o = fmt::room(*t, n + 1)) {
            memcpy(o, text, n);
            o[n] = '\n';
            t->n += n + 1;
        }
        return;
    }
    fmt::lineOut(text);
}

// One of two line texts: two calls, not one on a choice, so that each
// constant text's length is known where it is printed.
[[gnu::always_inline]] inline void lineIf(bool c, const char *ifTrue, const char *ifFalse) {
    if (c) line(ifTrue);
    else line(ifFalse);
}

// A heading whose indent and text lengths are known (catalogue names).
inline void heading(const char *indent, size_t ni, const char *text, size_t nt) {
    if (asn1::TextBuffer *t = fmt::t_unmarked) {
        if (char *o = fmt::room(*t, ni + nt + 1)) {
            memcpy(o, indent, ni);
            memcpy(o + ni, text, nt);
            o[ni + nt] = '\n';
            t->n += ni + nt + 1;
        }
        return;
    }
    fmt::headingOut(fmt::t_marks, indent, ni, text, nt);
}
inline void heading(const char *indent, const char *text) { heading(indent, strlen(indent), text, strlen(text)); }

}  // namespace nas
