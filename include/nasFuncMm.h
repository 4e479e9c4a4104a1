/* Mobility-management NAS element printers (TS 24.008 10.5.3): plain C
 * interface. p points as the NAS driver's calling convention says (length
 * octet of an LV element, first value octet of a fixed-length one, the octet
 * holding a half-octet value); the element's own length octet is trusted.
 * half: 0 = bits 1-4, non-zero = bits 5-8.
 * Result: octets covered from p (L+1 or the fixed size); half-octet printers 1. */
#ifndef RANAP_NAS_FUNC_MM_H
#define RANAP_NAS_FUNC_MM_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

int printAuthenticationRAND(unsigned char *p);
int printAuthenticationAUTN(unsigned char *p);
int printAuthenticationResponse(unsigned char *p);
int printAuthenticationResponseExt(unsigned char *p);
int printAuthenticationFailure(unsigned char *p);
int printCMServiceType(unsigned char *p);
int printIdentityType(unsigned char *p, int half);
int printLocationUpdateType(unsigned char *p, int half);
int printNetworkName(unsigned char *p);
int printRejectCause(unsigned char *p);
int printTimeZone(unsigned char *p);
int printTimeZoneAndTime(unsigned char *p);
int printLSAIdentifier(unsigned char *p);
int printDaylightSavingTime(unsigned char *p);

#ifdef __cplusplus
}
#endif

#endif
