#include "jer.h"

#include <memory>
#include <new>
#include <vector>

#include "fieldPlan.h"
#include "printer.h"


namespace asn1 {

namespace {

const char kHex[] = "0123456789ABCDEF";

// 0..99 in two characters each, one digit then a blank below 10.
constexpr struct Pairs {
    char t[200];
    constexpr Pairs() : t() {
        for (int i = 0; i < 100; ++i) {
            t[2 * i] = char(i < 10 ? '0' + i : '0' + i / 10);
            t[2 * i + 1] = char(i < 10 ? ' ' : '0' + i % 10);
        }
    }
} kPairTable;
const char *const kPairs = kPairTable.t;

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

// Every piece below is stored in room made before it (Writer::room) with
// this much more: pieces are copied in 16-byte moves (at least two), hex
// digits sixteen at a time.
constexpr size_t kSlack = 32;

// Hex digits of n octets at d, sixteen digits (eight octets) at a time, the
// octets read exactly; returns the end. Writes up to 16 characters past it.
inline char *hexDigits(char *d, const uint8_t *p, size_t n) {
#if defined(__SSE2__)
    size_t i = 0;
    for (; i + 8 <= n; i += 8, d += 16) hex16(d, _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + i)));
    if (i == n) return d;
    // The last 1..7 octets in two overlapping reads of four (or three of one).
    const uint8_t *q = p + i;
    const size_t r = n - i;
    uint64_t x;
    if (r >= 4) {
        uint32_t a, b;
        memcpy(&a, q, 4);
        memcpy(&b, q + r - 4, 4);
        x = a | uint64_t(b) << (8 * (r - 4));
    } else {
        x = q[0] | uint64_t(q[r / 2]) << (8 * (r / 2)) | uint64_t(q[r - 1]) << (8 * (r - 1));
    }
    hex16(d, _mm_cvtsi64_si128(int64_t(x)));
    return d + 2 * r;
#else
    for (size_t i = 0; i < n; ++i) {
        *d++ = kHex[p[i] >> 4];
        *d++ = kHex[p[i] & 15];
    }
    return d;
#endif
}

// The bits of a BIT STRING as hex digits of whole octets, the bits after the
// last one set to 0.
void bitsHex(JsonText &out, const Bits &b) {
    const size_t whole = b.length / 8, rest = b.length % 8;
    out.room(2 * whole + 4 + kSlack);
    char *d = out.p;
    *d++ = '"';
    d = hexDigits(d, b.value, whole);
    if (rest) {
        const uint8_t last = uint8_t(b.value[whole] & (0xFF00 >> rest));
        *d++ = kHex[last >> 4];
        *d++ = kHex[last & 15];
    }
    *d++ = '"';
    out.p = d;
}

// What an open type carries stands for it (its JER is the carried value's).
inline const Value &carried(const Value &v) {
    return v.type->kind == Kind::OpenType && v.open.decoded ? *v.open.decoded : v;
}

}  // namespace

// A piece of JSON text in JerPieces::pool.
struct Piece {
    uint32_t off, len;
};

// A protocol field plan's pieces.
struct FieldPieces {
    Piece id;                       // the id's head
    uint32_t critFirst, critCount;  // its criticality pieces in JerPieces::crit
};

// The fixed text the JER writer copies, built once per schema: a member's
// head `,"name":` per component (written from its second character when
// the member is the first), `"name"` per named value, and per protocol
// field plan `,"criticality":"x","value":` per criticality enumerator. The
// pool has 32 bytes after its last piece: pieces are copied in 16-byte moves.
struct JerPieces {
    std::vector<char> pool;
    std::vector<Piece> member, enumerator, crit;
    std::vector<FieldPieces> field;  // per field plan
};

