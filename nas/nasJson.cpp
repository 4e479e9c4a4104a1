#include "nasJson.h"

#include <cstring>
#include <span>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "jer.h"
#include "nasCodec.h"
#include "nasPrint.h"
#include "nasDirect.h"
#include "sink.h"
#include "textBuffer.h"

namespace nas {

namespace {

// A line's form, in bits: a heading (else a field), the first or a later
// one of the lines of a label under one parent; or a text line.
enum Form : uint8_t { kField = 0, kHeading = 1, kFirst = 2, kLater = 4, kText = 8 };

// One line of the printout: its label and value as places in the
// collector's characters, and the lines under it: those up to `end`.
struct Line {
    uint32_t label, labelLength, value, valueLength;
    uint32_t end;
    uint8_t form;
    // Only with kFirst or kLater: the next line of the label (0 none), and
    // on the first one the last.
    uint32_t nextSame, lastSame;
};

using fmt::blank;

#if defined(__SSE2__)
inline __m128i load16(const char *s) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(s)); }
inline void store16(char *d, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(d), v); }
#endif

// Characters before the first line end of s (n when none). The text goes
// on for 16 more: most runs are found in one or two steps.
inline size_t lineLength(const char *s, size_t n) {
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    for (size_t i = 0;; i += 16) {  // the first sixteen whatever n
        if (const unsigned bits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(s + i), nl)))) {
            const size_t k = i + size_t(__builtin_ctz(bits));
            return k < n ? k : n;
        }
        if (i + 16 >= n) return n;
    }
#else
    const char *nl = static_cast<const char *>(memchr(s, '\n', n));
    return nl ? size_t(nl - s) : n;
#endif
}

// Width of the blanks leading a text line of n characters, a tab counting
// 8. The text goes on for 16 more.
inline int leadWidth(const char *v, size_t n) {
#if defined(__SSE2__)
    const __m128i x = load16(v);
    const unsigned sp = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' '))));
    const unsigned tab = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\t'))));
    const unsigned other = ~(sp | tab) & 0xffffu;
    if (other) {  // the blanks end within these sixteen
        size_t lead = size_t(__builtin_ctz(other));
        if (lead > n) lead = n;
        if (!(tab & ((1u << lead) - 1))) return int(lead);  // spaces alone, as nearly always
    }
#endif
    size_t lead = 0, tabs = 0;
    for (; lead < n && (v[lead] == ' ' || v[lead] == '\t'); ++lead) tabs += v[lead] == '\t';
    return int(lead + 7 * tabs);
}

#if defined(__SSE2__)
// The blanks (fmt::blank) of sixteen, one bit each.
inline unsigned blanks16(__m128i x) {
    const __m128i sp = _mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), tab = _mm_cmpeq_epi8(x, _mm_set1_epi8('\t'));
    const __m128i nl = _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')), cr = _mm_cmpeq_epi8(x, _mm_set1_epi8('\r'));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(sp, tab), _mm_or_si128(nl, cr))));
}
#endif

// The length of v[0, n) without its trailing blanks, sixteen at a time
// while n allows.
[[gnu::noinline]] size_t trimmedEnd(const char *v, size_t n) {
#if defined(__SSE2__)
    for (; n >= 16; n -= 16)
        if (const unsigned kept = ~blanks16(load16(v + n - 16)) & 0xffffu)
            return n - 16 + 32 - size_t(__builtin_clz(kept));  // after the last one kept
#endif
    while (n && blank(v[n - 1])) --n;
    return n;
}

// The blanks leading v[0, n); the text goes on for 16 more.
[[gnu::noinline]] size_t leadingBlanks(const char *v, size_t n) {
    size_t a = 0;
#if defined(__SSE2__)
    for (; a < n; a += 16)
        if (const unsigned kept = ~blanks16(load16(v + a)) & 0xffffu) {
            a += size_t(__builtin_ctz(kept));
            return a < n ? a : n;
        }
    return n;
#else
    while (a < n && blank(v[a])) ++a;
    return a;
#endif
}

// One bit of 64 for a label, of its length and its middle character: a
// parent notes its kids' bits, so most labels are known new without a
// comparison.
inline uint64_t labelBit(const char *s, uint32_t n) {
    return uint64_t(1) << ((uint8_t(s[n >> 1]) * 3 + n) & 63);
}

