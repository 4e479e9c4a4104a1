#include "printer.h"

#include <cstdarg>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "fieldPlan.h"

namespace asn1 {

namespace {

// Every store below may run up to kSlack bytes past what it keeps: pieces
// are copied in fixed 16-byte moves (at least two) (inline vector stores, no call per
// piece), so each reservation asks for that much more.
constexpr size_t kSlack = 32;

// The printout's text, appended in place: room is made once per line or
// per value (need), then the pieces are stored without further checks.
// The text goes to the sink's text buffer when it has one, otherwise to the
// environment's own buffer, handed to the sink when the printout is done
// (and whenever it grows past a block, so memory stays flat).
struct Out {
    Env &env;
    TextBuffer &tb;
    char *p, *end;
    bool own;  // tb is the environment's buffer, handed on to the sink
    // The padded name pool and its length table; null when init has not
    // built them for this schema.
    const char *pad;
    const uint8_t *len;
    const uint16_t *fieldOf;  // per type: its protocol field plan number; null when not built
    const FieldPlan *plans;
    const char *heads;     // the components' line heads (Env::heads); null when not built
    const HeadRef *headRef;

    explicit Out(Env &e)
        : env(e), tb(e.sink.text ? *e.sink.text : e.printout), own(!e.sink.text) {
        p = tb.p + tb.n;
        end = tb.p + tb.cap;
        const bool names = e.namePad && e.indexed == e.schema;
        pad = names ? e.namePad : nullptr;
        len = names ? e.nameLen : nullptr;
        fieldOf = e.indexed == e.schema && e.fieldPlans ? e.fieldOf : nullptr;
        plans = e.fieldPlans;
        heads = e.indexed == e.schema && e.headRef ? e.heads : nullptr;
        headRef = heads ? e.headRef : nullptr;
    }
    ~Out() {
        tb.n = size_t(p - tb.p);
        if (own) handOn();
    }
    // Room for k more characters (and the slack); false when memory ran
    // out: the caller then drops the piece.
    bool need(size_t k) { return size_t(end - p) >= k + kSlack || more(k + kSlack); }
    __attribute__((noinline)) bool more(size_t k) {
        tb.n = size_t(p - tb.p);
        if (own && tb.n >= 32768) handOn();
        bool ok = tb.grow(k);
        p = tb.p + tb.n;
        end = tb.p + tb.cap;
        return ok;
    }
    __attribute__((noinline)) void handOn() {
        if (tb.n) env.sink.writeOut(tb.p, tb.n);
        tb.clear();
    }

