#include "jer.h"

#include <new>

#include "printer.h"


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

// Every piece below is stored in room made once per value (room()), with
// this much more: names are copied in fixed 16-byte moves (at least two),
// hex digits sixteen at a time.
constexpr size_t kSlack = 32;

// Hex digits of n octets at d, sixteen digits (eight octets) at a time, the
// octets read exactly; returns the end. Writes up to 16 characters past it.
inline char *hexDigits(char *d, const uint8_t *p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi8(0x0f), nine = _mm_set1_epi8(9), zero = _mm_set1_epi8('0'),
                  letters = _mm_set1_epi8('A' - '0' - 10);
    for (; i + 8 <= n; i += 8, d += 16) {
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + i));
        const __m128i nib = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(x, 4), mask), _mm_and_si128(x, mask));
        const __m128i big = _mm_and_si128(_mm_cmpgt_epi8(nib, nine), letters);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_add_epi8(_mm_add_epi8(nib, zero), big));
    }
#endif
    for (; i < n; ++i) {
        *d++ = kHex[p[i] >> 4];
        *d++ = kHex[p[i] & 15];
    }
    return d;
}

// A schema name with its length: from the environment's padded copy of the
// name pool and its length table (read in 16-byte moves) when init built
// them, otherwise (and for a name of 255 characters or more) by strlen.
struct Name {
    const char *s;
    size_t n;
    bool padded;
};

// The name's characters at d; returns the end. (Pointer and length are
// taken into locals first: a store through char * could change them.)
inline char *put(char *d, Name nm) {
    const char *src = nm.s;
    const size_t n = nm.n;
    if (nm.padded) {
        memcpy(d, src, 16);
        memcpy(d + 16, src + 16, 16);
        for (size_t i = 32; i < n; i += 16) memcpy(d + i, src + i, 16);
    } else {
        memcpy(d, src, n);
    }
    return d + n;
}

// "name" of the schema. Names are ASN.1 identifiers (letters, digits,
// hyphens): nothing to escape.
inline char *quoted(char *d, Name nm) {
    *d++ = '"';
    d = put(d, nm);
    *d++ = '"';
    return d;
}

// What an open type carries stands for it (its JER is the carried value's).
inline const Value &carried(const Value &v) {
    return v.type->kind == Kind::OpenType && v.open.decoded ? *v.open.decoded : v;
}

struct Writer {
    JsonText &out;
    const Schema &s;
    const char *pad;     // padded name pool, null: none
    const uint8_t *len;  // name length per pool offset (255: that long or longer)

    Name nameAt(uint32_t off) const {
        if (pad && len[off] < 255) return {pad + off, len[off], true};
        const char *t = nameOf(s, off);
        return {t, strlen(t), false};
    }
    // Room for the head of an item (its separator when `comma`, "name":
    // when named) and `more` characters (and the slack); the head written,
    // the text goes on at the result.
    char *head(bool comma, bool named, Name nm, size_t more) {
        out.room(1 + nm.n + 3 + more + kSlack);
        char *d = out.p;
        *d = ',';
        d += comma;
        if (named) {
            d = quoted(d, nm);
            *d++ = ':';
        }
        return d;
    }
    // The frequent leaves (INTEGER, known ENUMERATED, OCTET STRING,
    // BOOLEAN) with the head of their item in one reservation; false for
    // anything else, of which nothing is written.
    __attribute__((always_inline)) bool leaf(bool comma, bool named, Name nm, const Value &v) {
        const Type &t = *v.type;
        switch (t.kind) {
        case Kind::Integer:
            out.p = decimalText(v.i, head(comma, named, nm, 20));
            return true;
        case Kind::Enumerated: {
            if (v.i < 0 || v.i >= t.count) return false;
            const Name vn = nameAt(s.values[t.first + uint32_t(v.i)].name);
            out.p = quoted(head(comma, named, nm, vn.n + 2), vn);
            return true;
        }
        case Kind::OctetString: {
            const uint8_t *o = v.os.value;
            const size_t n = v.os.length;
            char *d = head(comma, named, nm, 2 * n + 2);
            *d++ = '"';
            d = hexDigits(d, o, n);
            *d++ = '"';
            out.p = d;
            return true;
        }
        case Kind::Boolean: {
            char *d = head(comma, named, nm, 5);
            const bool b = v.i != 0;
            memcpy(d, b ? "true" : "fals", 4);
            d[4] = 'e';
            out.p = d + (b ? 4 : 5);
            return true;
        }
        default: return false;
        }
    }
    // A member or element: a leaf in place, anything else by value().
    __attribute__((always_inline)) void item(bool comma, bool named, Name nm, const Value &kid) {
        const Value &v = carried(kid);
        if (leaf(comma, named, nm, v)) return;
        out.p = head(comma, named, nm, 0);
        value(v);
    }
    // {"component":value,...} of a SEQUENCE's present components.
    __attribute__((always_inline)) void members(const Value &v) {
        const Type &t = *v.type;
        out.putc('{');
        bool first = true;
        const uint32_t n = v.n < t.count ? v.n : t.count;
        for (uint32_t k = 0; k < n; ++k) {
            const Value *c = v.kids[k];
            if (!c) continue;
            item(!first, true, nameAt(s.components[t.first + k].name), *c);
            first = false;
        }
        out.putc('}');
    }
    void value(const Value &v);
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
    out.room(2 * n + 2 + kSlack);
    char *d = out.p;
    *d++ = '"';
    d = hexDigits(d, p, n);
    *d++ = '"';
    out.p = d;
}

void jsonInteger(JsonText &out, int64_t v) {
    out.room(20);
    out.p = decimalText(v, out.p);
}

void Writer::value(const Value &v) {
    const Type &t = *v.type;
    const Name none{nullptr, 0, false};
    switch (t.kind) {
    case Kind::Null: out.literal("null"); return;
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Enumerated:
    case Kind::OctetString:
        if (!leaf(false, false, none, v)) out.literal("null");  // an extension enumerator this schema does not know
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
    case Kind::Sequence: members(v); return;
    case Kind::SequenceOf:
        out.putc('[');
        for (uint32_t k = 0; k < v.n; ++k) {
            const Value *e = v.kids[k];
            if (e && e->type->kind == Kind::Sequence) {  // a ProtocolIE-Field, say: written here
                if (k) out.putc(',');
                members(*e);
                continue;
            }
            if (e) {
                item(k != 0, false, none, *e);
                continue;
            }
            if (k) out.putc(',');
            out.literal("null");
        }
        out.putc(']');
        return;
    case Kind::Choice:
        if (v.n == 0 || v.n > t.count || !v.kids || !v.kids[0]) {
            out.literal("null");  // an extension alternative this schema does not know
            return;
        }
        out.putc('{');
        item(false, true, nameAt(s.components[t.first + v.n - 1].name), *v.kids[0]);
        out.putc('}');
        return;
    case Kind::OpenType:
        if (v.open.decoded) value(*v.open.decoded);
        else jsonHex(out, v.open.encoded, v.open.encoded ? v.open.length : 0);
        return;
    }
    out.literal("null");
}

void writeJer(JsonText &out, const Schema &s, const Value &v) { Writer{out, s, nullptr, nullptr}.value(v); }

void writeJer(JsonText &out, const Env &env, const Value &v) {
    const bool names = env.namePad && env.indexed == env.schema;
    Writer{out, *env.schema, names ? env.namePad : nullptr, names ? env.nameLen : nullptr}.value(v);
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
