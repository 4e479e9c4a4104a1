// Common element printers (TS 24.008 10.5.1 and the GPRS elements shared by
// MM, GMM and SM: 10.5.7): internal forms on the bounded element view, and the
// helpers other printer modules share (MCC/MNC lines, octet-string lines).
#pragma once

#include <cstddef>
#include <cstdint>

#include "nasFormat.h"
#include "nasPrint.h"

namespace nas {

int printCellIdentity(const Ie &e);
int printCipheringKey(const Ie &e);  // half, dir
int printLocationAreaId(const Ie &e);
int printMobileIdentity(const Ie &e);
int printMobileStationClassmark1(const Ie &e);
int printMobileStationClassmark2(const Ie &e);
int printMobileStationClassmark3(const Ie &e);
int printCallReference(const Ie &e);
int printGroupCipherKeyNumber(const Ie &e);  // half
int printPdAndSapi(const Ie &e);
int printPriorityLevel(const Ie &e);  // half
int printPlmnList(const Ie &e);
int printPdpContextStatus(const Ie &e);
int printRadioPriority(const Ie &e);  // half
int printGPRSTimer(const Ie &e);
int printGPRSTimer2(const Ie &e);

// Shared pieces.
// "MCC Digits" / "MNC Digits" lines of TS 24.008 10.5.1.3 from the three
// octets at e.p[off]; octets outside the view read as 0.
void printMccMnc(const Ie &e, size_t off, const char *indent);
// One octet-string line: indent, label in 47 columns, then the n octets at p
// as two hex digits each ("0x" first when prefix0x), and a line end.
void printHexOctets(const char *indent, const char *label, const uint8_t *p, size_t n, bool prefix0x);
// Two-way meaning line: indent, label in `width` columns, then t1 or t0.
inline void flagLine(const char *indent, int width, const char *text, bool f, const char *t0, const char *t1) {
    label(indent, width, text);
    // Two calls, not one on a choice: each text's length is then known
    // where the texts are constants.
    if (f) line(t1);
    else line(t0);
}
inline const char *supportedText(bool f) { return f ? "Supported" : "Not Supported"; }
inline const char *cipherText(bool f) {
    return f ? "Encryption Algorithm Available" : "Encryption Algorithm Not Available";
}
// An optional CSN.1 group {0 | 1 <n bits>} at the read position lies wholly
// inside the element (its flag, and its n bits when the flag is 1).
inline bool optionalFits(const Bits &b, unsigned n) {
    return b.has(1) && (b.peekAt(b.pos(), 1) == 0 || b.has(1 + n));
}
// Optional hex field: label, then "Not Present" or the n-bit value as "0x%02x".
// False (nothing printed, nothing taken) when the group does not fit.
inline bool optionalHex(Bits &b, const char *indent, int width, const char *text, unsigned n) {
    if (!optionalFits(b, n)) return false;
    label(indent, width, text);
    if (b.flag())
        print<"0x%02x\n">(b.take(n));
    else
        line("Not Present");
    return true;
}

}  // namespace nas