// The printout's lines as a tree, built from its text and the marks its line
// forms left: a mark opens a field (its value the text from the mark's value
// place to the line end) or a heading; text outside them is cut at its line
// ends into text lines. A line goes under the last field or heading before
// it of a smaller depth (a text line's depth: its leading blanks), so the
// lines under a line follow it; lines of one label under one parent are
// chained. Labels and values stay places in the text. Once warm it
// allocates nothing.
class Collector {
  public:
    void build(const char *s, size_t n, const fmt::Mark *marks, size_t nMarks) {
        if (lines_.size() < nMarks + 8) fit(nMarks + 8, stack_.data());
        // The state in locals: the lines' stores cannot reach them.
        Line *L = lines_.data();
        Open *top = stack_.data();
        *top = Open{INT64_MIN, nullptr, 0};
        uint32_t count = 0;
        size_t labels = 0, textLines = 0;
        bool open = false;

        // Links line i of the given depth under the last open field or
        // heading of a smaller one, closing those it ends; a field or
        // heading (bit: of its label) opens.
        const auto link = [&](uint32_t i, int64_t depth, uint64_t bit) __attribute__((always_inline)) {
            while (top->depth >= depth) (top--)->line->end = i;
            if (!bit) return;
            if (top->keys & bit) repeat(L, s, top->line ? uint32_t(top->line - L) + 1 : 0, i);
            top->keys |= bit;
            *++top = Open{depth, L + i, 0};
        };
        // A line's value up to `end`, trimmed of blanks.
        const auto trim = [&](Line &l, size_t end) __attribute__((always_inline)) {
            const char *v = s + l.value;
            size_t a = 0, b = end - l.value;
            if (b && uint8_t(v[b - 1]) <= ' ') b = trimmedEnd(v, b);
            if (b && uint8_t(v[0]) <= ' ') a = leadingBlanks(v, b);
            l.value += uint32_t(a);
            l.valueLength = uint32_t(b - a);
        };
        // Closes the open line at `end`: its value trimmed, a text line's
        // depth its leading blanks; an empty text line is dropped, another
        // one linked.
        const auto close = [&](size_t end) __attribute__((always_inline)) {
            if (!open) return;
            open = false;
            const uint32_t i = count - 1;
            Line &l = L[i];
            const bool text = l.form == kText;
            const int depth = text ? leadWidth(s + l.value, end - l.value) : 0;
            trim(l, end);
            if (!text) return;
            if (!l.valueLength) {
                --count;
                return;
            }
            l.end = i + 1;
            link(i, depth, 0);
        };
        // Text between marks: it goes on the open line up to a line end;
        // each further non-empty run up to a line end opens a text line.
        const auto textLinesIn = [&](size_t a, size_t b) __attribute__((always_inline)) {
            while (a < b) {
                const size_t k = lineLength(s + a, b - a);
                const bool nl = k < b - a;
                if (k && !open) {
                    if (nMarks + ++textLines + 1 > lines_.size()) {
                        top = fit(lines_.size() * 2, top);
                        L = lines_.data();
                    }
                    Line &l = L[count++];
                    l.label = l.labelLength = 0;
                    l.value = uint32_t(a);
                    l.form = kText;
                    open = true;
                }
                if (!nl) return;
                close(a + k);
                a += k + 1;
            }
        };

        // The text from pos up to b: the open field's value runs to its line
        // end, most often just before b.
        size_t pos = 0;
        const auto upTo = [&](size_t b) __attribute__((always_inline)) {
            if (open) {
                const size_t k = lineLength(s + pos, b - pos);
                open = false;
                trim(L[count - 1], pos + k);
                pos += k + 1;
            }
            if (pos < b) {
                textLinesIn(pos, b);
                close(b);
            }
        };
        for (const fmt::Mark &m : std::span(marks, nMarks)) {
            if (m.value > n || m.label < pos) continue;  // not of this text
            upTo(m.label);
            const uint32_t k = count++;
            Line &l = L[k];
            const bool field = m.kind == fmt::MarkKind::Field;
            // The mark's label, its length and value place in one copy.
            static_assert(offsetof(fmt::Mark, value) == offsetof(Line, value) &&
                          offsetof(fmt::Mark, labelLength) == offsetof(Line, labelLength));
            memcpy(&l, &m, 16);
            l.valueLength = 0;
            l.form = field ? kField : kHeading;
            labels += m.labelLength;
            link(k, m.depth, labelBit(s + m.label, m.labelLength));
            open = field;
            pos = m.value;
        }
        upTo(n);
        for (; top != stack_.data(); --top) top->line->end = count;
        n_ = count;
        labels_ = labels;
    }
    uint32_t size() const { return n_; }
    const Line *lines() const { return lines_.data(); }
    // Characters of all labels: with the text's they bound the characters
    // of all labels and values.
    size_t labels() const { return labels_; }