    void c(char ch) { *p++ = ch; }
    // A literal: its length is a constant, so the copy is a few stores.
    // (The pieces are written through a local pointer: a store through
    // char * could change p itself, which would be read again after it.)
    template <size_t N>
    void lit(const char (&s)[N]) {
        static_assert(N - 1 <= kSlack);
        char *d = p;
        memcpy(d, s, N - 1);
        p = d + N - 1;
    }
    // n characters from s, which may be read up to 32 characters or the
    // next multiple of 16.
    void chunks(const char *s, size_t n) {
        char *d = p;
        memcpy(d, s, 16);
        memcpy(d + 16, s + 16, 16);
        for (size_t i = 32; i < n; i += 16) memcpy(d + i, s + i, 16);
        p = d + n;
    }
};

// Schema names with their lengths: the environment's padded copy of the
// name pool (read in 16-byte moves) and its length table, both built by
// init; a schema without them (or a name of 255 characters or more) takes
// strlen.
struct Name {
    const char *s;
    size_t n;
    bool padded;
    bool blank = false;  // a line head that still needs its blank
};

inline Name nameAt(const Out &o, uint32_t off) {
    if (o.pad && o.len[off] < 255) return {o.pad + off, o.len[off], true};
    const char *t = nameOf(*o.env.schema, off);
    return {t, strlen(t), false};
}

// The line head of component ci: its name and a blank (nothing when
// unnamed), from init's table or else from the name pool.
inline Name headAt(const Out &o, uint32_t ci) {
    if (o.heads) return {o.heads + o.headRef[ci].off, o.headRef[ci].len, true};
    const uint32_t name = o.env.schema->components[ci].name;
    if (!name) return {nullptr, 0, false};
    Name nm = nameAt(o, name);
    nm.blank = true;
    return nm;
}

inline void put(Out &o, const Name &nm) {
    if (nm.padded) {
        o.chunks(nm.s, nm.n);
    } else {
        char *d = o.p;
        memcpy(d, nm.s, nm.n);
        o.p = d + nm.n;
    }
}

// A line end and two blanks per level (at most 82 levels deep).
constexpr size_t kMaxIndent = 165;
struct Blanks {
    char t[kMaxIndent + 32];
    constexpr Blanks() : t() {
        t[0] = '\n';
        for (size_t i = 1; i < sizeof t; ++i) t[i] = ' ';
    }
};
constexpr Blanks kBlanks;

inline size_t indentOf(int level) {
    // One comparison for the usual levels (a negative one wraps past them).
    const unsigned l = unsigned(level);
    if (__builtin_expect(l < kMaxIndent / 2, 1)) return 1 + 2 * size_t(l);
    return level <= 0 ? 1 : kMaxIndent;
}
inline void newLine(Out &o, size_t n) { o.chunks(kBlanks.t, n); }

// The head of a component's line: the separator of the one before (when
// `comma`), the line end and indent, the head (headAt).
// Written through a local pointer (as Out's pieces).
inline void item(Out &o, bool comma, size_t indent, const Name &nm) {
    char *d = o.p;
    *d = ',';
    d += comma;
    memcpy(d, kBlanks.t, 16);
    memcpy(d + 16, kBlanks.t + 16, 16);
    for (size_t i = 32; i < indent; i += 16) memcpy(d + i, kBlanks.t + i, 16);
    d += indent;
    if (nm.padded) {
        memcpy(d, nm.s, 16);
        memcpy(d + 16, nm.s + 16, 16);
        for (size_t i = 32; i < nm.n; i += 16) memcpy(d + i, nm.s + i, 16);
    } else if (nm.n) {
        memcpy(d, nm.s, nm.n);
    }
    d += nm.n;
    *d = ' ';
    d += nm.blank;
    o.p = d;
}

// Two hex digits per octet value, upper case.
struct HexPairs {
    char t[256][2];
    constexpr HexPairs() : t() {
        const char d[] = "0123456789ABCDEF";
        for (int v = 0; v < 256; ++v) t[v][0] = d[v >> 4], t[v][1] = d[v & 15];
    }
};
constexpr HexPairs kHexPairs;

// The eight bit characters of each octet value, MSB first.
struct BitText {
    char t[256][8];
    constexpr BitText() : t() {
        for (int v = 0; v < 256; ++v)
            for (int b = 0; b < 8; ++b) t[v][b] = (v >> (7 - b)) & 1 ? '1' : '0';
    }
};
constexpr BitText kBitText;

// The hex digits of 8 octets at p (16 characters) at d.
#ifdef __SSE2__
inline void hex8(const uint8_t *p, char *d) { hex16(d, _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p))); }
#endif

// 'hex'H of n octets, in the room made by the caller.
inline void hex(Out &o, const uint8_t *p, uint32_t n) {
    char *d = o.p;
    *d++ = '\'';
    uint32_t i = 0;
#ifdef __SSE2__
    for (; n - i >= 8; i += 8, d += 16) hex8(p + i, d);
#endif
    for (; i < n; ++i, d += 2) memcpy(d, kHexPairs.t[p[i]], 2);
    memcpy(d, "'H", 2);
    o.p = d + 2;
}

void octets(Out &o, const Env &env, const uint8_t *p, uint32_t len) {
    bool cut = env.asn1chop > 0 && uint64_t(len) * 2 > uint64_t(env.asn1chop);
    if (!cut) {
        if (o.need(2 * size_t(len) + 3)) hex(o, p, len);
        return;
    }
    const uint32_t shown = uint32_t(env.asn1chop / 2);
    if (!o.need(2 * size_t(shown) + 8)) return;
    o.c('\'');
    char *d = o.p;
    for (uint32_t i = 0; i < shown; ++i, d += 2) memcpy(d, kHexPairs.t[p[i]], 2);
    o.p = d;
    o.lit(" ...'H");
}

void bits(Out &o, const Env &env, const uint8_t *p, uint32_t len) {
    uint32_t shown = len;
    bool cut = env.asn1chop > 0 && uint64_t(len) > uint64_t(env.asn1chop);
    if (cut) shown = uint32_t(env.asn1chop);
    if (!o.need(size_t(shown) + shown / 8 + 8)) return;
    o.c('\'');
    // Whole octets a table row at a time, then the bits of the last one.
    uint32_t i = 0;
    for (; shown - i >= 8; i += 8) {
        if (i) o.c(' ');
        memcpy(o.p, kBitText.t[p[i >> 3]], 8);
        o.p += 8;
    }
    for (; i < shown; ++i) {
        if (i && i % 8 == 0) o.c(' ');
        o.c((p[i >> 3] >> (7 - (i & 7))) & 1 ? '1' : '0');
    }
    if (cut) o.lit(" ...");
    o.lit("'B");
}

