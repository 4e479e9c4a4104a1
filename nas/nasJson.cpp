#include "nasJson.h"

#include <cstring>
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

enum class LineKind : uint8_t { Field, Heading, Text };

// One line of the printout: its kind, indent depth, and its label and value
// text as places in the collector's characters.
struct Line {
    LineKind kind;
    bool repeat;  // a later line of a label met before under the same parent
    int depth;
    uint32_t label, labelLength, value, valueLength;
    uint32_t key;                         // of the label, to tell labels apart quickly
    int parent, firstKid, lastKid, next;  // the tree, as indices; -1 none
    int nextSame, lastSame;               // the lines of one label under one parent
    uint64_t keys;                        // of the kids' labels, one bit each
};

using fmt::blank;

// Length, ends and middle of a label: equal labels have equal keys.
uint32_t keyOf(const char *s, size_t n) {
    uint32_t k = uint32_t(n) * 2654435761u;
    if (n) k ^= uint32_t(uint8_t(s[0])) << 5 ^ uint32_t(uint8_t(s[n - 1])) << 13 ^ uint32_t(uint8_t(s[n / 2])) << 21;
    return k;
}

// Characters before the first line end of s (n when none). The text goes
// on for 16 more: most runs are found in one or two steps.
inline size_t lineLength(const char *s, size_t n) {
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    for (size_t i = 0; i < n; i += 16) {
        const unsigned bits =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i)), nl)));
        if (bits) {
            const size_t k = i + size_t(__builtin_ctz(bits));
            return k < n ? k : n;
        }
    }
    return n;
#else
    const char *nl = static_cast<const char *>(memchr(s, '\n', n));
    return nl ? size_t(nl - s) : n;
#endif
}

// Width of the blanks leading a text line of n characters, a tab counting
// 8. The text goes on for 16 more.
inline int leadWidth(const char *v, size_t n) {
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v));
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

// The printout's lines as a tree, built from its text and the marks its line
// forms left: a mark opens a field (its value the text from the mark's value
// place to the line end) or a heading; text outside them is cut at its line
// ends into text lines. A line goes under the last field or heading before
// it of a smaller depth (a text line's depth: its leading blanks); lines of
// one label under one parent are chained. Labels and values stay places in
// the text. Once warm it allocates nothing.
class Collector {
  public:
    // The top level's lines are linked from top.
    void build(const char *text, size_t n, const fmt::Mark *marks, size_t nMarks, Line &top) {
        s_ = text;
        n_ = 0;
        open_ = false;
        top_ = &top;
        top.firstKid = top.lastKid = -1;
        top.keys = 0;
        if (lines_.size() < nMarks + 8) lines_.resize(nMarks + 8);
        if (stack_.size() < nMarks + 8) stack_.resize(nMarks + 8);
        nOpen_ = 0;
        size_t pos = 0;
        for (size_t i = 0; i < nMarks; ++i) {
            const fmt::Mark &m = marks[i];
            if (m.value > n || m.label < pos) continue;  // not of this text
            textLines(pos, m.label);
            close(m.label);
            const bool field = m.kind == fmt::MarkKind::Field;
            Line &l = add(field ? LineKind::Field : LineKind::Heading, m.depth);
            l.label = m.label;
            l.labelLength = m.labelLength;
            l.key = keyOf(s_ + m.label, m.labelLength);
            l.value = m.value;
            l.valueLength = 0;
            link(n_ - 1);
            open_ = field;
            pos = m.value;
        }
        textLines(pos, n);
        close(n);
    }
    size_t size() const { return n_; }
    Line &operator[](size_t i) { return lines_[i]; }
    const char *at(uint32_t offset) const { return s_ + offset; }

  private:
    [[gnu::always_inline]] Line &add(LineKind k, int depth) {
        if (n_ == lines_.size()) more();
        Line &l = lines_[n_++];
        l.kind = k;
        l.depth = depth;
        return l;
    }
    // Text between marks: it goes on the open line up to a line end; each
    // further non-empty run up to a line end opens a text line.
    [[gnu::always_inline]] void textLines(size_t a, size_t b) {
        while (a < b) {
            const size_t k = lineLength(s_ + a, b - a);
            const bool nl = k < b - a;
            if (k && !open_) {
                Line &l = add(LineKind::Text, 0);
                l.label = l.labelLength = l.key = 0;
                l.value = uint32_t(a);
                open_ = true;
            }
            if (!nl) return;
            close(a + k);
            a += k + 1;
        }
    }
    // Closes the open line at `end`: its value trimmed, a text line's depth
    // its leading blanks; an empty text line is dropped, another one linked.
    [[gnu::always_inline]] void close(size_t end) {
        if (!open_) return;
        open_ = false;
        Line &l = lines_[n_ - 1];
        const char *v = s_ + l.value;
        size_t a = 0, b = end - l.value;
        const bool text = l.kind == LineKind::Text;
        if (text) l.depth = leadWidth(v, b);
        while (b && blank(v[b - 1])) --b;
        while (a < b && blank(v[a])) ++a;
        l.value += uint32_t(a);
        l.valueLength = uint32_t(b - a);
        if (!text) return;
        if (!l.valueLength) --n_;
        else link(n_ - 1);
    }
    [[gnu::noinline]] void more() {
        lines_.emplace_back();
        stack_.emplace_back();
    }
    // Links line i under its parent; a field or heading becomes a parent
    // to the lines after it.
    [[gnu::always_inline]] void link(size_t i) {
        Line &l = lines_[i];
        while (nOpen_ && stack_[nOpen_ - 1].depth >= l.depth) --nOpen_;
        l.parent = nOpen_ ? stack_[nOpen_ - 1].line : -1;
        l.firstKid = l.lastKid = l.next = l.nextSame = -1;
        l.lastSame = int(i);
        l.keys = 0;
        l.repeat = false;
        Line &p = l.parent >= 0 ? lines_[size_t(l.parent)] : *top_;
        if (l.kind != LineKind::Text) {
            const uint64_t bit = uint64_t(1) << (l.key >> 26);
            if (p.keys & bit) {
                for (int j = p.firstKid; j >= 0; j = lines_[size_t(j)].next) {
                    Line &o = lines_[size_t(j)];
                    if (o.kind == LineKind::Text || o.repeat || o.key != l.key || o.labelLength != l.labelLength ||
                        memcmp(s_ + o.label, s_ + l.label, l.labelLength) != 0)
                        continue;
                    l.repeat = true;
                    lines_[size_t(o.lastSame)].nextSame = int(i);
                    o.lastSame = int(i);
                    break;
                }
            }
            p.keys |= bit;
            stack_[nOpen_++] = Open{int(i), l.depth};
        }
        if (p.lastKid < 0) p.firstKid = int(i);
        else lines_[size_t(p.lastKid)].next = int(i);
        p.lastKid = int(i);
    }