namespace {

// The number of field plans env has.
uint32_t planCount(const Env *env, const Schema &s) {
    uint32_t m = 0;
    for (uint32_t t = 0; env && env->fieldOf && t < s.typeCount; ++t) m = env->fieldOf[t] > m ? env->fieldOf[t] : m;
    return m;
}

// The pieces of s; the field plans' when env has them. Lengths first, then
// the pool in one allocation.
JerPieces *makePieces(const Env *env, const Schema &s) {
    std::unique_ptr<JerPieces> pc(new JerPieces);
    size_t total = 32;
    auto length = [&](Piece &p, size_t n) {
        p.len = n < UINT32_MAX ? uint32_t(n) : UINT32_MAX;
        total += n;
    };
    pc->member.resize(s.componentCount);
    for (uint32_t c = 0; c < s.componentCount; ++c) length(pc->member[c], strlen(nameOf(s, s.components[c].name)) + 4);
    pc->enumerator.resize(s.valueCount);
    for (uint32_t k = 0; k < s.valueCount; ++k) length(pc->enumerator[k], strlen(nameOf(s, s.values[k].name)) + 2);
    const uint32_t plans = planCount(env, s);
    pc->field.assign(plans, FieldPieces{});
    for (uint32_t t = 0; t < s.typeCount && plans; ++t) {
        if (!env->fieldOf[t]) continue;
        const uint32_t plan = env->fieldOf[t] - 1, crit = env->fieldPlans[plan].crit->first;
        const Piece *m = &pc->member[s.types[t].first];
        pc->field[plan].critFirst = uint32_t(pc->crit.size());
        pc->field[plan].critCount = env->fieldPlans[plan].crit->count;
        for (uint32_t k = 0; k < env->fieldPlans[plan].crit->count; ++k) {
            pc->crit.push_back(Piece{});
            length(pc->crit.back(), size_t(m[1].len) + pc->enumerator[crit + k].len + m[2].len);
        }
    }
    if (total > UINT32_MAX) throw std::bad_alloc();
    pc->pool.resize(total);
    char *const base = pc->pool.data();
    char *d = base;
    // ,"name": and "name": the name between marks of one or two characters,
    // each copied as two bytes (a one-character mark's NUL is overwritten
    // next; the pool's last 32 bytes take the last one).
    auto place = [&](Piece &p, const char *lead, uint32_t name, const char *tail) {
        const size_t l = strlen(lead), n = p.len - l - strlen(tail);
        p.off = uint32_t(d - base);
        memcpy(d, lead, 2);
        memcpy(d + l, nameOf(s, name), n);
        memcpy(d + l + n, tail, 2);
        d += p.len;
    };
    for (uint32_t c = 0; c < s.componentCount; ++c) place(pc->member[c], ",\"", s.components[c].name, "\":");
    for (uint32_t k = 0; k < s.valueCount; ++k) place(pc->enumerator[k], "\"", s.values[k].name, "\"");
    // ,"criticality":"x","value": of each plan's enumerators, from the pieces above.
    auto append = [&](Piece p) { d = static_cast<char *>(memcpy(d, base + p.off, p.len)) + p.len; };
    for (uint32_t t = 0, at = 0; t < s.typeCount && plans; ++t) {
        if (!env->fieldOf[t]) continue;
        const uint32_t plan = env->fieldOf[t] - 1, crit = env->fieldPlans[plan].crit->first;
        const Piece *m = &pc->member[s.types[t].first];
        pc->field[plan].id = m[0];
        for (uint32_t k = 0; k < env->fieldPlans[plan].crit->count; ++k) {
            pc->crit[at++].off = uint32_t(d - base);
            append(m[1]);
            append(pc->enumerator[crit + k]);
            append(m[2]);
        }
    }
    return pc.release();
}

}  // namespace

void freeJerPieces(JerPieces *pc) { delete pc; }

namespace {

struct Writer {
    JsonText &out;
    const char *pool;
    const Piece *member, *enumerator, *crit;
    const FieldPieces *fields;
    const Type *types;        // the schema's
    const uint16_t *fieldOf;  // env's plan numbers per type; null: none
    char *end;                // out.end, kept here: stores through char * could change out's

