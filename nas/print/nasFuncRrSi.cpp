// System information rest octets (TS 44.018 10.5.2.32 to 10.5.2.37 and
// their Rel-99 siblings): not decoded. Each is the last element of its
// message; it prints nothing and returns the element's nominal size, which
// the driver does not use.
#include "nasFuncRr.h"

#include "../../include/nasFuncRr.h"  // the exported C forms (same file name)

#define RR_SI_REST_OCTETS(NAME, SIZE)                   \
    namespace nas {                                     \
    int NAME(const Ie &) { return SIZE; }               \
    }                                                   \
    extern "C" int NAME(void) { return SIZE; }

RR_SI_REST_OCTETS(printSysInfo1RestOctets, 1)
RR_SI_REST_OCTETS(printSysInfo2BisRestOctets, 1)
RR_SI_REST_OCTETS(printSysInfo2TerRestOctets, 4)
RR_SI_REST_OCTETS(printSysInfo2QaterRestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo3RestOctets, 4)
RR_SI_REST_OCTETS(printSysInfo6RestOctets, 7)
RR_SI_REST_OCTETS(printSysInfo7RestOctets, 7)
RR_SI_REST_OCTETS(printSysInfo8RestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo9RestOctets, 17)
RR_SI_REST_OCTETS(printSysInfo13RestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo16RestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo17RestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo18RestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo19RestOctets, 20)
RR_SI_REST_OCTETS(printSysInfo20RestOctets, 20)