  private:
    // The open fields and headings, of increasing depth, above the top
    // level; keys: bits of their kids' labels.
    struct Open {
        int64_t depth;
        Line *line;  // nullptr: the top level
        uint64_t keys;
    };

    // Chains line i to the first line of its label among its parent's kids
    // from `first` on, if any.
    [[gnu::noinline]] static void repeat(Line *L, const char *s, uint32_t first, uint32_t i) {
        Line &l = L[i];
        for (uint32_t j = first; j < i; j = L[j].end) {
            Line &o = L[j];
            if (o.form >= kLater || o.labelLength != l.labelLength ||
                memcmp(s + o.label, s + l.label, l.labelLength) != 0)
                continue;
            if (!(o.form & kFirst)) {
                o.form |= kFirst;
                o.nextSame = i;
            } else {
                L[o.lastSame].nextSame = i;
            }
            o.lastSame = i;
            l.form |= kLater;
            l.nextSame = 0;
            return;
        }
    }
    // Room for k lines and the most open ones; the open ones up to `top`
    // moved along. Returns the new top.
    [[gnu::noinline]] Open *fit(size_t k, Open *top) {
        std::vector<Line> more(k);
        std::copy(lines_.begin(), lines_.end(), more.begin());
        for (Open *o = top; o != stack_.data(); --o) o->line = more.data() + (o->line - lines_.data());
        lines_.swap(more);
        const ptrdiff_t t = top - stack_.data();
        stack_.resize(k + 1);
        return stack_.data() + t;
    }

    std::vector<Line> lines_;
    std::vector<Open> stack_;
    uint32_t n_ = 0;
    size_t labels_ = 0;
};

// Room for the JSON a line adds besides its label and value (quotes, ':',
// ',', '{' '}', '[' ']', "value", a parent's "text" array) and for the
// sixteen a string's last step stores.
constexpr size_t kRoomPerLine = 48;

// The lowest n bits of 16, n 0..16.
struct FirstBits {
    uint32_t of[17];
    constexpr FirstBits() : of() {
        for (unsigned n = 0; n <= 16; ++n) of[n] = (1u << n) - 1;
    }
};
inline constexpr FirstBits kFirstBits{};

// A JSON string of plain text (nothing to escape) at d, sixteen at a time
// from a text that goes on for 16 more; nullptr when the text holds
// something to escape. d has room for n + 18.
[[gnu::always_inline]] inline char *plainString(char *d, const char *s, size_t n) {
#if defined(__SSE2__)
    *d = '"';
    if (n <= 16) {  // most labels and values: one step
        const __m128i v = load16(s);
        store16(d + 1, v);
        if (asn1::jsonSpecial16(v) & kFirstBits.of[n]) return nullptr;
    } else if (n <= 32) {  // two, the second reaching back over the first
        const __m128i v = load16(s), w = load16(s + n - 16);
        store16(d + 1, v);
        store16(d + 1 + n - 16, w);
        if (asn1::jsonSpecial16(v) | asn1::jsonSpecial16(w)) return nullptr;
    } else {  // whole sixteens, the last one reaching back over the one before
        unsigned bits = 0;
        for (size_t i = 0; i + 16 < n; i += 16) {
            const __m128i v = load16(s + i);
            store16(d + 1 + i, v);
            bits |= asn1::jsonSpecial16(v);
        }
        const __m128i v = load16(s + n - 16);
        store16(d + 1 + n - 16, v);
        if (bits | asn1::jsonSpecial16(v)) return nullptr;
    }
    d[n + 1] = '"';
    return d + n + 2;
#else
    for (size_t i = 0; i < n; ++i)
        if (uint8_t(s[i]) < 0x20 || uint8_t(s[i]) > 0x7e || s[i] == '"' || s[i] == '\\') return nullptr;
    *d = '"';
    memcpy(d + 1, s, n);
    d[n + 1] = '"';
    return d + n + 2;
#endif
}

