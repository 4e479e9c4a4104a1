#include "nasPrint.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "nasFormat.h"
#include "textBuffer.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace nas {

static thread_local FILE *t_out = nullptr;
static thread_local asn1::TextBuffer *t_text = nullptr;
// The stream whose lock this thread holds (StreamLock), written unlocked.
static thread_local FILE *t_locked = nullptr;

namespace fmt {
thread_local constinit asn1::TextBuffer *t_direct = nullptr;
thread_local constinit Marks *t_marks = nullptr;
thread_local constinit asn1::TextBuffer *t_unmarked = nullptr;

void setMarks(Marks *m) {
    t_marks = m;
    t_unmarked = m ? nullptr : t_direct;
    if (m) m->text = t_direct;
}

Marks::~Marks() { free(p); }

bool Marks::grow() {
    const size_t c = cap ? 2 * cap : 256;
    Mark *q = static_cast<Mark *>(realloc(p, c * sizeof(Mark)));
    if (!q) return false;
    p = q;
    cap = c;
    return true;
}
}  // namespace fmt

FILE *out() { return t_out ? t_out : stdout; }
void setOut(FILE *f) { t_out = f; }
asn1::TextBuffer *text() { return t_text; }
void setText(asn1::TextBuffer *t) {
    t_text = t;
    fmt::t_direct = t;
    fmt::t_unmarked = fmt::t_marks ? nullptr : t;
    if (fmt::t_marks) fmt::t_marks->text = t;
}
void flushOut() {
    if (!t_text) fflush(out());
}

StreamLock::StreamLock(FILE *f) : f_(f), outer_(t_locked) {
    flockfile(f_);
    t_locked = f_;
}
StreamLock::~StreamLock() {
    t_locked = outer_;
    funlockfile(f_);
}

static void writeTo(FILE *f, const char *s, size_t n) {
    if (f == t_locked) fwrite_unlocked(s, 1, n, f);
    else fwrite(s, 1, n, f);
}

namespace {

// The text of one print call, collected and handed to the stream in one
// write: a printout is many short pieces, and a stdio call per piece (or
// vfprintf's format walk) cost more than the decoding.
class Piece {
  public:
    Piece() : t_(t_text), f_(t_ ? nullptr : out()) {}
    ~Piece() { flush(); }
    void put(const char *s, size_t n) {
        total_ += n;
        if (t_) {
            t_->append(s, n);
            return;
        }
        if (n <= sizeof buf_ - n_) {
            memcpy(buf_ + n_, s, n);
            n_ += n;
            return;
        }
        flush();
        writeTo(f_, s, n);
    }
    void put(const char *s) { put(s, strlen(s)); }
    void fill(char c, size_t n) {
        total_ += n;
        if (t_) {
            t_->fill(c, n);
            return;
        }
        while (n) {
            if (n_ == sizeof buf_) flush();
            size_t k = n < sizeof buf_ - n_ ? n : sizeof buf_ - n_;
            memset(buf_ + n_, c, k);
            n_ += k;
            n -= k;
        }
    }
    // s (n characters) in `width` columns.
    void field(const char *s, size_t n, size_t width, bool left) {
        if (!left && width > n) fill(' ', width - n);
        put(s, n);
        if (left && width > n) fill(' ', width - n);
    }
    int count() const { return int(total_); }
    void flush() {
        if (n_) writeTo(f_, buf_, n_);
        n_ = 0;
    }

  private:
    asn1::TextBuffer *t_;
    FILE *f_;
    char buf_[512];
    size_t n_ = 0;
    size_t total_ = 0;
};

}  // namespace

