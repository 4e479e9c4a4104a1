#include "nasPrint.h"

#include <cstdarg>
#include <cstring>

namespace nas {

static FILE *g_out = nullptr;

FILE *out() { return g_out ? g_out : stdout; }
void setOut(FILE *f) { g_out = f; }

void label(const char *indent, int width, const char *text) {
    fprintf(out(), "%s%-*s", indent, width, text);
}

void line(const char *text) {
    FILE *f = out();
    fputs(text, f);
    fputc('\n', f);
}

void heading(const char *indent, const char *text) { fprintf(out(), "%s%s\n", indent, text); }

int printf_(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vfprintf(out(), fmt, ap);
    va_end(ap);
    return n;
}

DeepIndent::DeepIndent(const char *indent) {
    size_t n = strnlen(indent, sizeof s - 4);
    memcpy(s, indent, n);
    memcpy(s + n, "   ", 4);
}

const char *lookup(const CodeText *t, size_t n, int code, const char *fallback) {
    for (size_t i = 0; i < n; ++i)
        if (t[i].code == code) return t[i].text;
    return fallback;
}

uint32_t Bits::take(unsigned n) {
    uint32_t v = 0;
    for (unsigned i = 0; i < n; ++i) {
        v <<= 1;
        if (pos_ < nbits_) {
            v |= (p_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u;
            ++pos_;
        } else {
            overrun_ = true;
        }
    }
    return v;
}

uint32_t Bits::peekAt(size_t bit, unsigned n) const {
    uint32_t v = 0;
    for (unsigned i = 0; i < n; ++i, ++bit) {
        v <<= 1;
        if (bit < nbits_) v |= (p_[bit >> 3] >> (7 - (bit & 7))) & 1u;
    }
    return v;
}

size_t unpack7(const uint8_t *in, size_t nOctets, size_t nChars, char *out) {
    size_t max = nOctets * 8 / 7;
    if (nChars > max) nChars = max;
    for (size_t k = 0; k < nChars; ++k) {
        size_t bit = 7 * k;
        unsigned v = in[bit >> 3] >> (bit & 7);
        if ((bit & 7) > 1 && (bit >> 3) + 1 < nOctets) v |= unsigned(in[(bit >> 3) + 1]) << (8 - (bit & 7));
        out[k] = char(v & 0x7f);
    }
    out[nChars] = '\0';
    return nChars;
}

}  // namespace nas
