// GPRS mobility-management element printers, TS 24.008 10.5.5: attach and
// update types and results, ciphering algorithm, TMSI status, detach type,
// DRX parameter, force to standby, P-TMSI signatures, IMEISV request, receive
// N-PDU number list, MS network capability, MS radio access capability, GMM
// cause, routing area identification, A&C reference number, service type.
#include "nasFuncGmm.h"

#include <cstdio>

#include "../../include/nasFuncGmm.h"  // exported forms
#include "nasFuncCommon.h"
#include "nasFormat.h"

namespace nas {
namespace {

const char indentGmm_c[20] = "         ";

// Index is bit 4 of the half octet. The attach type and update type printers share the two texts.
const char *const kFollowOn[2] = {"No Follow-On Reqest Pending", "Follow-On Reqest Pending"};

// TS 24.008 10.5.5.14 (48 to 63: retry upon entry into a new cell).
const CodeText kGmmCause[] = {
    {2, "IMSI Unknown In HLR"},
    {3, "Illegal MS"},
    {4, "IMSI Unknown In VLR"},
    {5, "IMEI Not Accepted"},
    {6, "Illegal ME"},
    {7, "GPRS Services Not Allowed"},
    {8, "GPRS And non-GPRS Services Not Allowed"},
    {9, "MS Identity Cannot Be Derived"},
    {10, "Implicitly Detached"},
    {11, "PLMN Not Allowed"},
    {12, "Location Area Not Allowed"},
    {13, "Roaming Not Allowed In This Location Area"},
    {15, "No Suitable Cells In Location Area"},
    {16, "MSC Temporarily Not Reachable"},
    {17, "Network Failure"},
    {20, "PS MAC Failure"},
    {21, "PS Synch Failure"},
    {22, "Congestion"},
    {23, "GSM Authentication Unacceptable"},
    {32, "Service Option Not Supported"},
    {33, "Requested Service Option Not Subscribed"},
    {34, "Service Option Temporarily Out Of Order"},
    {38, "Call Cannot Be Identified"},
    {95, "Semantically Incorrect Message"},
    {96, "Invalid Mandatory Information"},
    {97, "Message Type Non-Existent Or Not Implemented"},
    {98, "Message Type Not Compatible With Protocol State"},
    {99, "IE Non-Existent Or Not Implemented"},
    {100, "Conditional IE Error"},
    {101, "Message Not Compatible With Protocol State"},
    {111, "Protocol Error, Unspecified"},
};

// Split PG cycle codes 65 to 98, TS 24.008 table 10.5.139.
const char *const kSplitPgCycle[34] = {"71",  "72",  "74",  "75",  "77",  "79",  "80",  "83",  "86",
                                       "88",  "90",  "92",  "96",  "101", "103", "107", "112", "116",
                                       "118", "128", "141", "144", "150", "160", "171", "176", "192",
                                       "214", "224", "235", "256", "288", "320", "352"};

// Indexed by a raw 4-bit type, so all 16 entries are needed. Type 15 at the start of a structure
// selects a different layout and does not reach this table; inside the additional technologies
// list it prints as "Unknown".
const char *const kAccessTechnology[16] = {"GSM P",   "GSM E",   "GSM R",   "GSM 1800", "GSM 1900", "GSM 450",
                                           "GSM 480", "GSM 850", "Unknown", "Unknown",  "Unknown",  "Unknown",
                                           "Unknown", "Unknown", "Unknown", "Unknown"};

// Printed when the flag of the A5 or multislot group is 0: the values of an earlier structure
// apply. The earlier values themselves are not kept or repeated.
const char kSameValues[] = "Same Values As Preceeding Access Capabilities";

}  // namespace

// TS 24.008 10.5.5.1.
int printAttachResult(const Ie &e) {
    // Codes 1 and 3 have a meaning; 0 and 2 print as reserved.
    const unsigned v = halfOctet(e) & 3;
    label47(indentGmm_c, "Result Of Attach");
    line(v == 1 ? "GPRS Only Attached" : v == 3 ? "Combined GPRS/IMSI Attached" : "Reserved");
    return 1;
}

// TS 24.008 10.5.5.2.
int printAttachType(const Ie &e) {
    // Code 0 has the same text as code 1, so the table can be indexed by the masked code with no
    // range check.
    static const char *const types[4] = {"GPRS Attach", "GPRS Attach", "GPRS Attach While IMSI Attached",
                                         "Combined GPRS/IMSI Attach"};
    // The half octet carries the follow-on flag in bit 4 and the type below it. A value of 0xB
    // prints a pending follow-on request and, with 0xB & 3 = 3, a combined attach.
    const unsigned v = halfOctet(e);
    label47(indentGmm_c, "Follow On Request");
    line(kFollowOn[v >> 3 & 1]);
    label47(indentGmm_c, "Type Of Attach");
    line(types[v & 3]);
    return 1;
}

// TS 24.008 10.5.5.3.
int printCipheringAlgorithm(const Ie &e) {
    // Code 0 means no ciphering, and codes 1 to 7 name GEA/1 to GEA/7 directly.
    const unsigned v = halfOctet(e) & 7;
    label47(indentGmm_c, "Type of Algorithm");
    if (v == 0)
        line("Ciphering Not Used");
    else
        print<"GPRS Encryption Algorithm GEA/%i\n">(v);
    return 1;
}

// TS 24.008 10.5.5.4: bits 4-1; a spare value prints the label alone, no line end.
int printTmsiStatus(const Ie &e) {
    const unsigned v = e.at(0) & 7;
    label47(indentGmm_c, "TMSI Flag");
    if (v == 0) line("No Valid TMSI Available");
    if (v == 1) line("Valid TMSI Available");
    return 1;
}

// TS 24.008 10.5.5.5: the codes differ by direction.
int printDetachType(const Ie &e) {
    const unsigned v = halfOctet(e);
    // With dir set, bit 4 is the power-off flag and gets its own line. The other direction prints
    // no such line and takes its type from a different table. For 0x9 with dir set the lines are
    // "Power Switched Off" and "GPRS Detach".
    if (e.dir) {
        static const char *const types[4] = {"Combined GPRS/IMSI Detach", "GPRS Detach", "IMSI Detached",
                                             "Combined GPRS/IMSI Detach"};
        flagLine(indentGmm_c, 47, "Power Off", v & 8, "Normal Detach", "Power Switched Off");
        label47(indentGmm_c, "Type Of Detach");
        line(types[v & 3]);
    } else {
        static const char *const types[4] = {"Re-Attach Not Required", "Re-Attach Required", "Re-Attach Not Required",
                                             "IMSI Detach (After VLR Failure)"};
        label47(indentGmm_c, "Type Of Detach");
        line(types[v & 3]);
    }
    return 1;
}

// TS 24.008 10.5.5.6: two octets.
int printDRXParameter(const Ie &e) {
    const char *ind = indentGmm_c;
    // The first octet is the split PG cycle code; the second packs the cycle length coefficient in
    // its high half, the CCCH flag in bit 4 and the non-DRX timer in bits 3-1.
    const unsigned code = e.at(0), o2 = e.at(1);
    label47(ind, "Split PG Cycle Code");
    // Code 0 stands for 704 and codes 1 to 64 for themselves. Codes 65 to 98 go through the table
    // of 34 entries, so 65 gives 71 and 98 gives 352, and the bounds must change with the table.
    // The remaining codes, 99 to 255, print 1.
    if (code == 0)
        line("704");
    else if (code <= 64)
        print<"%i\n">(code);
    else if (code <= 98)
        line(kSplitPgCycle[code - 65]);
    else
        line("1");
    flagLine(ind, 47, "Split Pg Cycle On CCCH", o2 & 8, "Not Supported By The UE", "Supported By The UE");
    label47(ind, "Non-DRX Timer");
    if ((o2 & 7) == 0)
        line("No Non-DRX Mode After Transfer State");
    else
        print<"Max %i Sec Non-DRX Mode After Transfer State\n">(1 << ((o2 & 7) - 1));
    label47(ind, "CN Specific DRX Cycle Length");
    // Values 6 to 9 are printed as the coefficient itself. Others count as not specified by the
    // mobile.
    if ((o2 >> 4) >= 6 && (o2 >> 4) <= 9)
        print<"Coefficient %i\n">(o2 >> 4);
    else
        line("Coefficient Not Specified By The UE");
    return 2;
}

// TS 24.008 10.5.5.7.
int printForceToStandby(const Ie &e) {
    label47(indentGmm_c, "Force To Standby");
    // Code 1 alone means indicated; the other codes are printed as not indicated.
    lineIf((halfOctet(e) & 3) == 1, "Indicated", "Not Indicated");
    return 1;
}

// TS 24.008 10.5.5.8: three octets.
int printPTMSISignature(const Ie &e) {
    // This function takes raw pointers past the checked at() access, so the count is limited by
    // hand to what the view holds. The size returned stays 3.
    printHexOctets(indentGmm_c, "P-TMSI Signature Value", e.p, e.avail() < 3 ? e.avail() : 3, true);
    return 3;
}

// TS 24.008 10.5.5.8a: three octets after the length octet, none beyond L;
// L of 0 prints nothing.
int printPTMSISignature2(const Ie &e) {
    const size_t n = lvCount(e);
    // The signature has three octets, so a longer element prints its first three, while the
    // returned size still covers the declared length.
    if (n > 0) printHexOctets(indentGmm_c, "P-TMSI Signature 2 Value", e.p + 1, n < 3 ? n : 3, true);
    return e.at(0) + 1;
}

// TS 24.008 10.5.5.10.
int printImeisvRequest(const Ie &e) {
    label47(indentGmm_c, "IMEISV request");
    // Code 1 alone is a request; the other values print as not requested.
    lineIf((halfOctet(e) & 7) == 1, "Requested", "Not Requested");
    return 1;
}

// TS 24.008 10.5.5.11: 12-bit entries (NSAPI, receive N-PDU number); the
// walk stops when fewer than 12 bits remain, so a partial entry is not printed.
int printReceiveNPDUNumberList(const Ie &e) {
    const DeepIndent deep(indentGmm_c);
    Bits b(e.p + 1, lvCount(e));
    print<"%s%-47s\n">(indentGmm_c, "N-PDU Number List Value");
    // Entries are 12 bits long, so every second one starts in the middle of an octet, which is why
    // a bit reader is used. Value octets 0x51 0x23 0x45 give NSAPI 5 with number 0x12, then NSAPI
    // 3 with number 0x45. With two value octets, one entry is printed and four bits are left over.
    while (b.has(12)) {
        print<"%s%-36s%i\n">(static_cast<const char *>(deep), "NSAPI", b.take(4));
        print<"%s%-36s0x%02x\n">(static_cast<const char *>(deep), "Receive N-PDU Number Value", b.take(8));
    }
    return e.at(0) + 1;
}

// TS 24.008 10.5.5.12, read by bit position (cell 0 = bit 8 of value octet
// 1). Fields whose bits lie beyond the element are not printed: the
// printout stops at the first of them.
int printMSNetworkCapability(const Ie &e) {
    const char *ind = indentGmm_c;
    const DeepIndent deep(ind);
    // The number of bits in view is the limit each cell index is tested against before the cell is
    // read.
    const size_t nbits = 8 * lvCount(e);
    Bits b(e.p + 1, lvCount(e));
    // Peeking does not move the read position, so cells can be read out of order. That is needed
    // for GEA/1, which is cell 0 but printed near the end.
    auto cell = [&](size_t c) { return b.peekAt(c, 1) != 0; };
    // One single-bit capability: t0 is the text for a 0 bit and t1 for a 1 bit, in the order
    // flagLine takes them.
    struct Flag {
        size_t cell;
        const char *label, *t0, *t1;
    };
    // The flags are split into two tables because the 2-bit screening indicator in cells 4 and 5
    // is printed between them.
    static const Flag first[] = {
        {1, "SM Capabilities Via Dedicated Channels", "MS Does Not Support MT Point To Point SMS",
         "MS Supports MT Point To Point SMS"},
        {2, "SM Capabilities Via GPRS Channels", "MS Does Not Support MT Point To Point SMS",
         "MS Supports MT Point To Point SMS"},
        {3, "UCS2 Support", "The ME Has A Preference For The Default Alphabet",
         "The ME Has No Preference Between The Default Alphabet And UCS2"},
    };
    static const Flag second[] = {
        {6, "SoLSA Capability", "The ME Does Not Support SoLSA", "The ME Supports SoLSA"},
        {7, "Revision Level", "The MS Supports An Earlier Version Of The Protocol",
         "The MS Is Supporting This Version Of The Protocol"},
        {8, "PFC Feature Mode", "The MS Does Not Support BSS Packet Flow Procedures",
         "The MS Supports BSS Packet Flow Procedures"},
    };
    static const char *const screening[4] = {
        "Default Value Of Phase 1", "Capability Of Handling Of Ellipsis Notation And Phase 2 Error Handling",
        "For Future Use, Interpreted as 1", "For Future Use, Interpreted as 1"};

    for (const Flag &f : first) {
        if (f.cell >= nbits) return e.at(0) + 1;
        flagLine(ind, 47, f.label, cell(f.cell), f.t0, f.t1);
    }
    // The indicator needs both of its cells, so the test is on the later one.
    if (5 >= nbits) return e.at(0) + 1;
    const unsigned ss = b.peekAt(4, 2);
    print<"%s%-47s%i : ">(ind, "SS Screening Indicator", ss);
    line(screening[ss]);
    for (const Flag &f : second) {
        // Cells 6 and 7 close the first value octet and cell 8 opens the second. An element with
        // one value octet therefore prints two of these lines and returns here.
        if (f.cell >= nbits) return e.at(0) + 1;
        flagLine(ind, 47, f.label, cell(f.cell), f.t0, f.t1);
    }
    // One test on the last cell used, 14, covers the whole GEA block. An element of one value
    // octet thus prints no GEA line, not even for GEA/1 in its first octet.
    if (14 >= nbits) return e.at(0) + 1;
    print<"%s%-47s\n">(ind, "GEA bits");
    flagLine(deep, 44, "GEA/1", cell(0), "Encryption Algorithm Not Available", "Encryption Algorithm Available");
    for (int n = 2; n <= 7; ++n) {
        // GEA/2 to GEA/7 are cells 9 to 14, hence 7 + n. "GEA/" plus a 40-column number lines up
        // with the 44-column label of GEA/1. lineIf takes the text for true first, the reverse of
        // flagLine's order.
        print<"%s%s%-40i">(static_cast<const char *>(deep), "GEA/", n);
        lineIf(cell(size_t(7 + n)), "Encryption Algorithm Available", "Encryption Algorithm Not Available");
    }
    return e.at(0) + 1;
}

namespace {

// One access-capabilities structure of TS 24.008 10.5.5.12a, from the access
// technology type on. declaredEnd = bit position after the 7-bit length plus
// that length. False when the element ends inside the structure: the
// printout then stops at the start of a line before the field that does
// not fit.
bool walkAccessCapabilities(Bits &b, size_t &declaredEnd) {
    const char *ind = indentGmm_c;
    const DeepIndent deep(ind);
    // Converted once here, so the print calls below can take it without a cast. It is used while
    // deep is in scope.
    const char *dp = deep;

    // A field is checked before its label is printed, which keeps a stop at the start of a line.
    if (!b.has(4)) return false;
    label47(ind, "Access Technology Type");
    line(kAccessTechnology[b.take(4)]);
    if (!b.has(7)) return false;
    const unsigned len = b.take(7);
    // The length counts from the bit after the length field, so the position is read once those 7
    // bits are taken. For a structure starting at bit 0 with length 40, the end is 4 + 7 + 40 =
    // 51. The fields below are not limited by it; the caller compares afterwards.
    declaredEnd = b.pos() + len;
    if (!b.has(3)) return false;
    print<"%s%-47s0x%02x\n">(ind, "RF Power Capability", b.take(3));

    // The seven flags for A5/1 to A5/7 are covered by this one check, so the loop reads them
    // unchecked. The number here must match the loop.
    if (!optionalFits(b, 7)) return false;
    label47(ind, "A5 Bits");
    if (b.flag()) {
        print<"\n">();
        for (int n = 1; n <= 7; ++n) {
            print<"%s%s%-41i">(dp, "A5/", n);
            lineIf(b.flag(), "Encryption Algorithm Available", "Encryption Algorithm Not Available");
        }
    } else {
        line(kSameValues);
    }

    if (!b.has(4)) return false;
    flagLine(ind, 47, "Controlled Early Classmark Sending", b.flag(), "Option Not Implemented", "Option Implemented");
    flagLine(ind, 47, "Pseudo Synchronisation", b.flag(), "Capability Not Present", "Capability Present");
    flagLine(ind, 47, "Voice Group Call Service", b.flag(), "No Capability Or No Notifications Wanted",
             "Capability And Notifications Wanted");
    flagLine(ind, 47, "Voice Broadcast Service", b.flag(), "No Capability Or No Notifications Wanted",
             "Capability And Notifications Wanted");

    // The group has no fixed size, so just its flag is checked here. The optional parts inside
    // check themselves as they are reached.
    if (!b.has(1)) return false;
    label47(ind, "Multislot Capabilities");
    if (b.flag()) {
        print<"\n">();
        if (!optionalHex(b, dp, 44, "HSCD Multislot Class", 5)) return false;
        // The 6 bits are a 5-bit class and the extended allocation flag, which are present or
        // absent together.
        if (!optionalFits(b, 6)) return false;
        label(dp, 44, "GPRS Multislot Class");
        if (b.flag()) {
            print<"0x%02x\n">(b.take(5));
            flagLine(dp, 44, "GPRS Extended Allocation Cap", b.flag(), "Not Implemented", "Implemented");
        } else {
            line("Not Present");
        }
        // One flag governs both 4-bit values, SMS and SM. If it is 0, a single "Not Present"
        // stands for the two.
        if (!optionalFits(b, 8)) return false;
        label(dp, 44, "SMS Value");
        if (b.flag()) {
            print<"0x%02x\n">(b.take(4));
            print<"%s%-44s0x%02x\n">(dp, "SM Value", b.take(4));
        } else {
            line("Not Present");
        }
        if (!optionalHex(b, dp, 44, "ECSD Multislot Class", 5)) return false;
        if (!optionalFits(b, 6)) return false;
        label(dp, 44, "EGPRS Multislot Class");
        if (b.flag()) {
            print<"0x%02x\n">(b.take(5));
            flagLine(dp, 44, "EGPRS Extended Allocation Cap", b.flag(), "Not Implemented", "Implemented");
        } else {
            line("Not Present");
        }
        // The 3 bits are the 2-bit sub-class and the allocation flag. The EGPRS sub-class is an
        // optional group nested in this one, so it is read only in the present branch and checks
        // its own fit.
        if (!optionalFits(b, 3)) return false;
        label(dp, 44, "DTM GPRS Multislot Sub Class");
        if (b.flag()) {
            print<"0x%02x\n">(b.take(2));
            flagLine(dp, 44, "Dynamic And Fixed Allocation ", b.flag(), "Not Supported", "Supported");
            if (!optionalHex(b, dp, 44, "DTM EGPRS Multislot Sub Class", 2)) return false;
        } else {
            line("Not Present");
        }
    } else {
        line(kSameValues);
    }

    if (!optionalHex(b, ind, 47, "8PSK Power Capability", 2)) return false;
    if (!b.has(5)) return false;
    flagLine(ind, 47, "Compact IM Capability ", b.flag(), "Not Implemented", "Implemented");
    flagLine(ind, 47, "Revision Level ", b.flag(), "Release '98 Or Older", "Release '99 And Onward");
    flagLine(ind, 47, "UMTS FDD RAT Capability ", b.flag(), "Not Supported", "Supported");
    flagLine(ind, 47, "UMTS TDD RAT Capability ", b.flag(), "Not Supported", "Supported");
    flagLine(ind, 47, "CDMA 2000 RAT Capability ", b.flag(), "Not Supported", "Supported");
    // True means that the fields fitted in the element, not that they matched the declared length.
    return true;
}

// Access technology type 1111: not a capabilities structure but the list of
// additional access technologies, a 7-bit length, then entries each flagged
// by a 1 bit (access technology type, GMSK power class, 8PSK power class)
// ended by a 0 bit, then spare bits up to the length. Each entry prints in
// the capabilities structure's line forms. False when the element ends
// inside the list.
bool walkAdditionalTechnologies(Bits &b, size_t &declaredEnd) {
    const char *ind = indentGmm_c;
    // The caller has already peeked these four bits as 1111, which also proves that they are there
    // to skip.
    b.skip(4);
    if (!b.has(7)) return false;
    const unsigned len = b.take(7);
    declaredEnd = b.pos() + len;
    // An entry takes 10 bits with its leading flag: 1 + 4 + 3 + 2. Two entries and the closing 0
    // bit take 21. Each pass takes at least one bit, so the loop ends. The declared length is not
    // tested here; the caller deals with spare bits up to it.
    for (;;) {
        if (!b.has(1)) return false;
        if (!b.flag()) return true;
        if (!b.has(4)) return false;
        label47(ind, "Access Technology Type");
        line(kAccessTechnology[b.take(4)]);
        if (!b.has(3)) return false;
        print<"%s%-47s0x%02x\n">(ind, "RF Power Capability", b.take(3));
        if (!b.has(2)) return false;
        print<"%s%-47s0x%02x\n">(ind, "8PSK Power Capability", b.take(2));
    }
}

}  // namespace

// TS 24.008 10.5.5.12a: a sequence of access-capabilities structures (or
// lists of additional access technologies, type 1111), each started by a
// 1 bit; 0 bits between and after them are skipped. A
// structure the element ends in (or at) gets the "Struct Not Complete"
// warning and ends the walk; one whose declared length differs from the
// fields decoded continues at its declared end.
int printMSRadioAccessCapability(const Ie &e) {
    const int L = e.at(0);
    // Four value octets or fewer are not decoded, and the declared size is still returned.
    if (L <= 4) {
        print<"%s%-47s%i\n">(indentGmm_c, "Not Decoded, Invalid Length : ", L);
        return L + 1;
    }
    Bits b(e.p + 1, lvCount(e));
    // True at the start because the first structure follows the length octet with no 1 bit in
    // front of it. Later ones are announced by the bit read at the end of the loop.
    bool follows = true;
    while (b.left() > 0) {
        // Skips 0 bits one at a time until a 1 bit announces a structure or the element ends.
        if (!follows) {
            follows = b.flag();
            continue;
        }
        size_t declaredEnd = 0;
        // The type is peeked and not taken, since both walks start at it. With fewer than four
        // bits left the ordinary walk is chosen, and it returns false at its first check without
        // printing.
        const bool whole = b.has(4) && b.peekAt(b.pos(), 4) == 15 ? walkAdditionalTechnologies(b, declaredEnd)
                                                                   : walkAccessCapabilities(b, declaredEnd);
        // The test for no bits left comes before the length comparison, so a structure that fits
        // but uses up the element also gets this warning.
        if (!whole || b.left() == 0) {
            print<"%s%s\n">("WARNING: Struct Not Complete. ", "Contents Migth Be Erroneously Decoded");
            break;
        }
        // Warns when the fields ran past the declared end. Ending short of it is not reported, as
        // the bits in between may be spare.
        if (b.pos() > declaredEnd)
            print<"%s%s\n">("WARNING: Struct Length Mismatch. ", "Contents Migth Be Erroneously Decoded");
        // Reading resumes at the declared end in both directions: if the fields stop at bit 60 and
        // the end is 64, four bits are skipped, and if they ran to 70 the position goes back. The
        // end lies at least 11 bits after the structure's start, so the loop still advances.
        b.seek(declaredEnd);
        if (b.left() == 0) break;
        follows = b.flag();
    }
    return L + 1;
}

// TS 24.008 10.5.5.14.
const char *gmmCauseText(int c) {
    // The range 48 to 63 is tested first because the table has no entries for it. Code 50 gives
    // the retry text, while a code missing from both, such as 14, gives "Protocol Error".
    return c >= 48 && c <= 63 ? "Retry Upon Entry Into A New Cell" : lookup(kGmmCause, c, "Protocol Error");
}

int printGMMCause(const Ie &e) {
    const int c = e.at(0);
    // The line is left open after the colon so that the cause text completes it.
    print<"%s%-47s0x%02x : ">(indentGmm_c, "Cause Value", c);
    line(gmmCauseText(c));
    return 1;
}

// TS 24.008 10.5.5.15: the location area identification, then the RAC.
int printRoutingAreaId(const Ie &e) {
    // The location area printer covers octets 0 to 4, so the routing area code is octet 5 and the
    // size is 6. Its return value is not needed here.
    printLocationAreaId(e);
    print<"%s%-47s0x%-20x\n">(indentGmm_c, "Routing Area Code", e.at(5));
    return 6;
}

// TS 24.008 10.5.5.17.
int printUpdateResult(const Ie &e) {
    const unsigned v = halfOctet(e) & 7;
    label47(indentGmm_c, "Result Of Update");
    // Codes 0 and 1 have a meaning; 2 to 7 print as reserved.
    line(v == 0 ? "RA Updated" : v == 1 ? "Combined RA/LA Updated" : "Reserved");
    return 1;
}

// TS 24.008 10.5.5.18.
int printUpdateType(const Ie &e) {
    static const char *const types[4] = {"RA Updating", "Combined RA/LA Updating",
                                         "Combined RA/LA Updating With IMSI Attach", "Periodic Updating"};
    // Same layout as the attach type, with the follow-on flag in bit 4 and the type in the low
    // bits, but code 0 has a meaning of its own here.
    const unsigned v = halfOctet(e);
    label47(indentGmm_c, "Follow On Request");
    line(kFollowOn[v >> 3 & 1]);
    label47(indentGmm_c, "Type Of Update");
    line(types[v & 3]);
    return 1;
}

// TS 24.008 10.5.5.19.
int printAandCReferenceNumber(const Ie &e) {
    print<"%s%-47s0x%02x\n">(indentGmm_c, "A&C Reference Number Value", halfOctet(e));
    return 1;
}

// TS 24.008 10.5.5.20.
int printServiceType(const Ie &e) {
    static const char *const types[3] = {"Signalling", "Data", "Paging Response"};
    const unsigned v = halfOctet(e) & 7;
    label47(indentGmm_c, "Service Type");
    // The table has three entries for a 3-bit code, so the range test must come before the index.
    // Codes 3 to 7 print as reserved.
    line(v < 3 ? types[v] : "Reserved");
    return 1;
}

}  // namespace nas