// Decimal text of numbers of three digits or more at d (see decimal()).
__attribute__((noinline)) char *longDecimal(uint64_t u, char *d) {
    char r[24];
    size_t n = 0;
    do r[n++] = char('0' + u % 10); while (u /= 10);
    while (n) *d++ = r[--n];
    return d;
}

// Decimal text of v at d (room for 20 characters); returns the end.
inline char *decimal(uint64_t u, bool negative, char *d) {
    if (negative) *d++ = '-';
    // Most numbers printed (IE ids, procedure codes) have one or two digits.
    if (u < 10) {
        *d = char('0' + u);
        return d + 1;
    }
    if (u < 100) {
        d[0] = char('0' + u / 10);
        d[1] = char('0' + u % 10);
        return d + 2;
    }
    return longDecimal(u, d);
}
inline char *decimal(int64_t v, char *d) { return decimal(v < 0 ? 0 - uint64_t(v) : uint64_t(v), v < 0, d); }

void simple(Out &o, Env &env, const Value &v);
void value(Out &o, Env &env, const Value &v, int level, bool nested);
bool constructed(Kind k);

bool constructed(Kind k) {
    return k == Kind::Sequence || k == Kind::SequenceOf || k == Kind::Choice || k == Kind::OpenType;
}

void open(Out &o, Env &env, const Value &v, int level) {
    const OpenValue &ov = v.open;
    if (ov.decoded) {
        const Type *t = ov.decoded->type;
        if (!t) {
            if (o.need(8)) o.lit("<error>");
            return;
        }
        Name nm = nameAt(o, t->name);
        if (!o.need(nm.n + 3)) return;
        put(o, nm);
        o.lit(" : ");
        // The carried value is printed at the open type's own level.
        value(o, env, *ov.decoded, level, false);
        return;
    }
    if (!ov.encoded || ov.length == 0) {
        if (o.need(9)) o.lit("<unknown>");
        return;
    }
    octets(o, env, ov.encoded, ov.length);
}

// A protocol field (fieldPlan.h) in its usual form (id, criticality and a
// decoded open type): its three lines in one reservation, the heads, the
// criticality line and the indents copied as fixed pieces; false, with
// nothing written, for any other form or an indent past 31 (the general
// loop prints it).
bool field(Out &o, Env &env, const Value &v, const FieldPlan &fp, int level, bool nested) {
    const size_t outer = indentOf(level - 1), inner = indentOf(level);
    if (v.n != 3 || !fp.printable || inner > 31) return false;
    // The kinds of the three values are those of the plan's components.
    const Value *id = v.kids[0], *crit = v.kids[1], *val = v.kids[2];
    if (!id || !crit || !val) return false;
    const Value *dv = val->open.decoded;
    if (uint64_t(crit->i) >= fp.crit->count || !dv || !dv->type) return false;
    const uint32_t ci = uint32_t(crit->i);
    const Type &dt = *dv->type;
    const Name tn = nameAt(o, dt.name);
    // The most frequent carried values, an enumerator and octets shown
    // whole, go in the same reservation with the closing line.
    enum { kOther, kEnumerator, kOctets } leaf = kOther;
    Name vn{nullptr, 0, false};
    size_t extra = 0;
    if (dt.kind == Kind::Enumerated && dv->i >= 0 && dv->i < dt.count) {
        leaf = kEnumerator;
        vn = nameAt(o, env.schema->values[dt.first + uint32_t(dv->i)].name);
        extra = vn.n + outer + 1;
    } else if (dt.kind == Kind::OctetString &&
               !(env.asn1chop > 0 && uint64_t(dv->os.length) * 2 > uint64_t(env.asn1chop))) {
        leaf = kOctets;
        extra = 2 * size_t(dv->os.length) + 3 + outer + 1;
    }
    if (!o.need(outer + 3 * inner + 150 + tn.n + extra)) return false;
    char *d = o.p;
    if (!nested) {
        memcpy(d, kBlanks.t, 32);
        d += outer;
    }
    *d++ = '{';
    memcpy(d, kBlanks.t, 32);
    memcpy(d + inner, fp.idHead, 32);
    d = decimal(id->i, d + inner + fp.idLen);
    *d++ = ',';
    memcpy(d, kBlanks.t, 32);
    memcpy(d + inner, fp.critLine[ci], 48);
    d += inner + fp.critLen[ci];
    *d++ = ',';
    memcpy(d, kBlanks.t, 32);
    memcpy(d + inner, fp.valueHead, 32);
    o.p = d + inner + fp.valueLen;
    put(o, tn);
    o.lit(" : ");
    if (leaf == kEnumerator) {
        put(o, vn);
    } else if (leaf == kOctets) {
        hex(o, dv->os.value, dv->os.length);
    } else {
        if (constructed(dt.kind)) value(o, env, *dv, level + 1, false);
        else simple(o, env, *dv);
        if (!o.need(outer + 1)) return true;
    }
    newLine(o, outer);
    o.c('}');
    return true;
}

