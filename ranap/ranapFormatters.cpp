// BIT STRING display-text formatters: hexadecimal, decimal, and a transport
// layer address (TS 25.413 9.2.2.1) shown as IPv4 dotted form when it holds
// an IPv4-embedded NSAP ("530000" prefix), hexadecimal otherwise.
#include <cstdint>
#include <cstdio>

#include "env.h"
#include "ranapdecoder.h"

namespace {

constexpr int kMaxDigits = 60;  // 240 bits

void out(Asn1Env *world, const char *fmt, unsigned long v) {
    if (world) asn1::print(*world, fmt, v);
    else printf(fmt, v);
}

// Hexadecimal digits of the binary digits of `display`, least significant
// first; returns their count (at most kMaxDigits; further digits are not taken).
int hexDigits(const char *display, char digits[kMaxDigits]) {
    static const char kHex[] = "0123456789ABCDEF";
    const char *end = display;
    while (*end) ++end;
    int n = 0, weight = 0, acc = 0;
    for (const char *p = end; p > display && n < kMaxDigits;) {
        char c = *--p;
        if (c != '0' && c != '1') continue;
        if (c == '1') acc |= 1 << weight;
        if (++weight == 4) {
            digits[n++] = kHex[acc];
            weight = acc = 0;
        }
    }
    if (weight && n < kMaxDigits) digits[n++] = kHex[acc];
    return n;
}

int hexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

}  // namespace

extern "C" void PrintBitAsHex(Asn1Env *world, char *display) {
    char d[kMaxDigits];
    int n = display ? hexDigits(display, d) : 0;
    for (int i = n - 1; i >= 0; --i) out(world, "%c", (unsigned char)d[i]);
}

extern "C" void PrintBitAsDecimal(Asn1Env *world, char *display) {
    uint32_t sum = 0;
    if (display) {
        const char *end = display;
        while (*end) ++end;
        int weight = 0;
        for (const char *p = end; p > display;) {
            char c = *--p;
            if (c != '0' && c != '1') continue;
            if (c == '1' && weight < 32) sum |= uint32_t(1) << weight;
            ++weight;
        }
    }
    out(world, "%lu", (unsigned long)sum);
}

extern "C" void PrintTransportLayerAddress(Asn1Env *world, char *display) {
    char d[kMaxDigits];
    int n = display ? hexDigits(display, d) : 0;
    // d[n-1] is the most significant digit.
    static const char kPrefix[] = "530000";
    bool nsap = n >= 14;
    for (int i = 0; nsap && i < 6; ++i) nsap = d[n - 1 - i] == kPrefix[i];
    if (nsap) {
        int o[4];
        for (int k = 0; k < 4; ++k) o[k] = hexValue(d[n - 7 - 2 * k]) * 16 + hexValue(d[n - 8 - 2 * k]);
        char text[16];
        snprintf(text, sizeof text, "%d.%d.%d.%d", o[0], o[1], o[2], o[3]);
        if (world) asn1::print(*world, "%s", text);
        else printf("%s", text);
        return;
    }
    int low = 0;
    while (low < n && d[low] == '0') ++low;
    for (int i = n - 1; i >= low; --i) out(world, "%c", (unsigned char)d[i]);
}
