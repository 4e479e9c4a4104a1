#include "nasJson.h"

#include <cstring>
#include <vector>

#include "jer.h"
#include "nasCodec.h"
#include "nasPrint.h"
#include "sink.h"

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

int widthOf(const char *s, size_t n) {
    int w = 0;
    for (size_t i = 0; i < n; ++i) w += s[i] == '\t' ? 8 : 1;
    return w;
}

// Width of an indent: its blanks, a tab counting 8 (indents seldom hold one).
int indentWidth(const char *s) {
    const size_t n = strlen(s);
    return memchr(s, '\t', n) ? widthOf(s, n) : int(n);
}

bool blank(char c) { return uint8_t(c) <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r'); }

// Length, ends and middle of a label: equal labels have equal keys.
uint32_t keyOf(const char *s, size_t n) {
    uint32_t k = uint32_t(n) * 2654435761u;
    if (n) k ^= uint32_t(uint8_t(s[0])) << 5 ^ uint32_t(uint8_t(s[n - 1])) << 13 ^ uint32_t(uint8_t(s[n / 2])) << 21;
    return k;
}

// Collects the printout as lines, their text in one buffer; once warm it
// allocates nothing.
class Collector : public Listener {
  public:
    void reset() {
        n_ = 0;
        open_ = false;
        chars_.clear();
    }
    // After the last line: the characters go on for 16 more (padding, for
    // the sixteen-at-a-time string writer).
    void pad() {
        chars_.room(16);
        memset(chars_.p, 0, 16);
    }
    size_t size() const { return n_; }
    Line &operator[](size_t i) { return lines_[i]; }
    const char *at(uint32_t offset) const { return chars_.begin + offset; }
    
    void field(const char *indent, const char *label) override {
        finish();
        start(LineKind::Field, indent, label);
    }
    void heading(const char *indent, const char *text) override {
        finish();
        start(LineKind::Heading, indent, text);
        open_ = false;
    }
    void text(const char *s, size_t n) override {
        // Most pieces are short and go on the open line, or are its line end.
        if (n == 1 && *s == '\n') return finish();
        if (open_ && n <= 16) {
            chars_.room(16);
            char *const d = chars_.p;
            size_t i = 0;
            for (; i < n && s[i] != '\n'; ++i) d[i] = s[i];
            if (i == n) {
                chars_.p = d + n;
                return;
            }
        } else if (open_ && !memchr(s, '\n', n)) {
            return chars_.write(s, n);
        }
        lines(s, n);
    }
    __attribute__((noinline)) void lines(const char *s, size_t n) {
        while (n) {
            const char *end = static_cast<const char *>(memchr(s, '\n', n));
            const size_t k = end ? size_t(end - s) : n;
            if (k) {
                if (!open_) start(LineKind::Text, "", "");
                chars_.write(s, k);
            }
            if (!end) return;
            finish();
            s += k + 1;
            n -= k + 1;
        }
    }
    // Closes the open line: its value trimmed, a Text line's depth its
    // leading blanks; an empty text line is dropped.
    void finish() {
        if (open_) close();
    }

  private:
    __attribute__((noinline)) void close() {
        open_ = false;
        Line &l = lines_[n_ - 1];
        const char *v = chars_.begin + l.value;
        size_t a = 0, b = chars_.size() - l.value;
        if (l.kind == LineKind::Text) {
            size_t lead = 0;
            while (lead < b && (v[lead] == ' ' || v[lead] == '\t')) ++lead;
            l.depth = widthOf(v, lead);
        }
        while (b && blank(v[b - 1])) --b;
        while (a < b && blank(v[a])) ++a;
        l.value += uint32_t(a);
        l.valueLength = uint32_t(b - a);
        if (l.kind == LineKind::Text && !l.valueLength) {
            chars_.p = chars_.begin + l.label;
            --n_;
        }
    }

    __attribute__((noinline)) void start(LineKind k, const char *indent, const char *label) {
        if (n_ == lines_.size()) lines_.emplace_back();
        Line &l = lines_[n_++];
        l.kind = k;
        l.depth = indentWidth(indent);
        size_t b = strlen(label), a = 0;
        while (b && blank(label[b - 1])) --b;
        while (a < b && blank(label[a])) ++a;
        l.label = uint32_t(chars_.size());
        l.labelLength = uint32_t(b - a);
        l.key = keyOf(label + a, b - a);
        chars_.write(label + a, b - a);
        l.value = uint32_t(chars_.size());
        l.valueLength = 0;
        open_ = true;
    }
    std::vector<Line> lines_;
    asn1::JsonText chars_;
    size_t n_ = 0;
    bool open_ = false;
};

// Links each line to the line it is indented under (-1: the top level,
// whose lines are linked from top), and the lines of one label under one
// parent to each other.
void link(Collector &c, std::vector<int> &stack, Line &top) {
    stack.clear();
    top.firstKid = top.lastKid = -1;
    top.keys = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        Line &l = c[i];
        while (!stack.empty() && c[size_t(stack.back())].depth >= l.depth) stack.pop_back();
        l.parent = stack.empty() ? -1 : stack.back();
        l.firstKid = l.lastKid = l.next = l.nextSame = -1;
        l.lastSame = int(i);
        l.keys = 0;
        l.repeat = false;
        Line &p = l.parent >= 0 ? c[size_t(l.parent)] : top;
        if (l.kind != LineKind::Text) {
            const uint64_t bit = uint64_t(1) << (l.key >> 26);
            if (p.keys & bit) {
                for (int j = p.firstKid; j >= 0; j = c[size_t(j)].next) {
                    Line &o = c[size_t(j)];
                    if (o.kind == LineKind::Text || o.repeat || o.key != l.key || o.labelLength != l.labelLength ||
                        memcmp(c.at(o.label), c.at(l.label), l.labelLength) != 0)
                        continue;
                    l.repeat = true;
                    c[size_t(o.lastSame)].nextSame = int(i);
                    o.lastSame = int(i);
                    break;
                }
            }
            p.keys |= bit;
            stack.push_back(int(i));
        }
        if (p.lastKid < 0) p.firstKid = int(i);
        else c[size_t(p.lastKid)].next = int(i);
        p.lastKid = int(i);
    }
}

struct Writer {
    asn1::JsonText &o;
    Collector &c;

    // The printout's text is UTF-8 (message text is written as the characters it holds).
    void text(uint32_t at, uint32_t n) { asn1::jsonUtf8Padded(o, reinterpret_cast<const uint8_t *>(c.at(at)), n); }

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
            if (comma) o.putc(',');
            comma = true;
            text(l.label, l.labelLength);
            o.putc(':');
            if (l.nextSame < 0) {
                node(l);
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

}  // namespace

int writeJsonBreakdown(asn1::JsonText &json, const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode,
                       nasDataContainer_t *record) {
    // Per thread and reused: a warm breakdown allocates nothing.
    static thread_local Collector c;
    static thread_local std::vector<int> stack;
    c.reset();
    int result;
    {
        Scope scope(out(), nullptr, record);
        Listener *outer = listener();
        setListener(&c);
        result = decode(msg, len, direction, mode);
        setListener(outer);
    }
    c.finish();
    c.pad();
    Line top{};
    link(c, stack, top);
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
