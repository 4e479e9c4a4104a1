#include "jer.h"

#include <new>


namespace asn1 {

namespace {

const char kHex[] = "0123456789ABCDEF";

// Characters a JSON string carries as they are (RFC 8259 7): printable
// ASCII but '"' and '\\'.
struct Plain {
    bool ok[256];
    constexpr Plain() : ok() {
        for (int c = 0x20; c < 0x7f; ++c) ok[c] = c != '"' && c != '\\';
    }
};
constexpr Plain kPlain;

// Eight octets at a time: true when all of them are plain (0x20..0x7e,
// neither '"' nor '\\'), so a string's long runs are passed over quickly.
inline bool plainWord(const char *p) {
    constexpr uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL;
    uint64_t x;
    memcpy(&x, p, 8);
    auto hasZero = [](uint64_t v) { return (v - ones) & ~v & high; };
    if (x & high) return false;                       // an octet of 0x80 or more
    if ((x - 0x20 * ones) & ~x & high) return false;  // below 0x20 (every octet is below 0x80 here)
    return !hasZero(x ^ (0x22 * ones)) && !hasZero(x ^ (0x5c * ones)) && !hasZero(x ^ (0x7f * ones));
}

// Copies the plain characters at the start of s (at most n) to d and
// returns their count. d has room for n characters.
inline size_t copyPlain(char *d, const char *s, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
        if (const unsigned bits = jsonSpecial16(v)) return i + unsigned(__builtin_ctz(bits));
    }
#endif
    for (; i + 8 <= n && plainWord(s + i); i += 8) memcpy(d + i, s + i, 8);
    for (; i < n && kPlain.ok[uint8_t(s[i])]; ++i) d[i] = s[i];
    return i;
}

// Escape of one character below 0x20, '"', '\\' or a byte written as U+00XX.
char *escape(char *d, unsigned c) {
    d[0] = '\\';
    switch (c) {
    case '"': d[1] = '"'; return d + 2;
    case '\\': d[1] = '\\'; return d + 2;
    case '\n': d[1] = 'n'; return d + 2;
    case '\r': d[1] = 'r'; return d + 2;
    case '\t': d[1] = 't'; return d + 2;
    case '\b': d[1] = 'b'; return d + 2;
    case '\f': d[1] = 'f'; return d + 2;
    default:
        d[1] = 'u';
        d[2] = '0';
        d[3] = '0';
        d[4] = kHex[(c >> 4) & 15];
        d[5] = kHex[c & 15];
        return d + 6;
    }
}

// Length of the well-formed UTF-8 sequence at s (Unicode 3.9, table 3-7),
// 0 when ill-formed.
size_t utf8Length(const uint8_t *s, size_t n) {
    const uint8_t c = s[0];
    size_t len;
    uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second octet
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (len > n || s[1] < lo || s[1] > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (s[k] < 0x80 || s[k] > 0xBF) return 0;
    return len;
}

// The longest escape of one octet: \u00XX, \uFFFD.
constexpr size_t kEscape = 6;

void unsignedDecimal(JsonText &out, uint64_t u) {
    out.room(20);
    if (u < 10) {
        *out.p++ = char('0' + u);
        return;
    }
    char r[20];
    size_t n = sizeof r;
    do r[--n] = char('0' + u % 10); while (u /= 10);
    memcpy(out.p, r + n, sizeof r - n);
    out.p += sizeof r - n;
}

bool fixedSize(const Type &t) {
    return (t.flags & kHasLower) && (t.flags & kHasUpper) && !(t.flags & kRangeExtensible) && t.lower == t.upper;
}

// The bits of a BIT STRING as hex digits of whole octets, the bits after the
// last one set to 0.
void bitsHex(JsonText &out, const Bits &b) {
    const size_t whole = b.length / 8, rest = b.length % 8;
    out.room(2 * whole + 4);
    char *d = out.p;
    *d++ = '"';
    for (size_t i = 0; i < whole; ++i) {
        *d++ = kHex[b.value[i] >> 4];
        *d++ = kHex[b.value[i] & 15];
    }
    if (rest) {
        const uint8_t last = uint8_t(b.value[whole] & (0xFF00 >> rest));
        *d++ = kHex[last >> 4];
        *d++ = kHex[last & 15];
    }
    *d++ = '"';
    out.p = d;
}

// A name of the schema as a JSON string. Names are ASN.1 identifiers
// (letters, digits, hyphens): nothing to escape.
void name(JsonText &out, const char *n, size_t len) {
    out.room(len + 2);
    char *d = out.p;
    *d++ = '"';
    memcpy(d, n, len);
    d += len;
    *d++ = '"';
    out.p = d;
}

struct Writer {
    JsonText &out;
    const Schema &s;
    const uint8_t *nameLength;  // per component, 255: that long or longer; may be null

    // "name": of a component.
    void member(uint32_t at) {
        const char *n = nameOf(s, s.components[at].name);
        const size_t len = nameLength && nameLength[at] < 255 ? nameLength[at] : strlen(n);
        out.room(len + 3);
        char *d = out.p;
        *d++ = '"';
        memcpy(d, n, len);
        d += len;
        *d++ = '"';
        *d++ = ':';
        out.p = d;
    }
    void value(const Value &v);
    // The common leaves, written by their parent without a call of value().
    bool leaf(const Value &v) {
        const Type &t = *v.type;
        if (t.kind == Kind::Integer) {
            if (v.i >= 0 && v.i < 10) {
                out.putc(char('0' + v.i));
                return true;
            }
            jsonInteger(out, v.i);
            return true;
        }
        if (t.kind == Kind::Enumerated && v.i >= 0 && v.i < t.count) {
            const char *n = nameOf(s, s.values[t.first + uint32_t(v.i)].name);
            name(out, n, strlen(n));
            return true;
        }
        return false;
    }
};

// The text each writer builds before handing it to a sink.
JsonText &scratch() {
    static thread_local JsonText t;
    t.clear();
    return t;
}

void toSink(Sink &out, const JsonText &t) { out.write(t.begin, t.size()); }

}  // namespace

void JsonText::grow(size_t k) {
    const size_t used = size();
    size_t want = begin ? size_t(end - begin) : 0;
    if (want < 4096) want = 4096;
    while (want - used < k) {
        if (want > SIZE_MAX / 2) throw std::bad_alloc();
        want *= 2;
    }
    char *q = static_cast<char *>(realloc(begin, want));
    if (!q) throw std::bad_alloc();
    begin = q;
    p = q + used;
    end = q + want;
}

void jsonText(JsonText &out, const char *s, size_t n) {
    out.room(kEscape * n + 2);
    char *d = out.p;
    *d++ = '"';
    for (size_t i = 0;;) {
        const size_t k = copyPlain(d, s + i, n - i);
        d += k;
        i += k;
        if (i >= n) break;
        d = escape(d, uint8_t(s[i++]));
    }
    *d++ = '"';
    out.p = d;
}

void jsonUtf8(JsonText &out, const uint8_t *s, size_t n) {
    const char *t = reinterpret_cast<const char *>(s);
    out.room(kEscape * n + 2);
    char *d = out.p;
    *d++ = '"';
    for (size_t i = 0;;) {
        const size_t k = copyPlain(d, t + i, n - i);
        d += k;
        i += k;
        if (i >= n) break;
        const uint8_t c = s[i];
        if (c < 0x80) {
            d = escape(d, c);
            ++i;
        } else if (const size_t len = utf8Length(s + i, n - i)) {
            memcpy(d, t + i, len);
            d += len;
            i += len;
        } else {
            memcpy(d, "\\uFFFD", 6);
            d += 6;
            ++i;
        }
    }
    *d++ = '"';
    out.p = d;
}

void jsonHex(JsonText &out, const uint8_t *p, size_t n) {
    out.room(2 * n + 2);
    char *d = out.p;
    *d++ = '"';
    for (size_t i = 0; i < n; ++i) {
        *d++ = kHex[p[i] >> 4];
        *d++ = kHex[p[i] & 15];
    }
    *d++ = '"';
    out.p = d;
}

void jsonInteger(JsonText &out, int64_t v) {
    if (v < 0) out.putc('-');
    unsignedDecimal(out, v < 0 ? 0 - uint64_t(v) : uint64_t(v));
}

void Writer::value(const Value &v) {
    const Type &t = *v.type;
    switch (t.kind) {
    case Kind::Null: out.literal("null"); return;
    case Kind::Boolean:
        if (v.i) out.literal("true");
        else out.literal("false");
        return;
    case Kind::Integer: jsonInteger(out, v.i); return;
    case Kind::Enumerated:
        if (v.i >= 0 && v.i < t.count) {
            const char *n = nameOf(s, s.values[t.first + uint32_t(v.i)].name);
            name(out, n, strlen(n));
        } else {
            out.literal("null");  // an extension enumerator this schema does not know
        }
        return;
    case Kind::BitString:
        if (fixedSize(t)) {
            bitsHex(out, v.bits);
            return;
        }
        out.literal("{\"value\":");
        bitsHex(out, v.bits);
        out.literal(",\"length\":");
        jsonInteger(out, v.bits.length);
        out.putc('}');
        return;
    case Kind::OctetString: jsonHex(out, v.os.value, v.os.length); return;
    case Kind::ObjectIdentifier: {
        out.putc('"');
        for (uint32_t k = 0; k < v.n; ++k) {
            if (k) out.putc('.');
            unsignedDecimal(out, v.oid[k]);
        }
        out.putc('"');
        return;
    }
    case Kind::UTF8String: jsonUtf8(out, v.os.value, v.os.length); return;
    case Kind::IA5String:
    case Kind::PrintableString:
    case Kind::VisibleString:
    case Kind::NumericString: jsonText(out, reinterpret_cast<const char *>(v.os.value), v.os.length); return;
    case Kind::Sequence: {
        out.putc('{');
        bool first = true;
        for (uint32_t k = 0; k < v.n && k < t.count; ++k) {
            const Value *c = v.kids[k];
            if (!c) continue;
            if (!first) out.putc(',');
            first = false;
            member(t.first + k);
            if (!leaf(*c)) value(*c);
        }
        out.putc('}');
        return;
    }
    case Kind::SequenceOf:
        out.putc('[');
        for (uint32_t k = 0; k < v.n; ++k) {
            if (k) out.putc(',');
            if (!v.kids[k]) out.literal("null");
            else if (!leaf(*v.kids[k])) value(*v.kids[k]);
        }
        out.putc(']');
        return;
    case Kind::Choice:
        if (v.n == 0 || v.n > t.count || !v.kids || !v.kids[0]) {
            out.literal("null");  // an extension alternative this schema does not know
            return;
        }
        out.putc('{');
        member(t.first + v.n - 1);
        value(*v.kids[0]);
        out.putc('}');
        return;
    case Kind::OpenType:
        if (v.open.decoded) value(*v.open.decoded);
        else jsonHex(out, v.open.encoded, v.open.encoded ? v.open.length : 0);
        return;
    }
    out.literal("null");
}

void writeJer(JsonText &out, const Schema &s, const Value &v) { Writer{out, s, nullptr}.value(v); }

void writeJer(JsonText &out, const Env &env, const Value &v) {
    Writer{out, *env.schema, env.indexed == env.schema ? env.nameLength : nullptr}.value(v);
}

void jsonText(Sink &out, const char *s, size_t n) {
    JsonText &t = scratch();
    jsonText(t, s, n);
    toSink(out, t);
}

void jsonUtf8(Sink &out, const uint8_t *s, size_t n) {
    JsonText &t = scratch();
    jsonUtf8(t, s, n);
    toSink(out, t);
}

void jsonHex(Sink &out, const uint8_t *p, size_t n) {
    JsonText &t = scratch();
    jsonHex(t, p, n);
    toSink(out, t);
}

void jsonInteger(Sink &out, int64_t v) {
    JsonText &t = scratch();
    jsonInteger(t, v);
    toSink(out, t);
}

void writeJer(Sink &out, const Schema &s, const Value &v) {
    JsonText &t = scratch();
    writeJer(t, s, v);
    toSink(out, t);
}

void writeJer(Sink &out, const Env &env, const Value &v) {
    JsonText &t = scratch();
    writeJer(t, env, v);
    toSink(out, t);
}

}  // namespace asn1
