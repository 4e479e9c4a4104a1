/* Common NAS element printers (TS 24.008 10.5.1, 10.5.7): plain C interface.
 * p points as the NAS driver's calling convention says (length octet of an
 * LV element, first value octet of a fixed-length one, the octet holding a
 * half-octet value); the element's own length octet is trusted.
 * half: 0 = bits 1-4, non-zero = bits 5-8. direction: non-zero = mobile to network.
 * Result: octets covered from p (L+1 or the fixed size); half-octet printers 1. */
#ifndef RANAP_NAS_FUNC_COMMON_H
#define RANAP_NAS_FUNC_COMMON_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

int printCellIdentity(unsigned char *p);
int printCipheringKey(unsigned char *p, int half, int direction);
int printLocationAreaId(unsigned char *p);
int printMobileIdentity(unsigned char *p);
int printMobileStationClassmark1(unsigned char *p);
int printMobileStationClassmark2(unsigned char *p);
int printMobileStationClassmark3(unsigned char *p);
int printCallReference(unsigned char *p);
int printGroupCipherKeyNumber(unsigned char *p, int half);
int printPdAndSapi(unsigned char *p);
int printPriorityLevel(unsigned char *p, int half);
int printPlmnList(unsigned char *p);
int printPdpContextStatus(unsigned char *p);
int printRadioPriority(unsigned char *p, int half);
int printGPRSTimer(unsigned char *p);
int printGPRSTimer2(unsigned char *p);

#ifdef __cplusplus
}
#endif

#endif
