#include "hexLine.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cli {
namespace {

constexpr signed char kBlank = -1, kColon = -3, kOther = -2;

// Value of a hex digit; kBlank for a blank (isspace in the C locale),
// kColon for ':', kOther for anything else.
struct HexTable {
    signed char v[256];
    constexpr HexTable() : v() {
        for (int c = 0; c < 256; ++c) v[c] = kOther;
        for (int c = '0'; c <= '9'; ++c) v[c] = char(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) v[c] = char(c - 'a' + 10), v[c - 'a' + 'A'] = char(c - 'a' + 10);
        for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) v[static_cast<unsigned char>(c)] = kBlank;
        v[':'] = kColon;
    }
};
constexpr HexTable kHex;

inline int hexValue(char c) { return kHex.v[static_cast<unsigned char>(c)]; }
inline bool separator(char c) { return hexValue(c) == kBlank || hexValue(c) == kColon; }

// Sixteen hex digits at p into eight octets at o; false (nothing stored)
// when any of the sixteen is not a hex digit.
inline bool sixteenDigits(const char *p, uint8_t *o) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
    // Unsigned range checks as signed compares of values biased by 0x80.
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const __m128i a = _mm_sub_epi8(lower, _mm_set1_epi8('a'));
    const __m128i bias = _mm_set1_epi8(char(0x80));
    const __m128i isDigit = _mm_cmplt_epi8(_mm_xor_si128(d, bias), _mm_set1_epi8(char(0x80 + 10)));
    const __m128i isLetter = _mm_cmplt_epi8(_mm_xor_si128(a, bias), _mm_set1_epi8(char(0x80 + 6)));
    if (_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) != 0xffff) return false;
    const __m128i nibble = _mm_or_si128(_mm_and_si128(isDigit, d),
                                        _mm_andnot_si128(isDigit, _mm_add_epi8(a, _mm_set1_epi8(10))));
    // Each 16-bit lane holds a digit pair, the first digit in its low octet.
    const __m128i high = _mm_slli_epi16(_mm_and_si128(nibble, _mm_set1_epi16(0x00ff)), 4);
    const __m128i octets = _mm_or_si128(high, _mm_srli_epi16(nibble, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_packus_epi16(octets, octets));
    return true;
#else
    uint8_t t[8];
    for (int j = 0; j < 8; ++j) {
        int h = hexValue(p[2 * j]), l = hexValue(p[2 * j + 1]);
        if ((h | l) < 0) return false;
        t[j] = uint8_t(h << 4 | l);
    }
    memcpy(o, t, 8);
    return true;
#endif
}

}  // namespace

const char *lineEnd(const char *p, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    auto ends = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
        return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    };
    for (; n - i >= 32; i += 32)  // two blocks a step: one test for both
        if (const unsigned m = ends(i) | ends(i + 16) << 16) return p + i + __builtin_ctz(m);
    if (n - i >= 16) {
        if (const unsigned m = ends(i)) return p + i + __builtin_ctz(m);
        i += 16;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\n' || p[i] == '\r') return p + i;
    return nullptr;
}

bool skippedLine(const char *text, size_t n) {
    size_t i = 0;
    while (i < n && hexValue(text[i]) == kBlank) ++i;
    return i == n || text[i] == '#';
}

int directionPrefix(const char *&text, size_t &n) {
    size_t i = 0;
    while (i < n && hexValue(text[i]) == kBlank) ++i;
    if (n - i < 2 || (text[i + 1] | 0x20) != 'l' || (n - i > 2 && hexValue(text[i + 2]) != kBlank)) return -1;
    int dir;
    switch (text[i] | 0x20) {
    case 'u': dir = 1; break;
    case 'd': dir = 0; break;
    default: return -1;
    }
    text += i + 2;
    n -= i + 2;
    return dir;
}

// Hex digits pair up into octets across blanks (the form the tool has
// always read); a ':' and a "0x" prefix stand only between octets. Runs of
// digit pairs (the usual case) are read two digits at a time.
const char *parseHexOctets(const char *text, size_t n, Octets &out) {
    uint8_t *o = out.room(n / 2);
    size_t k = 0, i = 0;
    int hi = -1;
    const char *why = nullptr;
    while (i < n && !why) {
        if (hi < 0) {
            while (i < n && hexValue(text[i]) == kBlank) ++i;
            // k <= i / 2 and i + 16 <= n: the eight octets fit in n / 2.
            const size_t run = i;
            while (n - i >= 16 && sixteenDigits(text + i, o + k)) {
                i += 16;
                k += 8;
            }
            // A run's last 2..14 digits: the sixteen digits ending the text,
            // their first octets the run's last ones again (same digit pairs).
            const size_t r = n - i, back = (16 - r) / 2;
            if (r > 0 && r < 16 && r % 2 == 0 && i - run >= 16 - r && sixteenDigits(text + n - 16, o + k - back)) {
                i = n;
                k += r / 2;
                break;
            }
            while (n - i >= 2) {
                int a = hexValue(text[i]), b = hexValue(text[i + 1]);
                if ((a | b) < 0) break;
                o[k++] = uint8_t(a << 4 | b);
                i += 2;
            }
            if (i == n) break;
        }
        const char c = text[i];
        if (hi < 0 && c == '0' && n - i >= 2 && (text[i + 1] | 0x20) == 'x' && (i == 0 || separator(text[i - 1]))) {
            // 0xH or 0xHH... : one digit is one octet, an even run its octets.
            size_t j = i + 2, d = 0;
            while (j + d < n && hexValue(text[j + d]) >= 0) ++d;
            if (d == 0) why = "no hex digits after 0x";
            else if (d == 1) o[k++] = uint8_t(hexValue(text[j]));
            else if (d % 2) why = "odd number of hex digits";
            else
                for (size_t m = 0; m < d; m += 2) o[k++] = uint8_t(hexValue(text[j + m]) << 4 | hexValue(text[j + m + 1]));
            i = j + d;
            continue;
        }
        int v = hexValue(c);
        ++i;
        if (v == kBlank) continue;
        if (v == kColon) {
            if (hi >= 0) why = "':' inside an octet";
            continue;
        }
        if (v < 0) why = "not a hex digit";
        else if (hi < 0) hi = v;
        else {
            o[k++] = uint8_t(hi << 4 | v);
            hi = -1;
        }
    }
    if (!why && hi >= 0) why = "odd number of hex digits";
    if (!why) out.commit(k);
    return why;
}

}  // namespace cli
