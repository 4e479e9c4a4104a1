/* RANAP front end: build banner and NAS octet listing. */
#ifndef RANAP_VERSION_H
#define RANAP_VERSION_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Prints the build banner: date, time, compiler, RANAP ASN.1 source and
 * ASN.1 compiler labels. */
void versionRANAP(void);
/* Lists the octets of a NAS-PDU in hex after a header line; a null record
 * prints the header line only. */
void print_nas(NAS_PDU *pdu);

#ifdef __cplusplus
}
#endif

#endif
