#include "printer.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace asn1 {

namespace {

// Chunked text buffer over the sink: long strings are written in a few
// large writes rather than one per digit.
struct Chunk {
    Sink &sink;
    char buf[512];
    size_t n = 0;
    explicit Chunk(Sink &s) : sink(s) {}
    ~Chunk() { flush(); }
    void flush() {
        if (n) sink.writeOut(buf, n);
        n = 0;
    }
    void c(char ch) {
        if (n == sizeof buf) flush();
        buf[n++] = ch;
    }
    void s(const char *t) {
        while (*t) c(*t++);
    }
    void eight(const char *t) {
        if (n + 8 > sizeof buf) flush();
        memcpy(buf + n, t, 8);
        n += 8;
    }
};

const char kHex[] = "0123456789ABCDEF";

void octets(Env &env, const uint8_t *p, uint32_t len) {
    Chunk o(env.sink);
    o.c('\'');
    uint32_t shown = len;
    bool cut = env.asn1chop > 0 && uint64_t(len) * 2 > uint64_t(env.asn1chop);
    if (cut) shown = uint32_t(env.asn1chop / 2);
    for (uint32_t i = 0; i < shown; ++i) {
        o.c(kHex[p[i] >> 4]);
        o.c(kHex[p[i] & 15]);
    }
    if (cut) o.s(" ...");
    o.s("'H");
}

// The eight bit characters of each octet value, MSB first.
struct BitText {
    char t[256][8];
    constexpr BitText() : t() {
        for (int v = 0; v < 256; ++v)
            for (int b = 0; b < 8; ++b) t[v][b] = (v >> (7 - b)) & 1 ? '1' : '0';
    }
};
constexpr BitText kBitText;

void bits(Env &env, const uint8_t *p, uint32_t len) {
    Chunk o(env.sink);
    o.c('\'');
    uint32_t shown = len;
    bool cut = env.asn1chop > 0 && uint64_t(len) > uint64_t(env.asn1chop);
    if (cut) shown = uint32_t(env.asn1chop);
    // Whole octets a table row at a time, then the bits of the last one.
    uint32_t i = 0;
    for (; shown - i >= 8; i += 8) {
        if (i) o.c(' ');
        o.eight(kBitText.t[p[i >> 3]]);
    }
    for (; i < shown; ++i) {
        if (i && i % 8 == 0) o.c(' ');
        o.c((p[i >> 3] >> (7 - (i & 7))) & 1 ? '1' : '0');
    }
    if (cut) o.s(" ...");
    o.s("'B");
}

const char *namedValue(const Schema &s, const Type &t, int64_t v) {
    for (uint32_t k = 0; k < t.count; ++k) {
        const NamedValue &nv = s.values[t.first + k];
        if (nv.value == v) return nameOf(s, nv.name);
    }
    return nullptr;
}

// A line end and two blanks per level.
void newLine(Env &env, int level) {
    static const char kBlanks[] =
        "\n                                                                      "
        "                                                                          "
        "                    ";
    size_t n = 1 + 2 * size_t(level > 0 ? level : 0);
    if (n > sizeof kBlanks - 1) n = sizeof kBlanks - 1;
    env.sink.writeOut(kBlanks, n);
}

// Decimal text of v into t (at least 21 characters); returns the length.
size_t decimal(int64_t v, char *t) {
    char r[24];
    size_t n = 0;
    uint64_t u = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    do r[n++] = char('0' + u % 10); while (u /= 10);
    size_t k = 0;
    if (v < 0) t[k++] = '-';
    while (n) t[k++] = r[--n];
    return k;
}

void printValue(Env &env, const Value &v, bool nested);

void printOpen(Env &env, const Value &v) {
    const OpenValue &o = v.open;
    if (o.decoded) {
        const Type *t = o.decoded->type;
        if (!t) {
            env.sink.put("<error>");
            return;
        }
        env.sink.put(nameOf(*env.schema, t->name));
        env.sink.put(" : ");
        // The carried value is printed at the open type's own level.
        --env.level;
        printValue(env, *o.decoded, false);
        ++env.level;
        return;
    }
    if (!o.encoded || o.length == 0) {
        env.sink.put("<unknown>");
        return;
    }
    octets(env, o.encoded, o.length);
}

void printValue(Env &env, const Value &v, bool nested) {
    const Schema &s = *env.schema;
    const Type &t = *v.type;
    ++env.level;
    const int N = env.level;
    switch (t.kind) {
    case Kind::Sequence:
    case Kind::SequenceOf: {
        if (!nested) newLine(env, N - 1);
        env.sink.putc('{');
        bool first = true;
        for (uint32_t k = 0; k < v.n; ++k) {
            const Value *c = v.kids[k];
            if (!c) continue;
            if (!first) env.sink.putc(',');
            first = false;
            newLine(env, N);
            const Component &comp = s.components[t.first + (t.kind == Kind::Sequence ? k : 0)];
            if (comp.name) {
                const char *name = nameOf(s, comp.name);
                const uint32_t at = uint32_t(&comp - s.components);
                const uint8_t n = env.nameLength && env.indexed == &s ? env.nameLength[at] : 255;
                env.sink.write(name, n < 255 ? n : strlen(name));
                env.sink.putc(' ');
            }
            printValue(env, *c, t.kind == Kind::SequenceOf);
        }
        newLine(env, N - 1);
        env.sink.putc('}');
        break;
    }
    case Kind::Choice: {
        if (v.n == 0) {
            env.sink.put("<unknown>");
        } else if (v.n > t.count) {
            env.sink.put("<bad choice>");
        } else if (!v.kids || !v.kids[0]) {
            env.sink.put("<error>");
        } else {
            const Component &comp = s.components[t.first + v.n - 1];
            env.sink.put(comp.name ? nameOf(s, comp.name) : "<anonymous>");
            env.sink.put(" : ");
            printValue(env, *v.kids[0], false);
        }
        break;
    }
    case Kind::OpenType:
        printOpen(env, v);
        break;
    default:
        printSimple(env, v);
        break;
    }
    --env.level;
}

}  // namespace