// Exported forms: the view comes from the element's own length or size.
extern "C" {
// Half-octet elements get a one-octet view plus the caller's choice of half. The return value is 1
// although half of the octet may belong to another element.
int printAttachResult(unsigned char *p, int half) { return nas::printAttachResult(nas::fixedView(p, 1, half)); }
int printAttachType(unsigned char *p, int half) { return nas::printAttachType(nas::fixedView(p, 1, half)); }
int printCipheringAlgorithm(unsigned char *p, int half) {
    return nas::printCipheringAlgorithm(nas::fixedView(p, 1, half));
}
int printTmsiStatus(unsigned char *p) { return nas::printTmsiStatus(nas::fixedView(p, 1)); }
int printDetachType(unsigned char *p, int half, int direction) {
    // A nonzero direction selects the table with the power-off flag.
    return nas::printDetachType(nas::fixedView(p, 1, half, direction != 0));
}
int printDRXParameter(unsigned char *p) { return nas::printDRXParameter(nas::fixedView(p, 2)); }
int printForceToStandby(unsigned char *p, int half) { return nas::printForceToStandby(nas::fixedView(p, 1, half)); }
int printPTMSISignature(unsigned char *p) { return nas::printPTMSISignature(nas::fixedView(p, 3)); }
int printPTMSISignature2(unsigned char *p) { return nas::printPTMSISignature2(nas::lvView(p)); }
int printImeisvRequest(unsigned char *p, int half) { return nas::printImeisvRequest(nas::fixedView(p, 1, half)); }
int printReceiveNPDUNumberList(unsigned char *p) { return nas::printReceiveNPDUNumberList(nas::lvView(p)); }
int printMSNetworkCapability(unsigned char *p) { return nas::printMSNetworkCapability(nas::lvView(p)); }
int printMSRadioAccessCapability(unsigned char *p) { return nas::printMSRadioAccessCapability(nas::lvView(p)); }
int printGMMCause(unsigned char *p) { return nas::printGMMCause(nas::fixedView(p, 1)); }
// The view must span 6 octets: 5 for the location area and 1 for the routing area code. With a
// shorter one the code would read as 0.
int printRoutingAreaId(unsigned char *p) { return nas::printRoutingAreaId(nas::fixedView(p, 6)); }
int printUpdateResult(unsigned char *p, int half) { return nas::printUpdateResult(nas::fixedView(p, 1, half)); }
int printUpdateType(unsigned char *p, int half) { return nas::printUpdateType(nas::fixedView(p, 1, half)); }
int printAandCReferenceNumber(unsigned char *p, int half) {
    return nas::printAandCReferenceNumber(nas::fixedView(p, 1, half));
}
int printServiceType(unsigned char *p, int half) { return nas::printServiceType(nas::fixedView(p, 1, half)); }
}