// The value at nesting level `level` (the level of its own lines); nested:
// an element of a SEQUENCE OF, whose brace stays on the element's line.
void value(Out &o, Env &env, const Value &v, int level, bool nested) {
    const Schema &s = *env.schema;
    const Type &t = *v.type;
    switch (t.kind) {
    case Kind::Sequence:
    case Kind::SequenceOf: {
        if (t.count == 3 && o.fieldOf && o.fieldOf[&t - s.types] &&
            field(o, env, v, o.plans[o.fieldOf[&t - s.types] - 1], level, nested))
            return;
        const size_t outer = indentOf(level - 1), inner = indentOf(level);
        if (!o.need(outer + 1)) return;
        if (!nested) newLine(o, outer);
        o.c('{');
        bool first = true;
        const bool isSeq = t.kind == Kind::Sequence;
        const char *const heads = o.heads;
        const HeadRef *const headRef = heads ? o.headRef + t.first : nullptr;
        const uint32_t elem = isSeq || !o.fieldOf ? 0 : o.fieldOf[s.components[t.first].type];
        if (elem && headRef && headRef[0].len == 0) {
            // A list of protocol fields (ProtocolIE-Container): each element's
            // line end and indent, then the field with its brace on that line.
            const FieldPlan &fp = o.plans[elem - 1];
            for (uint32_t k = 0; k < v.n; ++k) {
                const Value *c = v.kids[k];
                if (!c) continue;
                if (!o.need(inner + 2)) return;
                char *d = o.p;
                *d = ',';
                o.p = d + !first;
                newLine(o, inner);
                first = false;
                if (!field(o, env, *c, fp, level + 1, true)) value(o, env, *c, level + 1, true);
            }
        }
        for (uint32_t k = 0; k < v.n && !elem; ++k) {
            const Value *c = v.kids[k];
            if (!c) continue;
            Name nm = heads ? Name{heads + headRef[isSeq ? k : 0].off, headRef[isSeq ? k : 0].len, true}
                            : headAt(o, t.first + (isSeq ? k : 0));
            const Type &ct = *c->type;
            // The most frequent lines in one reservation: an enumerator, an
            // INTEGER without named numbers, octets shown whole, an open type.
            switch (ct.kind) {
            case Kind::Enumerated:
                if (c->i < 0 || c->i >= ct.count) break;
                {
                    Name vn = nameAt(o, s.values[ct.first + uint32_t(c->i)].name);
                    if (!o.need(inner + nm.n + 2 + vn.n)) return;
                    item(o, !first, inner, nm);
                    put(o, vn);
                }
                first = false;
                continue;
            case Kind::Integer:
                if (ct.count) break;
                if (!o.need(inner + nm.n + 2 + 20)) return;
                item(o, !first, inner, nm);
                o.p = decimal(c->i, o.p);
                first = false;
                continue;
            case Kind::OctetString:
                if (env.asn1chop > 0 && uint64_t(c->os.length) * 2 > uint64_t(env.asn1chop)) break;
                if (!o.need(inner + nm.n + 2 + 2 * size_t(c->os.length) + 3)) return;
                item(o, !first, inner, nm);
                hex(o, c->os.value, c->os.length);
                first = false;
                continue;
            case Kind::OpenType:
                if (!c->open.decoded || !c->open.decoded->type) break;
                {
                    // "name Type : " and the carried value (as open() prints it).
                    const Value &dv = *c->open.decoded;
                    Name tn = nameAt(o, dv.type->name);
                    if (!o.need(inner + nm.n + 2 + tn.n + 3)) return;
                    item(o, !first, inner, nm);
                    put(o, tn);
                    o.lit(" : ");
                    first = false;
                    if (constructed(dv.type->kind)) value(o, env, dv, level + 1, false);
                    else simple(o, env, dv);
                }
                continue;
            default:
                break;
            }
            if (!o.need(inner + nm.n + 2)) return;
            item(o, !first, inner, nm);
            first = false;
            if (constructed(ct.kind)) value(o, env, *c, level + 1, !isSeq);
            else simple(o, env, *c);
        }
        if (!o.need(outer + 1)) return;
        newLine(o, outer);
        o.c('}');
        break;
    }
    case Kind::Choice: {
        if (v.n == 0) {
            if (o.need(9)) o.lit("<unknown>");
        } else if (v.n > t.count) {
            if (o.need(12)) o.lit("<bad choice>");
        } else if (!v.kids || !v.kids[0]) {
            if (o.need(8)) o.lit("<error>");
        } else {
            const Component &comp = s.components[t.first + v.n - 1];
            Name nm = comp.name ? nameAt(o, comp.name) : Name{"<anonymous>", 11, false};
            if (!o.need(nm.n + 3)) return;
            put(o, nm);
            o.lit(" : ");
            value(o, env, *v.kids[0], level + 1, false);
        }
        break;
    }
    case Kind::OpenType:
        open(o, env, v, level);
        break;
    default:
        simple(o, env, v);
        break;
    }
}

