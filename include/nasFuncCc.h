/* Call-control element printers (TS 24.008 10.5.4), plain C interface.
 * Each takes a pointer into a NAS message (the length octet of an element
 * that has one, otherwise its value octet; the identifier octet for the
 * repeat indicator), prints the element's fields on standard output and
 * returns the octets it covered from the pointer. The pointer-only forms
 * trust the element's own length octet. */
#ifndef RANAP_NAS_FUNC_CC_H
#define RANAP_NAS_FUNC_CC_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

/* direction: 1 = mobile to network, 0 = network to mobile. */
int printBearerCapability(unsigned char *p, int direction);
int printCalledPartyNumber(unsigned char *p);
int printCalledPartySubaddress(unsigned char *p);
int printCallingPartyNumber(unsigned char *p);
int printCallingPartySubaddress(unsigned char *p);
int printConnectedNumber(unsigned char *p);
int printConnectedSubaddress(unsigned char *p);
int printRedirectingPartyNumber(unsigned char *p);
int printRedirectingPartySubaddress(unsigned char *p);

int printCause(unsigned char *p);
int printLowLayerCompatibility(unsigned char *p);
int printHighLayerCompatibility(unsigned char *p);
int printProgressIndicator(unsigned char *p);

int printCallState(unsigned char *p);
int printAuxiliaryStates(unsigned char *p);
int printCCCapabilities(unsigned char *p);
/* half: 0 = bits 4-1, non-zero = bits 8-5. */
int printCongestionLevel(unsigned char *p, int half);
int printNotificationIndicator(unsigned char *p);
int printRepeatIndicator(unsigned char *p);
int printRecallType(unsigned char *p);
int printSignal(unsigned char *p);
int printSSVersionIndicator(unsigned char *p);
int printUserUser(unsigned char *p);
int printStreamIdentifier(unsigned char *p);
int printSupportedCodecs(unsigned char *p);
int printKeypadFacility(unsigned char *p);
int printContainer(unsigned char *p);
int printFacilitySimple(unsigned char *p);
int printFacilityNoAlignment(unsigned char *p);
int printFacilityAdvanced(unsigned char *p);

#ifdef __cplusplus
}
#endif

#endif