// A JSON string of text whose only characters to escape are tabs (the
// printout's first line: "Decoded NAS PDU\tUE -> NW") at d; nullptr for
// other text. The text goes on for 16 more; d has room for 2n + 18.
inline char *tabbedString(char *d, const char *s, size_t n) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    *d++ = '"';
    for (size_t i = 0; i < n;) {  // up to the next tab, then its escape
        const __m128i v = load16(s + i);
        const unsigned live = n - i < 16 ? (1u << (n - i)) - 1 : 0xffffu;
        const unsigned tabs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab))) & live;
        if (asn1::jsonSpecial16(v) & live & ~tabs) return nullptr;
        store16(d, v);
        if (!tabs) {
            const size_t k = n - i < 16 ? n - i : 16;
            d += k;
            i += k;
            continue;
        }
        const size_t k = size_t(__builtin_ctz(tabs));
        d[k] = '\\';
        d[k + 1] = 't';
        d += k + 2;
        i += k + 1;
    }
    *d++ = '"';
    return d;
#else
    (void)d, (void)s, (void)n;
    return nullptr;
#endif
}

// Writes the lines' JSON at a cursor of its own: the caller reserves room
// for all of it (see kRoomPerLine), so no step tests for room; only the
// escaping way takes the JSON text's cursor and reserves again.
struct Writer {
    asn1::JsonText &o;
    const Line *const lines;
    const char *const chars;
    const size_t reserve;

    // The printout's text is UTF-8 (message text is written as the characters it holds).
    [[gnu::always_inline]] char *text(char *d, const char *p, uint32_t n) {
        if (char *e = plainString(d, p, n)) return e;
        return escaped(d, p, n);
    }
    [[gnu::noinline]] char *escaped(char *d, const char *p, uint32_t n) {
        if (char *e = tabbedString(d, p, n)) return e;
        o.p = d;
        asn1::jsonUtf8(o, reinterpret_cast<const uint8_t *>(p), n);
        o.room(reserve);
        return o.p;
    }

    // `"label":"value"`: in one step when both are plain, the label up to 32
    // characters and the value up to 16, as most are.
    [[gnu::always_inline]] char *leaf(char *d, const char *label, uint32_t labelLength, const char *value,
                                      uint32_t valueLength) {
#if defined(__SSE2__)
        if (labelLength <= 32 && valueLength <= 16) {
            const __m128i x = load16(label), y = load16(value);
            d[0] = '"';
            store16(d + 1, x);
            unsigned bits = asn1::jsonSpecial16(x);
            if (labelLength <= 16) {
                bits &= kFirstBits.of[labelLength];
            } else {  // the second sixteen reaching back over the first
                const __m128i w = load16(label + labelLength - 16);
                store16(d + 1 + labelLength - 16, w);
                bits |= asn1::jsonSpecial16(w);
            }
            memcpy(d + 1 + labelLength, "\":\"", 3);
            store16(d + 4 + labelLength, y);
            d[4 + labelLength + valueLength] = '"';
            bits |= asn1::jsonSpecial16(y) & kFirstBits.of[valueLength];
            if (!bits) return d + 5 + labelLength + valueLength;
        }
#endif
        d = text(d, label, labelLength);
        *d++ = ':';
        return text(d, value, valueLength);
    }

    // An object being written: the state of the members of its parent, and
    // its line when it is an element of an array (else kNone).
    struct Frame {
        uint32_t a, b, next, element;
        bool comma, anyText;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    Frame *const frames;  // room for one per line