void simple(Out &o, Env &env, const Value &v) {
    const Schema &s = *env.schema;
    const Type &t = *v.type;
    switch (t.kind) {
    case Kind::Null:
        if (o.need(4)) o.lit("NULL");
        break;
    case Kind::Boolean:
        if (!o.need(5)) break;
        if (v.i) o.lit("TRUE");
        else o.lit("FALSE");
        break;
    case Kind::Integer: {
        for (uint32_t k = 0; k < t.count; ++k) {
            const NamedValue &nv = s.values[t.first + k];
            if (nv.value != v.i) continue;
            Name nm = nameAt(o, nv.name);
            if (o.need(nm.n)) put(o, nm);
            return;
        }
        if (o.need(20)) o.p = decimal(v.i, o.p);
        break;
    }
    case Kind::Enumerated:
        if (v.i >= 0 && v.i < t.count) {
            Name nm = nameAt(o, s.values[t.first + uint32_t(v.i)].name);
            if (o.need(nm.n)) put(o, nm);
        } else if (o.need(22)) {
            o.lit("oss-unknown-enumerator");
        }
        break;
    case Kind::OctetString:
        octets(o, env, v.os.value, v.os.length);
        break;
    case Kind::BitString:
        bits(o, env, v.bits.value, v.bits.length);
        break;
    case Kind::ObjectIdentifier:
        if (!o.need(21 * size_t(v.n) + 3)) break;
        o.c('{');
        for (uint32_t k = 0; k < v.n; ++k) {
            o.c(' ');
            o.p = decimal(v.oid[k], false, o.p);
        }
        o.lit(" }");
        break;
    case Kind::IA5String:
    case Kind::PrintableString:
    case Kind::VisibleString:
    case Kind::NumericString:
    case Kind::UTF8String: {
        uint32_t shown = v.os.length;
        bool cut = env.asn1chop > 0 && shown > uint64_t(env.asn1chop);
        if (cut) shown = uint32_t(env.asn1chop);
        if (!o.need(2 * size_t(shown) + 6)) break;
        o.c('"');
        for (uint32_t k = 0; k < shown; ++k) {
            char ch = char(v.os.value[k]);
            if (ch == '"') o.c('"');
            o.c(ch);
        }
        if (cut) o.lit(" ...");
        o.c('"');
        break;
    }
    case Kind::OpenType:
        open(o, env, v, env.level);
        break;
    default:
        if (o.need(7)) o.lit("<error>");
        break;
    }
}

}  // namespace

char *decimalText(int64_t v, char *d) { return decimal(v, d); }

const char *kindName(Kind k) { return k == Kind::OpenType ? "OpenType" : builtinName(k); }

bool isConstructed(Kind k) {
    return k == Kind::Sequence || k == Kind::SequenceOf || k == Kind::Choice || k == Kind::OpenType;
}

void printSimple(Env &env, const Value &v) {
    Out o(env);
    simple(o, env, v);
}

int printPdu(Env &env, int pdu, const Value *v) {
    if (!env.schema || !v) return 1;
    const Type *t = pduType(*env.schema, uint32_t(pdu));
    if (!t) return 1;
    {
        Out o(env);
        Name nm = nameAt(o, t->name);
        if (o.need(nm.n + 11)) {
            o.lit("value ");
            put(o, nm);
            o.lit(" ::= ");
        }
        env.level = 0;
        value(o, env, *v, 1, false);
        env.level = 0;
        if (o.need(1)) o.c('\n');
    }
    env.sink.end();
    return 0;
}

void print(Env &env, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    env.sink.vprintf(fmt, ap);
    va_end(ap);
    env.sink.end();
}

}  // namespace asn1