const char *kindName(Kind k) { return k == Kind::OpenType ? "OpenType" : builtinName(k); }

bool isConstructed(Kind k) {
    return k == Kind::Sequence || k == Kind::SequenceOf || k == Kind::Choice || k == Kind::OpenType;
}

void printSimple(Env &env, const Value &v) {
    const Schema &s = *env.schema;
    const Type &t = *v.type;
    char num[32];
    switch (t.kind) {
    case Kind::Null:
        env.sink.put("NULL");
        break;
    case Kind::Boolean:
        env.sink.put(v.i ? "TRUE" : "FALSE");
        break;
    case Kind::Integer:
        if (const char *name = namedValue(s, t, v.i)) {
            env.sink.put(name);
        } else {
            env.sink.write(num, decimal(v.i, num));
        }
        break;
    case Kind::Enumerated:
        if (v.i >= 0 && v.i < t.count)
            env.sink.put(nameOf(s, s.values[t.first + uint32_t(v.i)].name));
        else
            env.sink.put("oss-unknown-enumerator");
        break;
    case Kind::OctetString:
        octets(env, v.os.value, v.os.length);
        break;
    case Kind::BitString:
        bits(env, v.bits.value, v.bits.length);
        break;
    case Kind::ObjectIdentifier: {
        Chunk o(env.sink);
        o.c('{');
        for (uint32_t k = 0; k < v.n; ++k) {
            snprintf(num, sizeof num, " %" PRIu64, v.oid[k]);
            o.s(num);
        }
        o.s(" }");
        break;
    }
    case Kind::IA5String:
    case Kind::PrintableString:
    case Kind::VisibleString:
    case Kind::NumericString:
    case Kind::UTF8String: {
        Chunk o(env.sink);
        o.c('"');
        uint32_t shown = v.os.length;
        bool cut = env.asn1chop > 0 && shown > uint64_t(env.asn1chop);
        if (cut) shown = uint32_t(env.asn1chop);
        for (uint32_t k = 0; k < shown; ++k) {
            char ch = char(v.os.value[k]);
            if (ch == '"') o.c('"');
            o.c(ch);
        }
        if (cut) o.s(" ...");
        o.c('"');
        break;
    }
    case Kind::OpenType:
        printOpen(env, v);
        break;
    default:
        env.sink.put("<error>");
        break;
    }
}

int printPdu(Env &env, int pdu, const Value *v) {
    if (!env.schema || !v) return 1;
    const Type *t = pduType(*env.schema, uint32_t(pdu));
    if (!t) return 1;
    env.sink.put("value ");
    env.sink.put(nameOf(*env.schema, t->name));
    env.sink.put(" ::= ");
    env.level = 0;
    printValue(env, *v, false);
    env.level = 0;
    env.sink.putc('\n');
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