    // The members of the lines 0 up to n: labels in the order of their first
    // line, a label seen again joining an array, text lines in a "text"
    // array; an object's members written in the same loop, its parent's
    // state kept in a frame.
    char *members(char *d, uint32_t n) {
        const Line *const L = lines;  // locals: the characters' stores cannot reach them
        const char *const s = chars;
        Frame *top = frames;
        uint32_t a = 0, b = n, i = 0;
        bool comma = false, anyText = false;
        // Opens line k's object, its members next; element: k's place in an
        // array, else kNone.
        const auto open = [&](uint32_t k, uint32_t next, uint32_t element) __attribute__((always_inline)) {
            *top++ = Frame{a, b, next, element, comma, anyText};
            const Line &o = L[k];
            const uint32_t valueLength = o.valueLength;
            *d++ = '{';
            if (valueLength) {
                memcpy(d, "\"value\":", 8);
                d = text(d + 8, s + o.value, valueLength);
            }
            a = i = k + 1;
            b = o.end;
            comma = valueLength;
            anyText = false;
        };
        // The array's elements from j on while they are plain values; the
        // first object among them opened, or the array closed.
        const auto elements = [&](uint32_t j, uint32_t next) __attribute__((always_inline)) {
            for (;;) {
                const Line &e = L[j];
                if ((e.form & kHeading) || e.end != j + 1) return open(j, next, j);
                d = text(d, s + e.value, e.valueLength);
                if (!(j = e.nextSame)) break;
                *d++ = ',';
            }
            *d++ = ']';
        };
        for (;;) {
            if (i < b) {
                const Line &l = L[i];
                const uint32_t end = l.end, label = l.label, labelLength = l.labelLength, value = l.value,
                               valueLength = l.valueLength;
                const uint8_t form = l.form;
                if (form >= kLater) {  // a text line, or written with the first line of its label
                    anyText |= form == kText;
                    i = end;
                    continue;
                }
                *d = ',';
                d += comma;
                comma = true;
                if (form == kField && end == i + 1) {
                    d = leaf(d, s + label, labelLength, s + value, valueLength);
                    i = end;
                    continue;
                }
                d = text(d, s + label, labelLength);
                *d++ = ':';
                if (form == kHeading || form == kField) {
                    open(i, end, kNone);
                } else {
                    *d++ = '[';
                    const uint32_t first = i;
                    i = end;
                    elements(first, end);
                }
                continue;
            }
            if (anyText) {
                *d = ',';
                memcpy(d + comma, "\"text\":[", 8);
                d += comma + 8;
                bool sep = false;
                for (uint32_t k = a; k < b; k = L[k].end) {
                    const Line &l = L[k];
                    if (l.form != kText) continue;
                    const uint32_t value = l.value, valueLength = l.valueLength;
                    *d = ',';
                    d = text(d + sep, s + value, valueLength);
                    sep = true;
                }
                *d++ = ']';
            }
            if (top == frames) return d;
            *d++ = '}';
            const Frame f = *--top;
            a = f.a, b = f.b, i = f.next, comma = f.comma, anyText = f.anyText;
            if (f.element == kNone) continue;
            if (const uint32_t j = L[f.element].nextSame) {  // the array's next element
                *d++ = ',';
                elements(j, f.next);
            } else {
                *d++ = ']';
            }
        }
    }
};

// Sets this thread's mark list for the length of one decode.
class MarkScope {
  public:
    explicit MarkScope(fmt::Marks *m) : outer_(fmt::t_marks) { fmt::setMarks(m); }
    ~MarkScope() { fmt::setMarks(outer_); }
    MarkScope(const MarkScope &) = delete;
    MarkScope &operator=(const MarkScope &) = delete;

  private:
    fmt::Marks *outer_;
};

}  // namespace

int writeJsonBreakdown(asn1::JsonText &json, const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode,
                       nasDataContainer_t *record) {
    // Per thread and reused: a warm breakdown allocates nothing.
    static thread_local asn1::TextBuffer text;
    static thread_local fmt::Marks marks;
    static thread_local Collector c;
    text.clear();
    marks.n = 0;
    int result;
    {
        // The printout goes to the text buffer by the direct path, its line
        // forms marking their fields and headings.
        Scope scope(out(), &text, record);
        MarkScope marking(&marks);
        result = decode(msg, len, direction, mode);
    }
    // The string writer reads sixteen at a time: the text goes on for 16 more.
    static const char kNone[16] = {};
    const char *s = kNone;
    if (text.p && fmt::room(text, 16)) {
        memset(text.p + text.n, 0, 16);
        s = text.p;
    } else {
        text.n = 0;
    }
    c.build(s, text.n, marks.p, marks.n);
    // A tab's escape takes two characters.
    const size_t reserve = 2 * (text.n + c.labels()) + kRoomPerLine * (size_t(c.size()) + 2);
    json.room(reserve + 2);
    *json.p = '{';
    static thread_local std::vector<Writer::Frame> frames;
    if (frames.size() < c.size()) frames.resize(c.size());
    char *d = Writer{json, c.lines(), s, reserve, frames.data()}.members(json.p + 1, c.size());
    *d++ = '}';
    json.p = d;
    return result;
}

int writeJsonBreakdown(asn1::Sink &out, const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode,
                       nasDataContainer_t *record) {
    static thread_local asn1::JsonText t;
    t.clear();
    const int result = writeJsonBreakdown(t, msg, len, direction, mode, record);
    out.write(t.begin, t.size());
    return result;
}

}  // namespace nas
