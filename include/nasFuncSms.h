/* Short message service printers: CP-DATA user data and CP-Cause
 * (TS 24.011 8.1), the RP messages (TS 24.011 7.3, 8.2) and the TPDU they
 * carry (TS 23.040, data coding of TS 23.038). Output goes to standard output
 * (the NAS sink). direction: 1 = mobile to network, 0 = network to mobile.
 * These pointer-only forms trust the lengths inside the octets they are
 * given; printRpdu and printTpdu, which have no length of their own, read at
 * most 255 octets from p. */
#ifndef RANAP_NASFUNCSMS_H
#define RANAP_NASFUNCSMS_H

#include "nas.h"

#ifdef __cplusplus
extern "C" {
#endif

int printCpData(unsigned char *p, int direction);           /* p at L; returns L+1 */
int printCpError(unsigned char *p);                         /* returns 1 */
int printRpdu(unsigned char *p, int direction);             /* returns the RP octets covered */
int printRpCause(unsigned char *p, int direction);          /* p at Lc; returns Lc */
int printTpdu(unsigned char *p, int direction, int rpType); /* returns the TPDU octets covered */
int printAddress(unsigned char *p);                         /* returns 2 + ceil(digits / 2) */
int printServiceCentreTimestamp(unsigned char *p);          /* returns 7 */
int printDischargeTime(unsigned char *p);                   /* returns 7 */
int printUserData(unsigned char *p, unsigned char dcs);     /* p at UDL; octets covered */
int printCommandData(unsigned char *p, int count);          /* returns count */

/* Value printers: print a meaning text; the result is that of the last
 * output call. */
int printDataCodingScheme(unsigned char dcs);
int printStatus(unsigned char status);
int printFailureCause(unsigned char cause);
int printMessageTypeInd(int mti, int direction);
int printCommandType(unsigned char type);
int printMoreMessages(int flag);
int printReplyPath(int flag);
int printUserDataHeaderInd(int flag);
int printStatusReportIndication(int flag);
int printRejectDuplicates(int flag);
int printStatusReportRequest(int flag);
int printStatusReportQualifier(int flag);
int printValidityPeriodFormat(int format);

#ifdef __cplusplus
}
#endif

#endif
