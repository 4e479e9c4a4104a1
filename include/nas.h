/* NAS decoder: plain C interface (TS 24.007/24.008/24.011/24.080/44.018). */
#ifndef RANAP_NAS_H
#define RANAP_NAS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A counted octet string: the content of a RANAP NAS-PDU. */
typedef struct NAS_PDU {
    uint32_t length;
    unsigned char *value;
} NAS_PDU;

/* Prints a field-by-field breakdown of one NAS message on standard output.
 * direction: 1 = mobile to network, anything else network to mobile.
 * mode: 0 = whole message, 1 = list of call-control optional elements.
 * Result: 0 decoded, 1 length/contents mismatch, 2 unknown message type,
 * 3 protocol discriminator not decoded. */
int nasDecode(NAS_PDU *pdu, uint32_t direction, uint32_t mode);

/* Optional-element identifier class: 1 full octet, 0 half octet. */
int getIeIdentifier(unsigned char *octet, uint8_t discriminator, uint8_t *value);
/* 1 when the minimum length of (discriminator, value) fits in remaining. */
int checkMessageIntegrity(uint8_t value, uint8_t discriminator, int32_t remaining);

#ifdef __cplusplus
}
#endif

#endif
