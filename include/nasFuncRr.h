/* Radio-resource element printers (TS 44.018 clause 10.5.2), with the
 * frequency lists. Each prints the element's fields on standard output and
 * returns the octets it covers counted from p: the fixed size for V
 * elements, L+1 for elements whose p is the length octet. Printers of a
 * half octet return 0 (the caller steps the octet). */
#ifndef RANAP_NASFUNCRR_H
#define RANAP_NASFUNCRR_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

int printCellDescription(unsigned char *p);              /* 2 octets */
int printCellOptionsBcch(unsigned char *p);              /* 1 octet */
int printCellOptionsSacch(unsigned char *p);             /* 1 octet */
int printCellSelectionParameters(unsigned char *p);      /* 2 octets */
int printMacModeAndChannelCodingReq(unsigned char *p);   /* bits 4-1 of *p */
int printChannelDescription(unsigned char *p);           /* 3 octets */
int printChannelDescription2(unsigned char *p);          /* 3 octets */
int printChannelMode(unsigned char *p);                  /* 1 octet */
int printUtranClassmark(unsigned char *p);               /* p at the length octet */
int printClassmarkEnquiryMask(unsigned char *p);         /* p at the length octet */
int printCipheringMode(unsigned char *p);                /* bits 4-1 of *p */
int printCipherResponse(unsigned char *p);               /* bits 8-5 of *p */
int printControlChannelDescription(unsigned char *p);    /* 3 octets */
int printHandoverReference(unsigned char *p);            /* 1 octet */
int printMultislotAllocation(unsigned char *p);          /* p at the length octet */
int printNccPermitted(unsigned char *p);                 /* 1 octet */
int printPowerCommand(unsigned char *p);                 /* 1 octet */
int printPowerCommandAndAccessType(unsigned char *p);    /* 1 octet */
int printRachControlParameter(unsigned char *p);         /* 3 octets */
int printRrCause(unsigned char *p);                      /* 1 octet */
int printTemporaryLogicalLinkIdentity(unsigned char *p); /* 4 octets */
int printSuspensionCause(unsigned char *p);              /* 1 octet */
int printIsToUtranHoCommand(unsigned char *p);           /* p at the length octet */

/* Frequency lists: 16 value octets, no length octet. */
int printCellChannelDescription(unsigned char *p);
int printNeighbourCellDescription(unsigned char *p);
int printNeighbourCellDescription2(unsigned char *p);
/* p at the length octet. */
int printBaRange(unsigned char *p);
int printBaListPref(unsigned char *p);
int printUtranFrequencyList(unsigned char *p);

/* System information rest octets: not decoded; print nothing and return
 * the element's nominal size. */
int printSysInfo1RestOctets(void);
int printSysInfo2BisRestOctets(void);
int printSysInfo2TerRestOctets(void);
int printSysInfo2QaterRestOctets(void);
int printSysInfo3RestOctets(void);
int printSysInfo6RestOctets(void);
int printSysInfo7RestOctets(void);
int printSysInfo8RestOctets(void);
int printSysInfo9RestOctets(void);
int printSysInfo13RestOctets(void);
int printSysInfo16RestOctets(void);
int printSysInfo17RestOctets(void);
int printSysInfo18RestOctets(void);
int printSysInfo19RestOctets(void);
int printSysInfo20RestOctets(void);

#ifdef __cplusplus
}
#endif

#endif
