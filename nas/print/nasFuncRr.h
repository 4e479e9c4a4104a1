// Radio-resource element printers (TS 44.018 clause 10.5.2): bounded
// internal forms the NAS driver's catalogue points at. The exported C forms
// live in include/nasFuncRr.h.
#pragma once

#include "nasPrint.h"

namespace nas {

extern const char indentRr_c[20];  // nine blanks

// Fixed-length and LV elements (nasFuncRr.cpp).
int printCellDescription(const Ie &e);              // 10.5.2.2, 2 octets
int printCellOptionsBcch(const Ie &e);              // 10.5.2.3, 1 octet
int printCellOptionsSacch(const Ie &e);             // 10.5.2.3a, 1 octet
int printCellSelectionParameters(const Ie &e);      // 10.5.2.4, 2 octets
int printMacModeAndChannelCodingReq(const Ie &e);   // 10.5.2.4b, bits 4-1
int printChannelDescription(const Ie &e);           // 10.5.2.5, 3 octets
int printChannelDescription2(const Ie &e);          // 10.5.2.5a, 3 octets
int printChannelMode(const Ie &e);                  // 10.5.2.6, 1 octet
int printUtranClassmark(const Ie &e);               // 10.5.2.7a, LV
int printClassmarkEnquiryMask(const Ie &e);         // 10.5.2.7c, LV
int printCipheringMode(const Ie &e);                // 10.5.2.9, bits 4-1
int printCipherResponse(const Ie &e);               // 10.5.2.10, bits 8-5
int printControlChannelDescription(const Ie &e);    // 10.5.2.11, 3 octets
int printHandoverReference(const Ie &e);            // 10.5.2.15, 1 octet
int printMultislotAllocation(const Ie &e);          // 10.5.2.21b, LV
int printNccPermitted(const Ie &e);                 // 10.5.2.27, 1 octet
int printPowerCommand(const Ie &e);                 // 10.5.2.28, 1 octet
int printPowerCommandAndAccessType(const Ie &e);    // 10.5.2.28a, 1 octet
int printRachControlParameter(const Ie &e);         // 10.5.2.29, 3 octets
int printRrCause(const Ie &e);                      // 10.5.2.31, 1 octet
int printTemporaryLogicalLinkIdentity(const Ie &e); // 10.5.2.41a, 4 octets
int printSuspensionCause(const Ie &e);              // 10.5.2.47, 1 octet
int printIsToUtranHoCommand(const Ie &e);           // 10.5.2.51, LV

// Frequency lists (nasFuncRrFreq.cpp).
int printCellChannelDescription(const Ie &e);       // 10.5.2.1b, 16 octets
int printNeighbourCellDescription(const Ie &e);     // 10.5.2.22, 16 octets
int printNeighbourCellDescription2(const Ie &e);    // 10.5.2.22a, 16 octets
int printBaRange(const Ie &e);                      // 10.5.2.1a, LV
int printBaListPref(const Ie &e);                   // 10.5.2.1c, LV
int printUtranFrequencyList(const Ie &e);           // 10.5.2.1d, LV

// System information rest octets (nasFuncRrSi.cpp): not decoded; each
// prints nothing and returns the element's nominal size.
int printSysInfo1RestOctets(const Ie &e);
int printSysInfo2BisRestOctets(const Ie &e);
int printSysInfo2TerRestOctets(const Ie &e);
int printSysInfo2QaterRestOctets(const Ie &e);
int printSysInfo3RestOctets(const Ie &e);
int printSysInfo6RestOctets(const Ie &e);
int printSysInfo7RestOctets(const Ie &e);
int printSysInfo8RestOctets(const Ie &e);
int printSysInfo9RestOctets(const Ie &e);
int printSysInfo13RestOctets(const Ie &e);
int printSysInfo16RestOctets(const Ie &e);
int printSysInfo17RestOctets(const Ie &e);
int printSysInfo18RestOctets(const Ie &e);
int printSysInfo19RestOctets(const Ie &e);
int printSysInfo20RestOctets(const Ie &e);

}  // namespace nas
