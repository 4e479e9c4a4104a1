/* Session management element printers (TS 24.008 10.5.6), quality of service
 * and traffic flow template. Each prints the element's fields on standard
 * output (the NAS sink) and returns the octets covered from p: L+1 for
 * elements with a length octet (p at it), 1 for one-octet values. The
 * half-octet printers take half = 0 for bits 1-4, non-zero for bits 5-8.
 * direction: 1 = mobile to network, 0 = network to mobile. */
#ifndef RANAP_NASFUNCGSM_H
#define RANAP_NASFUNCGSM_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

int printAccessPointName(unsigned char *p);
int printNsapId(unsigned char *p);
int printProtocolConfigurationOptions(unsigned char *p);
int printPdpAddress(unsigned char *p);
int printGSMCause(unsigned char *p);
int printLinkedTi(unsigned char *p);
int printAaDeactivationCause(unsigned char *p, int half);
int printLlcSapId(unsigned char *p);
int printTearDownIndicator(unsigned char *p, int half);
int printPacketFlowIdentifier(unsigned char *p);
int printQualityOfService(unsigned char *p, int direction);
int printTrafficFlowTemplate(unsigned char *p);

#ifdef __cplusplus
}
#endif

#endif
