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
// The same for text whose buffer goes on for at least 15 octets after it
// (read, never written out).
void jsonUtf8Padded(JsonText &out, const uint8_t *s, size_t n);
// A JSON string of hex digits, two per octet.
void jsonHex(JsonText &out, const uint8_t *p, size_t n);
void jsonInteger(JsonText &out, int64_t v);
// The JER encoding of v (a node of a tree decoded with schema s).
void writeJer(JsonText &out, const Schema &s, const Value &v);
// The same for a tree env decoded, with the component name lengths env built.
void writeJer(JsonText &out, const Env &env, const Value &v);

// The same through a sink.
void jsonText(Sink &out, const char *s, size_t n);
inline void jsonText(Sink &out, const char *s) { jsonText(out, s, strlen(s)); }
void jsonUtf8(Sink &out, const uint8_t *s, size_t n);
void jsonHex(Sink &out, const uint8_t *p, size_t n);
void jsonInteger(Sink &out, int64_t v);
void writeJer(Sink &out, const Schema &s, const Value &v);
void writeJer(Sink &out, const Env &env, const Value &v);

}  // namespace asn1
