// JSON text: escaped strings, hex strings, numbers, and a decoded value in
// the X.697 JSON encoding rules (JER), built in memory (JsonText) or
// written through the runtime's sink.
//
// JER form of each kind (X.697, no encoding instructions):
//   BOOLEAN true / false          NULL null            INTEGER number
//   ENUMERATED "identifier"       OCTET STRING "0A1B" (hex digits, upper case)
//   BIT STRING of a fixed size (SIZE(n), not extensible): "hex" of the bits
//     padded with 0 to whole octets; other sizes: {"value":"hex","length":bits}
//   SEQUENCE {"component":value, ...} of the components present
//   SEQUENCE OF [value, ...]      CHOICE {"alternative":value}
//   OBJECT IDENTIFIER "1.2.840"   character strings: JSON strings
//   open type: the JER of the value it carries; undecoded: its octets in hex
// What JER cannot express is written as null: an extension alternative or
// enumerator this schema does not know. The text is valid JSON for every
// tree: names are the schema's identifiers (letters, digits, hyphens),
// strings are escaped, bytes that are not valid UTF-8 never reach the output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "env.h"
#include "schema.h"
#include "sink.h"
#include "value.h"

namespace asn1 {

// A JSON text being built: one buffer that grows to the longest text seen
// and then allocates nothing. room(k) makes room for k characters at p.
struct JsonText {
    char *begin = nullptr, *p = nullptr, *end = nullptr;

    JsonText() { grow(4096); }
    JsonText(const JsonText &) = delete;
    JsonText &operator=(const JsonText &) = delete;
    ~JsonText() { free(begin); }

    void clear() { p = begin; }
    size_t size() const { return size_t(p - begin); }
    void room(size_t k) {
        if (size_t(end - p) < k) grow(k);
    }
    void grow(size_t k);  // std::bad_alloc when memory runs out
    void putc(char c) {
        room(1);
        *p++ = c;
    }
    void write(const char *s, size_t n) {
        room(n);
        memcpy(p, s, n);
        p += n;
    }
    template <size_t N>
    void literal(const char (&s)[N]) {
        write(s, N - 1);
    }
};

// A JSON string of 8-bit text: '"', '\\' and control characters escaped,
// bytes from 0x80 as \u0080..\u00FF (each byte one character).
void jsonText(JsonText &out, const char *s, size_t n);
inline void jsonText(JsonText &out, const char *s) { jsonText(out, s, strlen(s)); }
// A JSON string of UTF-8 text: well-formed sequences kept, every byte of an
// ill-formed one written as U+FFFD.
void jsonUtf8(JsonText &out, const uint8_t *s, size_t n);
// A JSON string of hex digits, two per octet.
void jsonHex(JsonText &out, const uint8_t *p, size_t n);
void jsonInteger(JsonText &out, int64_t v);
// The JER encoding of v (a node of a tree decoded with schema s; the
// pieces of text below built for the call).
void writeJer(JsonText &out, const Schema &s, const Value &v);
// The same for a tree env decoded, with env's pieces for its schema (built
// on its first JER value), protocol fields written from their plans.
void writeJer(JsonText &out, const Env &env, const Value &v);

// The pieces of text writeJer copies for a schema (names quoted, the
// protocol fields' fixed parts), kept in env.jerPieces from an
// environment's first JER value on: a run that writes no JSON builds none.
struct JerPieces;
void freeJerPieces(JerPieces *pc);

// The same through a sink.
void jsonText(Sink &out, const char *s, size_t n);
inline void jsonText(Sink &out, const char *s) { jsonText(out, s, strlen(s)); }
void jsonUtf8(Sink &out, const uint8_t *s, size_t n);
void jsonHex(Sink &out, const uint8_t *p, size_t n);
void jsonInteger(Sink &out, int64_t v);
void writeJer(Sink &out, const Schema &s, const Value &v);
void writeJer(Sink &out, const Env &env, const Value &v);

#if defined(__SSE2__)
// The octets of sixteen a JSON string cannot carry as they are, one bit
// each: below 0x20 or above 0x7e (as signed bytes: below 0x20 or 0x7f), '"'
// or '\\'.
inline unsigned jsonSpecial16(__m128i v) {
    const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), high = _mm_cmpgt_epi8(v, _mm_set1_epi8(0x7e));
    const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"')), backslash = _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, high), _mm_or_si128(quote, backslash))));
}
#endif

// jsonUtf8 for text whose buffer goes on for at least 15 octets after it
// (read, never written out): sixteen at a time, the last sixteen reaching
// into the padding; text with anything to escape goes the octet-by-octet way.
inline void jsonUtf8Padded(JsonText &out, const uint8_t *s, size_t n) {
#if defined(__SSE2__)
    out.room(n + 18);
    char *d = out.p + 1;
    for (size_t i = 0; i < n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
        unsigned bits = jsonSpecial16(v);
        if (n - i < 16) bits &= (1u << (n - i)) - 1;
        if (bits) return jsonUtf8(out, s, n);
    }
    out.p[0] = '"';
    d[n] = '"';
    out.p = d + n + 1;
#else
    jsonUtf8(out, s, n);
#endif
}

}  // namespace asn1