namespace fmt {

int emit(const Op *ops, size_t n, const char *text, const Arg *args) {
    Piece o;
    for (size_t k = 0; k < n; ++k) {
        const Op &op = ops[k];
        if (op.kind == Kind::Literal) {
            o.put(text + op.offset, op.length);
            continue;
        }
        size_t width = op.width;
        bool left = op.left;
        if (op.star) {
            int w = int((args++)->i);
            if (w < 0) left = true, w = -w;
            width = size_t(w);
        }
        const Arg &a = *args++;
        switch (op.kind) {
        case Kind::String: {
            const char *s = a.s ? a.s : "(null)";
            o.field(s, strlen(s), width, left);
            break;
        }
        case Kind::Char: {
            char c = char(a.i);
            o.field(&c, 1, width, left);
            break;
        }
        default: {
            // As printf reads an int or unsigned int argument.
            unsigned u;
            bool negative = false;
            if (op.kind == Kind::Signed) {
                int v = int(a.i);
                negative = v < 0;
                u = negative ? 0u - unsigned(v) : unsigned(v);
            } else {
                u = unsigned(a.i);
            }
            char digits[16];
            char *e = digits + sizeof digits, *p = e;
            if (op.kind == Kind::Hex || op.kind == Kind::HexUpper) {
                const char *set = op.kind == Kind::HexUpper ? "0123456789ABCDEF" : "0123456789abcdef";
                do *--p = set[u & 15]; while (u >>= 4);
            } else {
                do *--p = char('0' + u % 10); while (u /= 10);
            }
            size_t len = size_t(e - p) + (negative ? 1 : 0);
            if (op.zero && !left) {
                if (negative) o.put("-", 1);
                if (width > len) o.fill('0', width - len);
                o.put(p, size_t(e - p));
            } else {
                if (negative) *--p = '-';
                o.field(p, size_t(e - p), width, left);
            }
        }
        }
    }
    return o.count();
}

char *number(char *o, Kind kind, size_t width, bool left, bool zero, long long v) {
    unsigned u;
    bool negative = false;
    if (kind == Kind::Signed) {
        int x = int(v);
        negative = x < 0;
        u = negative ? 0u - unsigned(x) : unsigned(x);
    } else {
        u = unsigned(v);
    }
    char digits[16];
    char *e = digits + sizeof digits, *p = e;
    if (kind == Kind::Hex || kind == Kind::HexUpper) {
        const char *set = kind == Kind::HexUpper ? "0123456789ABCDEF" : "0123456789abcdef";
        do *--p = set[u & 15]; while (u >>= 4);
    } else {
        do *--p = char('0' + u % 10); while (u /= 10);
    }
    const size_t len = size_t(e - p) + (negative ? 1 : 0);
    if (zero && !left) {
        if (negative) *o++ = '-';
        if (width > len) {
            memset(o, '0', width - len);
            o += width - len;
        }
        memcpy(o, p, size_t(e - p));
        return o + (e - p);
    }
    if (negative) *--p = '-';
    return field(o, p, size_t(e - p), width, left);
}

void putOut(const char *s, size_t n) {
    Piece o;
    o.put(s, n);
}

// A label's width when its indent holds something else than blanks: each
// character one column, a tab 8.
static int columns(const char *s, size_t n) {
    int w = 0;
    for (size_t i = 0; i < n; ++i) w += s[i] == '\t' ? 8 : 1;
    return w;
}

int indentWidth(const char *s, size_t n) {
    int w = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] != ' ' && s[i] != '\t') return -1;
        w += s[i] == '\t' ? 8 : 1;
    }
    return w;
}

namespace {

// n characters (up to 64) from s to o by a few overlapping moves.
template <size_t W>
[[gnu::always_inline]] inline void move(char *o, const char *s, size_t at) {
    memcpy(o + at, s + at, W);
}
[[gnu::always_inline]] inline void copyText(char *o, const char *s, size_t n) {
    if (n >= 16) {
        if (n > 32) move<16>(o, s, 16), move<16>(o, s, n - 32);
        move<16>(o, s, 0), move<16>(o, s, n - 16);
    } else if (n >= 8) {
        move<8>(o, s, 0), move<8>(o, s, n - 8);
    } else if (n >= 4) {
        move<4>(o, s, 0), move<4>(o, s, n - 4);
    } else if (n) {
        o[0] = s[0], o[n / 2] = s[n / 2], o[n - 1] = s[n - 1];
    }
}

}  // namespace

