/* Supplementary-service facility printers (TS 24.080 components, codes of
 * TS 29.002) and the BER tag-length-value splitter they use. C linkage. */
#ifndef RANAP_NAS_FUNC_SS_H
#define RANAP_NAS_FUNC_SS_H

#include <stdint.h>

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One BER element of a flat list: a constructed element (value null) is
 * followed directly by the elements of its contents. One-octet identifiers
 * and one-octet lengths only. */
typedef struct Tlv {
    uint8_t tagClass;    /* identifier bits 8-7: 0 universal .. 3 private */
    uint8_t constructed; /* identifier bit 6 */
    uint8_t tag;         /* identifier bits 5-1 */
    uint8_t length;      /* the length octet as read */
    unsigned char *value; /* primitive: its content octets; constructed: null */
    struct Tlv *next;
} Tlv;

/* Splits count octets into a new list (null when nothing fits). An element
 * that would run past the input ends the list; release it with freeTlv. */
Tlv *decodeTlv(unsigned char *p, int count);
/* Prints the list as a Type/Length/Value table. */
void dumpTlv(Tlv *list);
/* Releases every record and value copy of a list; null is a no-op. */
void freeTlv(Tlv *list);

/* One facility component (Invoke, Return Result, Return Error, Reject) at p,
 * bounded by its own length octet; returns that length octet. */
uint8_t printSupplementaryService(unsigned char *p);

/* Meaning texts of TS 29.002 codes, ending the line (the label is the caller's). */
int printSsCode(signed char code);
int printBearerService(uint8_t code);
int printTeleService(uint8_t code);

/* Element-list printers: basic service group (returns null), name set
 * (returns the element after the name string), USSD data coding scheme
 * followed by the string (returns the element after the string). */
Tlv *printBasicServiceGroup(Tlv *e);
Tlv *printName(Tlv *e);
Tlv *printUssd(Tlv *d);

#ifdef __cplusplus
}
#endif

#endif
