// Call-control element printers (TS 24.008 10.5.4): internal forms the
// driver's catalogue points at, and the pieces the module's sources share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nasFuncCommon.h"
#include "nasPrint.h"

namespace nas {

// Indent of every call-control field line (nine blanks).
inline constexpr char indentCc_c[20] = "         ";

// 10.5.4.5 .. 10.5.4.21c: bearer, parties and subaddresses.
int printBearerCapability(const Ie &e);
int printCalledPartyNumber(const Ie &e);
int printCalledPartySubaddress(const Ie &e);
int printCallingPartyNumber(const Ie &e);
int printCallingPartySubaddress(const Ie &e);
int printConnectedNumber(const Ie &e);
int printConnectedSubaddress(const Ie &e);
int printRedirectingPartyNumber(const Ie &e);
int printRedirectingPartySubaddress(const Ie &e);

// 10.5.4.11, .16, .18, .21: the Q.931-coded elements.
int printCause(const Ie &e);
// Text of a cause value (octet 4, bits 7-1), as printCause prints it.
const char *ccCauseText(unsigned value);
int printLowLayerCompatibility(const Ie &e);
int printHighLayerCompatibility(const Ie &e);
int printProgressIndicator(const Ie &e);

// The other call-control elements.
int printCallState(const Ie &e);
int printAuxiliaryStates(const Ie &e);
int printCCCapabilities(const Ie &e);
int printCongestionLevel(const Ie &e);
int printNotificationIndicator(const Ie &e);
int printRepeatIndicator(const Ie &e);
int printRecallType(const Ie &e);
int printSignal(const Ie &e);
int printSSVersionIndicator(const Ie &e);
int printUserUser(const Ie &e);
int printStreamIdentifier(const Ie &e);
int printSupportedCodecs(const Ie &e);
int printKeypadFacility(const Ie &e);
int printContainer(const Ie &e);
int printFacilitySimple(const Ie &e);
int printFacilityNoAlignment(const Ie &e);
int printFacilityAdvanced(const Ie &e);

// TS 24.080 component printer of the supplementary-service module:
// e.p = the component's first octet, e.end = the end of the facility element.
int printSupplementaryService(const Ie &e);

namespace cc {

// The value octets of an LV element (octet 3 onwards), bounded by both the
// length octet and the view's end, read front to back.
struct Walk {
    const uint8_t *q;
    const uint8_t *end;
    explicit Walk(const Ie &e);
    bool more() const { return q < end; }
    size_t left() const { return size_t(end - q); }
    uint8_t next() { return *q++; }  // only after more()
};

// "%s%-47s" with the module indent, then a meaning text ending the line.
inline void field(const char *label, const char *text) {
    label47(indentCc_c, label);
    line(text);
}
// A meaning text from a dense table indexed by the code.
template <size_t N>
inline void field(const char *label, const char *const (&t)[N], unsigned code) {
    field(label, code < N ? t[code] : "Reserved");
}
// The label only; the caller prints the value.
inline void fieldLabel(const char *label) { label47(indentCc_c, label); }
// Hex run: the label, every octet of [q, end) as "%02x", one line end.
inline void hexRun(const char *label, const uint8_t *q, const uint8_t *end) {
    printHexOctets(indentCc_c, label, q, size_t(end - q), false);
}

// Texts shared by several printers of the module.
extern const char *const codingStandardText[4];  // Q.931 coding standard (2 bits)
extern const char *const parityText[8];          // bits 3-1, bearer capability and LLC
const char *locationText(unsigned code);         // Q.931 location, bits 4-1

// Party numbers (10.5.4.7, .9, .13, .21b): type of number, numbering plan,
// presentation and screening tables, and the BCD digit line.
void printTypeAndPlan(uint8_t octet3);
void printPresentation(uint8_t octet3a);
void printScreening(uint8_t octet3a);
// "Digits" line over the BCD octets [q, end): low digit always, high digit
// unless it is the 0xF end mark; a line end even when there are no digits.
void printBcdDigits(const uint8_t *q, const uint8_t *end);

}  // namespace cc
}  // namespace nas