    std::vector<Line> lines_;
    struct Open {
        int line, depth;
    };
    std::vector<Open> stack_;  // the open parents, at most one per line
    size_t nOpen_ = 0;
    const char *s_ = nullptr;
    size_t n_ = 0;
    bool open_ = false;
    Line *top_ = nullptr;
};

// A JSON string of plain text (nothing to escape) at d, sixteen at a time
// from a text that goes on for 16 more; nullptr when the text holds
// something to escape. d has room for n + 18.
[[gnu::always_inline]] inline char *plainString(char *d, const char *s, size_t n) {
#if defined(__SSE2__)
    *d = '"';
    if (n <= 16) {  // most labels and values: one step
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 1), v);
        if (asn1::jsonSpecial16(v) & ((1u << n) - 1)) return nullptr;
        d[n + 1] = '"';
        return d + n + 2;
    }
    for (size_t i = 0; i < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 1 + i), v);
        unsigned bits = asn1::jsonSpecial16(v);
        if (n - i < 16) bits &= (1u << (n - i)) - 1;
        if (bits) return nullptr;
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

struct Writer {
    asn1::JsonText &o;
    Collector &c;

    // The printout's text is UTF-8 (message text is written as the characters it holds).
    void text(uint32_t at, uint32_t n) {
        o.room(n + 18);
        if (char *d = plainString(o.p, c.at(at), n)) o.p = d;
        else asn1::jsonUtf8(o, reinterpret_cast<const uint8_t *>(c.at(at)), n);
    }
    // `,"label":"value"` (no comma first when !comma) in one reservation of
    // room when both are plain text, as most are.
    void member(const Line &l, bool comma, bool withValue) {
        o.room(l.labelLength + l.valueLength + 40);
        char *d = o.p;
        *d = ',';
        d += comma;
        if ((d = plainString(d, c.at(l.label), l.labelLength))) {
            *d++ = ':';
            if (!withValue) {
                o.p = d;
                return;
            }
            if ((d = plainString(d, c.at(l.value), l.valueLength))) {
                o.p = d;
                return;
            }
        }
        // Something to escape: the slow way.
        if (comma) o.putc(',');
        text(l.label, l.labelLength);
        o.putc(':');
        if (withValue) text(l.value, l.valueLength);
    }

    // The members of the lines linked from `first`: labels in the order of
    // their first line, a label seen again joining an array, text lines in a
    // "text" array.
    void members(int first, bool comma) {
        bool anyText = false;
        for (int i = first; i >= 0; i = c[size_t(i)].next) {
            const Line &l = c[size_t(i)];
            if (l.kind == LineKind::Text) {
                anyText = true;
                continue;
            }
            if (l.repeat) continue;  // written with its first line
            const bool leaf = l.kind != LineKind::Heading && l.firstKid < 0;
            member(l, comma, leaf && l.nextSame < 0);
            comma = true;
            if (l.nextSame < 0) {
                if (!leaf) node(l);
                continue;
            }
            o.putc('[');
            for (int j = i; j >= 0; j = c[size_t(j)].nextSame) {
                if (j != i) o.putc(',');
                node(c[size_t(j)]);
            }
            o.putc(']');
        }
        if (!anyText) return;
        if (comma) o.putc(',');
        o.literal("\"text\":[");
        bool sep = false;
        for (int i = first; i >= 0; i = c[size_t(i)].next) {
            const Line &l = c[size_t(i)];
            if (l.kind != LineKind::Text) continue;
            if (sep) o.putc(',');
            sep = true;
            text(l.value, l.valueLength);
        }
        o.putc(']');
    }

    void node(const Line &l) {
        if (l.kind != LineKind::Heading && l.firstKid < 0) return text(l.value, l.valueLength);
        o.putc('{');
        bool comma = false;
        if (l.valueLength) {
            o.literal("\"value\":");
            text(l.value, l.valueLength);
            comma = true;
        }
        members(l.firstKid, comma);
        o.putc('}');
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
    Line top{};
    c.build(s, text.n, marks.p, marks.n, top);
    json.putc('{');
    Writer{json, c}.members(top.firstKid, false);
    json.putc('}');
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