// The general way: blanks or control characters at an end, a long label, a
// full mark list or text.
template <MarkKind K>
[[gnu::noinline]] static char *markAnyLabel(Marks &m, asn1::TextBuffer &t, int depth, const char *s, size_t n) {
    constexpr size_t gap = K == MarkKind::Heading;
    while (n && blank(s[n - 1])) --n;
    while (n && blank(*s)) ++s, --n;
    char *const o = room(t, n + gap);
    if (!o) return nullptr;
    memcpy(o, s, n);
    if (gap) o[n] = '\n';
    if (m.n < m.cap || m.grow()) m.p[m.n++] = Mark{uint32_t(t.n), uint32_t(n), uint32_t(t.n + n + gap), depth, K};
    t.n += n + gap;
    return o + n;
}

template <MarkKind K>
char *markLabel(Marks &m, asn1::TextBuffer &t, int depth, const char *s, size_t n) {
    constexpr size_t gap = K == MarkKind::Heading;
    if (n - 1 >= 64 || uint8_t(s[0]) <= ' ' || uint8_t(s[n - 1]) <= ' ' || m.n >= m.cap || n + gap > t.cap - t.n)
        return markAnyLabel<K>(m, t, depth, s, n);
    char *const o = t.p + t.n;
    m.p[m.n++] = Mark{uint32_t(t.n), uint32_t(n), uint32_t(t.n + n + gap), depth, K};
    copyText(o, s, n);
    if (gap) o[n] = '\n';
    t.n += n + gap;
    return o + n;
}
template char *markLabel<MarkKind::Field>(Marks &, asn1::TextBuffer &, int, const char *, size_t);
template char *markLabel<MarkKind::Heading>(Marks &, asn1::TextBuffer &, int, const char *, size_t);

// A label or heading line form with its indent, marked at the end of t's
// text. The indent's width: its length for a run of blanks, else out of
// line (a tab 8; when it holds anything else than blanks and tabs, each
// character one column).
template <MarkKind K>
[[gnu::noinline]] static void markAnyIndent(Marks &m, const char *indent, size_t ni, const char *s, size_t n) {
    const int w = indentWidth(indent, ni);
    markLabel<K>(m, *m.text, w < 0 ? columns(indent, ni) : w, s, n);
}
template <MarkKind K>
[[gnu::always_inline]] inline void markLine(Marks &m, const char *indent, size_t ni, const char *s, size_t n) {
    if (blankRun(indent, ni)) markLabel<K>(m, *m.text, int(ni), s, n);
    else markAnyIndent<K>(m, indent, ni, s, n);
}

[[gnu::noinline]] static void labelStream(const char *indent, size_t ni, const char *text, size_t nt, size_t width) {
    Piece o;
    o.put(indent, ni);
    o.field(text, nt, width, true);
}

void labelOut(Marks *m, const char *indent, size_t ni, const char *text, size_t nt, int width) {
    if (m && m->text) {  // taking marks: the label alone
        markLine<MarkKind::Field>(*m, indent, ni, text, nt);
        return;
    }
    labelStream(indent, ni, text, nt, width > 0 ? size_t(width) : 0);
}

void lineOut(const char *text) {
    Piece o;
    o.put(text);
    o.put("\n", 1);
}

[[gnu::noinline]] static void headingStream(const char *indent, size_t ni, const char *text, size_t nt) {
    Piece o;
    o.put(indent, ni);
    o.put(text, nt);
    o.put("\n", 1);
}

void headingOut(Marks *m, const char *indent, size_t ni, const char *text, size_t nt) {
    if (m && m->text) {  // taking marks: the heading's text alone
        markLine<MarkKind::Heading>(*m, indent, ni, text, nt);
        return;
    }
    headingStream(indent, ni, text, nt);
}

}  // namespace fmt

void putHex(const uint8_t *p, size_t n, char sep) {
    const size_t step = sep ? 3 : 2;
    if (asn1::TextBuffer *t = fmt::t_direct) {
        char *o = fmt::room(*t, n * 3);
        if (!o) return;
        size_t i = 0;
#if defined(__SSE2__)
        // Without a separator: eight octets into sixteen digits at a time
        // (the room holds 3n characters, the sixteen fit in 2n).
        if (!sep)
            for (; n - i >= 8; i += 8, o += 16) {
                const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + i));
                const __m128i low = _mm_set1_epi8(0x0f);
                const __m128i hi = _mm_and_si128(_mm_srli_epi16(x, 4), low), lo = _mm_and_si128(x, low);
                const __m128i nib = _mm_unpacklo_epi8(hi, lo);
                const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(nib, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(o),
                                 _mm_add_epi8(_mm_add_epi8(nib, _mm_set1_epi8('0')), letter));
            }
