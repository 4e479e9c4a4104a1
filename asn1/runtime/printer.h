// Value printer: ASN.1 value notation over many lines (X.680 style), with the
// names of the compiled schema. Also the one-line text of a simple value,
// which the decoder's trace reuses.
#pragma once

#include "env.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace asn1 {

// Text of a value of a simple type (INTEGER, ENUMERATED, BOOLEAN, NULL,
// strings, OBJECT IDENTIFIER), honouring the truncation limit.
void printSimple(Env &env, const Value &v);
// The name of a type's built-in kind ("SEQUENCE", "OCTET STRING" ...).
const char *kindName(Kind k);
bool isConstructed(Kind k);
// Decimal text of v at d (room for 20 characters); returns the end. The
// printer's number writer, shared with the JER writer.
char *decimalText(int64_t v, char *d);

#if defined(__SSE2__)
// The sixteen upper-case hex digits of the eight octets in x (first octet
// lowest) at d: each octet's nibbles side by side, '0' added, and 7 more to
// those past 9. The printer's and the JER writer's hex.
inline void hex16(char *d, __m128i x) {
    const __m128i nib = _mm_set1_epi8(0x0f);
    const __m128i n = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(x, 4), nib), _mm_and_si128(x, nib));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_add_epi8(n, _mm_add_epi8(letter, _mm_set1_epi8('0'))));
}
#endif

}  // namespace asn1
