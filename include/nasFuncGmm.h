/* GPRS mobility-management NAS element printers (TS 24.008 10.5.5): plain C
 * interface. p points as the NAS driver's calling convention says (length
 * octet of an LV element, first value octet of a fixed-length one, the octet
 * holding a half-octet value); the element's own length octet is trusted.
 * half: 0 = bits 1-4, non-zero = bits 5-8. direction: non-zero = mobile to network.
 * Result: octets covered from p (L+1 or the fixed size); half-octet printers 1. */
#ifndef RANAP_NAS_FUNC_GMM_H
#define RANAP_NAS_FUNC_GMM_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

int printAttachResult(unsigned char *p, int half);
int printAttachType(unsigned char *p, int half);
int printCipheringAlgorithm(unsigned char *p, int half);
int printTmsiStatus(unsigned char *p);
int printDetachType(unsigned char *p, int half, int direction);
int printDRXParameter(unsigned char *p);
int printForceToStandby(unsigned char *p, int half);
int printPTMSISignature(unsigned char *p);
int printPTMSISignature2(unsigned char *p);
int printImeisvRequest(unsigned char *p, int half);
int printReceiveNPDUNumberList(unsigned char *p);
int printMSNetworkCapability(unsigned char *p);
int printMSRadioAccessCapability(unsigned char *p);
int printGMMCause(unsigned char *p);
int printRoutingAreaId(unsigned char *p);
int printUpdateResult(unsigned char *p, int half);
int printUpdateType(unsigned char *p, int half);
int printAandCReferenceNumber(unsigned char *p, int half);
int printServiceType(unsigned char *p, int half);

#ifdef __cplusplus
}
#endif

#endif