#endif
        for (; i < n; ++i, o += step) {
            memcpy(o, fmt::kHexPairs.s + 2 * p[i], 2);
            o[2] = sep;
        }
        t->n += n * step;
        return;
    }
    Piece o;
    char b[3] = {0, 0, sep};
    for (size_t i = 0; i < n; ++i) {
        memcpy(b, fmt::kHexPairs.s + 2 * p[i], 2);
        o.put(b, step);
    }
}

namespace {

// TS 24.008 BCD: each nibble's text ("0".."9", "10".."15") and its length.
struct BcdNibbles {
    char s[16][2];
    uint8_t n[16];
    constexpr BcdNibbles() : s{}, n{} {
        for (int i = 0; i < 16; ++i) {
            if (i < 10) s[i][0] = char('0' + i), n[i] = 1;
            else s[i][0] = '1', s[i][1] = char('0' + i - 10), n[i] = 2;
        }
    }
};
constexpr BcdNibbles kBcd{};

}  // namespace

void putBcdDigits(const uint8_t *p, size_t n, const char *tail) {
    if (asn1::TextBuffer *t = fmt::t_direct) {
        const size_t nt = strlen(tail);
        char *const start = fmt::room(*t, n * 4 + nt);
        if (!start) return;
        char *o = start;
        for (size_t i = 0; i < n; ++i) {
            const unsigned lo = p[i] & 15, hi = p[i] >> 4;
            memcpy(o, kBcd.s[lo], 2);
            o += kBcd.n[lo];
            if (hi != 15) {
                memcpy(o, kBcd.s[hi], 2);
                o += kBcd.n[hi];
            }
        }
        memcpy(o, tail, nt);
        t->n += size_t(o + nt - start);
        return;
    }
    Piece o;
    for (size_t i = 0; i < n; ++i) {
        unsigned lo = p[i] & 15, hi = p[i] >> 4;
        o.put(kBcd.s[lo], kBcd.n[lo]);
        if (hi != 15) o.put(kBcd.s[hi], kBcd.n[hi]);
    }
    o.put(tail);
}

DeepIndent::DeepIndent(const char *indent) {
    size_t n = strnlen(indent, sizeof s - 4);
    memcpy(s, indent, n);
    memcpy(s + n, "   ", 4);
}

const char *lookup(const CodeText *t, size_t n, int code, const char *fallback) {
    for (size_t i = 0; i < n; ++i)
        if (t[i].code == code) return t[i].text;
    return fallback;
}

uint32_t Bits::takeSlow(unsigned n) {
    uint32_t v = 0;
    for (unsigned i = 0; i < n; ++i) {
        v <<= 1;
        if (pos_ < nbits_) {
            v |= (p_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u;
            ++pos_;
        } else {
            overrun_ = true;
        }
    }
    return v;
}

uint32_t Bits::peekAt(size_t bit, unsigned n) const {
    uint32_t v = 0;
    for (unsigned i = 0; i < n; ++i, ++bit) {
        v <<= 1;
        if (bit < nbits_) v |= (p_[bit >> 3] >> (7 - (bit & 7))) & 1u;
    }
    return v;
}

size_t unpack7(const uint8_t *in, size_t nOctets, size_t nChars, char *out) {
    size_t max = nOctets * 8 / 7;
    if (nChars > max) nChars = max;
    for (size_t k = 0; k < nChars; ++k) {
        size_t bit = 7 * k;
        unsigned v = in[bit >> 3] >> (bit & 7);
        if ((bit & 7) > 1 && (bit >> 3) + 1 < nOctets) v |= unsigned(in[(bit >> 3) + 1]) << (8 - (bit & 7));
        out[k] = char(v & 0x7f);
    }
    out[nChars] = '\0';
    return nChars;
}

}  // namespace nas