    Writer(JsonText &o, const Schema &s, const JerPieces &pc, const Env *env)
        : out(o), pool(pc.pool.data()), member(pc.member.data()), enumerator(pc.enumerator.data()),
          crit(pc.crit.data()), fields(pc.field.data()), types(s.types),
          fieldOf(env && !pc.field.empty() ? env->fieldOf : nullptr), end(o.end) {}

    // d with room for k characters and the slack after it.
    char *room(char *d, size_t k) {
        if (__builtin_expect(size_t(end - d) < k + kSlack, 0)) {
            out.p = d;
            out.grow(k + kSlack);
            end = out.end;
            d = out.p;
        }
        return d;
    }
    // The cursor after a writer that works on out.
    char *synced() {
        end = out.end;
        return out.p;
    }
    // The piece's characters from its `from`th at d (room made); returns the end.
    char *put(char *d, Piece p, uint32_t from = 0) const {
        const char *src = pool + p.off + from;
        const size_t n = p.len - from;
        memcpy(d, src, 16);
        memcpy(d + 16, src + 16, 16);
        for (size_t i = 32; i < n; i += 16) memcpy(d + i, src + i, 16);
        return d + n;
    }
    // A number at d (room made): below 100 from a table of digit pairs,
    // others by the printer's writer.
    static char *number(char *d, int64_t i) {
        if (uint64_t(i) >= 100) return decimalText(i, d);
        memcpy(d, kPairs + 2 * i, 2);
        return d + 1 + (i >= 10);
    }
    char *piece(char *d, Piece p, uint32_t from = 0) { return put(room(d, p.len), p, from); }
    // The frequent leaves (INTEGER, known ENUMERATED, OCTET STRING,
    // BOOLEAN) in place; null for anything else, of which nothing is written.
    __attribute__((always_inline)) char *leaf(char *d, const Value &v) {
        const Type &t = *v.type;
        switch (t.kind) {
        case Kind::Integer: return number(room(d, 20), v.i);
        case Kind::Enumerated:
            if (v.i < 0 || v.i >= t.count) return nullptr;
            return piece(d, enumerator[t.first + uint32_t(v.i)]);
        case Kind::OctetString: {
            const uint8_t *o = v.os.value;
            const size_t n = v.os.length;
            d = room(d, 2 * n + 2);
            *d++ = '"';
            d = hexDigits(d, o, n);
            *d++ = '"';
            return d;
        }
        case Kind::Boolean: {
            d = room(d, 5);
            const bool b = v.i != 0;
            memcpy(d, b ? "true" : "fals", 4);
            d[4] = 'e';
            return d + (b ? 4 : 5);
        }
        default: return nullptr;
        }
    }
    // A member's or element's value: a leaf in place, anything else by value().
    __attribute__((always_inline)) char *item(char *d, const Value &kid) {
        const Value &v = carried(kid);
        if (char *e = leaf(d, v)) return e;
        return value(d, v);
    }
    template <size_t N>
    char *literal(char *d, const char (&t)[N]) {
        d = room(d, N);
        memcpy(d, t, N - 1);
        return d + N - 1;
    }
    char *close(char *d, char c) {
        d = room(d, 1);
        *d++ = c;
        return d;
    }
    __attribute__((always_inline)) char *field(char *d, const Value &v, uint32_t plan);
    __attribute__((always_inline)) char *members(char *d, const Value &v);
    char *value(char *d, const Value &v);
};

// A protocol field {"id":N,"criticality":"x","value":...} from its plan's
// pieces; null when a component is missing or the criticality is unknown
// (nothing written).
inline char *Writer::field(char *d, const Value &v, uint32_t plan) {
    const FieldPieces &f = fields[plan];
    const Value *id = v.kids[0], *cr = v.kids[1], *val = v.kids[2];
    if (!id || !cr || !val || uint64_t(cr->i) >= f.critCount) return nullptr;
    const Piece rest = crit[f.critFirst + uint32_t(cr->i)];
    d = room(d, 1 + f.id.len + 20 + rest.len);
    *d++ = '{';
    d = number(put(d, f.id, 1), id->i);
    return close(item(put(d, rest), *val), '}');
}

// {"component":value,...} of a SEQUENCE's present components.
inline char *Writer::members(char *d, const Value &v) {
    const Type &t = *v.type;
    if (fieldOf && v.n >= 3) {
        const uint32_t plan = fieldOf[v.type - types];
        if (plan)
            if (char *e = field(d, v, plan - 1)) return e;
    }
    d = room(d, 1);
    *d++ = '{';
    uint32_t from = 1;  // the first member's head without its comma
    const uint32_t n = v.n < t.count ? v.n : t.count;
    const Piece *heads = member + t.first;
    for (uint32_t k = 0; k < n; ++k) {
        const Value *c = v.kids[k];
        if (!c) continue;
        d = item(piece(d, heads[k], from), *c);
        from = 0;
    }
    return close(d, '}');
}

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

namespace {

char *Writer::value(char *d, const Value &v) {
    const Type &t = *v.type;
    switch (t.kind) {
    case Kind::Null: break;
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Enumerated:
    case Kind::OctetString:
        if (char *e = leaf(d, v)) return e;
        break;  // an extension enumerator this schema does not know
    case Kind::BitString:
        out.p = d;
        if (fixedSize(t)) {
            bitsHex(out, v.bits);
            return synced();
        }
        out.literal("{\"value\":");
        bitsHex(out, v.bits);
        out.literal(",\"length\":");
        jsonInteger(out, v.bits.length);
        out.putc('}');
        return synced();
    case Kind::ObjectIdentifier: {
        out.p = d;
        out.putc('"');
        for (uint32_t k = 0; k < v.n; ++k) {
            if (k) out.putc('.');
            unsignedDecimal(out, v.oid[k]);
        }
        out.putc('"');
        return synced();
    }
    case Kind::UTF8String:
        out.p = d;
        jsonUtf8(out, v.os.value, v.os.length);
        return synced();
    case Kind::IA5String:
    case Kind::PrintableString:
    case Kind::VisibleString:
    case Kind::NumericString:
        out.p = d;
        jsonText(out, reinterpret_cast<const char *>(v.os.value), v.os.length);
        return synced();
    case Kind::Sequence: return members(d, v);
    case Kind::SequenceOf:
        d = close(d, '[');
        for (uint32_t k = 0; k < v.n; ++k) {
            if (k) d = close(d, ',');
            const Value *e = v.kids[k];
            if (e && e->type->kind == Kind::Sequence) d = members(d, *e);  // a ProtocolIE-Field, say: written here
            else d = e ? item(d, *e) : literal(d, "null");
        }
        return close(d, ']');
    case Kind::Choice:
        if (v.n == 0 || v.n > t.count || !v.kids || !v.kids[0]) break;  // an extension alternative this schema does not know
        d = close(d, '{');
        d = item(piece(d, member[t.first + v.n - 1], 1), *v.kids[0]);
        return close(d, '}');
    case Kind::OpenType:
        if (v.open.decoded) return value(d, *v.open.decoded);
        out.p = d;
        jsonHex(out, v.open.encoded, v.open.encoded ? v.open.length : 0);
        return synced();
    }
    return literal(d, "null");
}

// The pieces of s: env's when env is indexed for s (built on its first
// value), else built here.
template <typename F>
void withPieces(const Env *env, const Schema &s, F write) {
    if (env && env->indexed == &s) {
        if (!env->jerPieces) env->jerPieces = makePieces(env, s);
        return write(*env->jerPieces, env);
    }
    const std::unique_ptr<JerPieces> own(makePieces(nullptr, s));
    write(*own, nullptr);
}

void writeJer(JsonText &out, const Schema &s, const Env *env, const Value &v) {
    withPieces(env, s, [&](const JerPieces &pc, const Env *plans) {
        out.p = Writer(out, s, pc, plans).value(out.p, v);
    });
}

}  // namespace

void writeJer(JsonText &out, const Schema &s, const Value &v) { writeJer(out, s, nullptr, v); }

void writeJer(JsonText &out, const Env &env, const Value &v) { writeJer(out, *env.schema, &env, v); }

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
