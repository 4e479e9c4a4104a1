// Common element printers: TS 24.008 10.5.1 (cell identity, ciphering key
// sequence number, location area, mobile identity, classmarks 1 to 3, call
// reference, PD and SAPI, priority level, PLMN list) and the GPRS elements of
// 10.5.7 shared by MM, GMM and SM (PDP context status, radio priority, timers).
#include "nasFuncCommon.h"

#include <cstdio>

#include "../../include/nasFuncCommon.h"  // exported forms
#include "nasFormat.h"

namespace nas {
namespace {

// The nine blanks are followed by zero bytes up to the array's 20, so the array can be passed
// wherever a C string is expected.
const char indentCom_c[20] = "         ";

// Priority level, TS 24.008 10.5.1.11 (also the call priority of 10.5.1.9).
const char *const kPriority[8] = {"None",    "Level 4", "Level 3", "Level 2",
                                  "Level 1", "Level 0", "Level B", "Level A"};

// Indexed by a raw 2-bit field, so the four entries cover each possible value and need no range
// check. The GPRS and the EGPRS sub-class of classmark 3 share the table.
const char *const kDtmSubClass[4] = {"Sub-Class 1 Supported", "Sub-Class 5 Supported",
                                     "Sub-Class 9 Supported", "Reserved"};

// Keys are the 4-bit single band code of classmark 3. Codes 7 to 15 have no entry and get the
// default text that the caller hands to lookup.
const CodeText kSingleBand[] = {
    {0, "E-GSM Is Supported"},   {1, "P-GSM Is Supported"},   {2, "DCS 1800 Is Supported"},
    {3, "GSM 450 Is Supported"}, {4, "GSM 480 Is Supported"}, {5, "GSM 850 Is Supported"},
    {6, "PCS 1900 Is Supported"},
};

// Index is the 2-bit revision level, bits 7-6 of the octet. Keep four entries, since the value is
// masked but not otherwise checked.
const char *const kRevision[4] = {"Reserved For GSM Phase 1", "Used By GSM Phase 2 Mobile Stations",
                                  "Used By MS Supporting This Version Of The Protocol",
                                  "Reserved For Future Use"};

// Index is bits 6-5 of classmark 2 value octet 2. Codes 2 and 3 are printed as their own values
// but carry a text that says to read them as 1.
const char *const kSsScreening[4] = {"Default Value Of Phase 1",
                                     "Capability Of Handling Of Ellipsis Notation And Phase 2 Error Handling",
                                     "For Future Use, Interpreted as 1", "For Future Use, Interpreted as 1"};

// Classmark 1, and value octet 1 of classmark 2 (TS 24.008 10.5.1.5/10.5.1.6).
void printClassmarkOctet1(uint8_t o) {
    // Worked example for 0x33: revision is (0x33 >> 5) & 3 = 1, bit 0x10 is set so early classmark
    // sending is implemented, bit 0x08 is clear so A5/1 is available, and the low three bits are
    // 3, which prints Class 4.
    const char *ind = indentCom_c;
    print<"%s%-47s0x%02x : ">(ind, "Revision Level", (o >> 5) & 3);
    line(kRevision[(o >> 5) & 3]);
    flagLine(ind, 47, "Controlled Early Classmark Sending", o & 0x10, "Option Not Implemented In The MS",
             "Option Implemented In The MS");
    // The sense is inverted here: a set bit means that A5/1 is not available. The A5/2 and A5/3
    // bits of classmark 2 octet 3 work the other way round, so the texts must not be copied
    // between them.
    flagLine(ind, 47, "A5/1", o & 0x08, "Encryption Algorithm Available", "Encryption Algorithm Not Available");
    label47(ind, "RF Power Capability");
    // Codes 0 to 4 are power classes 1 to 5, hence the added 1. Codes 5 to 7 are reserved.
    if ((o & 7) <= 4)
        print<"Class %i\n">((o & 7) + 1);
    else
        line("Reserved");
}

}  // namespace

void printMccMnc(const Ie &e, size_t off, const char *indent) {
    // The digits are packed low half first, and the third MCC digit shares the middle octet with
    // the third MNC digit. For 0x21 0x43 0x65 the MCC is 1, 2, 3 and the MNC is 5, 6, 4. With 0xF3
    // in the middle the MNC has two digits, 56.
    const uint8_t o1 = e.at(off), o2 = e.at(off + 1), o3 = e.at(off + 2);
    print<"%s%-47s%i%i">(indent, "MCC Digits", o1 & 0x0F, o1 >> 4);
    if ((o2 & 0x0F) != 0x0F) print<"%i">(o2 & 0x0F);
    print<"\n%s%-47s%i%i">(indent, "MNC Digits", o3 & 0x0F, o3 >> 4);
    if ((o2 >> 4) != 0x0F) print<"%i">(o2 >> 4);
    print<"\n">();
}

void printHexOctets(const char *indent, const char *text, const uint8_t *p, size_t n, bool prefix0x) {
    // With n of 0 the label and the line end are still printed but no "0x", so an empty string
    // shows as a blank value instead of a bare prefix.
    label47(indent, text);
    if (n > 0 && prefix0x) put("0x", 2);
    putHex(p, n);
    put("\n", 1);
}

// TS 24.008 10.5.1.1: two octets.
int printCellIdentity(const Ie &e) {
    print<"%s%-47s0x%02x%02x\n">(indentCom_c, "Cell Identity Value", e.at(0), e.at(1));
    return 2;
}

// TS 24.008 10.5.1.2: key sequence in bits 3-1 of the half octet, 7 = no key.
int printCipheringKey(const Ie &e) {
    // The mask drops bit 4 of the half octet, which is not part of the key sequence. Value 7 is
    // the one code whose meaning depends on direction: dir set gives "No Key Is Available", dir
    // clear gives "Reserved".
    const unsigned key = halfOctet(e) & 7;
    label47(indentCom_c, "Key Sequence");
    if (key < 7)
        print<"0x%02x\n">(key);
    else
        lineIf(e.dir, "No Key Is Available", "Reserved");
    return 1;
}

// TS 24.008 10.5.1.3: MCC, MNC (BCD, 0xF filler not printed), LAC.
int printLocationAreaId(const Ie &e) {
    // The PLMN takes octets 0 to 2, which is why the area code is read from 3 and 4 and the size
    // returned is 5. The routing area printer calls this function and then reads octet 5 itself.
    printMccMnc(e, 0, indentCom_c);
    print<"%s%-47s0x%02x%02x\n">(indentCom_c, "Location Area Code", e.at(3), e.at(4));
    return 5;
}

// TS 24.008 10.5.1.4: IMSI/IMEI/IMEISV digits, TMSI/P-TMSI in hex.
// Reads only the value octets inside the view; L of 0 or 1 prints nothing.
int printMobileIdentity(const Ie &e) {
    // L is the declared length and n the number of value octets the view holds. Loops are bounded
    // by n, while L decides the filler test and the returned size, so the two must not be swapped.
    const size_t L = e.at(0), n = lvCount(e);
    if (L <= 1 || n == 0) return int(L) + 1;
    const char *ind = indentCom_c;
    const uint8_t o1 = e.p[1];
    // Bit 4 of the first value octet tells whether the number of digits is odd. It matters for the
    // last octet, whose high half is a filler when the count is even.
    const bool odd = o1 & 0x08;
    label47(ind, "Identity Type Selection");
    switch (o1 & 7) {
    case 0:
        line("No Identity");
        break;
    case 1:
    case 2:
    case 3: {
        static const char *const names[] = {"IMSI", "IMEI", "IMEISV"};
        line(names[(o1 & 7) - 1]);
        // The first digit sits in the high half of the type octet, so it is printed before the
        // loop, which starts at value octet 2.
        print<"%s%-47s%i">(ind, "Identity Digits:", o1 >> 4);
        for (size_t i = 2; i <= n; ++i) {
            print<"%i">(e.p[i] & 0x0F);
            // With L of 8 and odd set, 1 + 7 * 2 = 15 digits are printed. With L of 9 and odd
            // clear, the last high half is left out and 1 + 8 * 2 - 1 = 16 remain. The test uses L
            // and not n: when the view ends early, the last octet seen is not the last of the
            // element and both its halves are digits.
            if (i != L || odd) print<"%i">(e.p[i] >> 4);  // filler of an even count
        }
        print<"\n">();
        break;
    }
    case 4:
        line("TMSI/P-TMSI");
        print<"%s%-47s0x">(ind, "TMSI:");
        // Unlike the digit identities, the high half comes first here, as the value is a plain hex
        // string and not swapped digits. The type octet adds nothing to it.
        for (size_t i = 2; i <= n; ++i) print<"%x%x">(e.p[i] >> 4, e.p[i] & 0x0F);
        print<"\n">();
        break;
    default:
        line("Unknown");
        break;
    }
    // The size follows the declared length even when the type is unknown or fewer octets were in
    // view.
    return int(L) + 1;
}

// TS 24.008 10.5.1.5: one octet.
int printMobileStationClassmark1(const Ie &e) {
    printClassmarkOctet1(e.at(0));
    return 1;
}

// TS 24.008 10.5.1.6: up to three value octets; a longer element is reported
// on standard error after the three known octets.
int printMobileStationClassmark2(const Ie &e) {
    const size_t L = e.at(0), n = lvCount(e);
    const char *ind = indentCom_c;
    // Each value octet is guarded by its own count test, so a short element prints the fields it
    // has and leaves out the rest.
    if (n >= 1) printClassmarkOctet1(e.p[1]);
    if (n >= 2) {
        const uint8_t o = e.p[2];
        flagLine(ind, 47, "Pseudo Syncronisation Capability", o & 0x40, "Not Present", "Present");
        // The raw code is printed before its text, which keeps codes 1, 2 and 3 apart although the
        // texts of 2 and 3 send the reader back to 1.
        print<"%s%-47s%i : ">(ind, "SS Screening Indicator", (o >> 4) & 3);
        line(kSsScreening[(o >> 4) & 3]);
        flagLine(ind, 47, "SM Capability", o & 0x08, "MS Does Not Support MT Point To Point SMS",
                 "MS Supports MT Point To Point SMS");
        flagLine(ind, 47, "VBS Notification Reception", o & 0x04, "No VBS Capability Or No Notifications Wanted",
                 "VBS Capability And Notifications Wanted");
        flagLine(ind, 47, "VGCS Notification Reception", o & 0x02,
                 "No VGCS Capability Or No Notifications Wanted", "VGCS Capability And Notifications Wanted");
        print<"%s%-47s%-20x\n">(ind, "Frequency Capability", o & 1);
    }
    if (n >= 3) {
        const uint8_t o = e.p[3];
        flagLine(ind, 47, "Classmark 3", o & 0x80, "The MS Does Not Support Any Options Indicated In Classmark 3",
                 "The MS Supports Options That Are Indicated In Classmark 3");
        flagLine(ind, 47, "LCS Value Added Capability", o & 0x20, "Not Supported", "Supported");
        flagLine(ind, 47, "UCS2 Treatment", o & 0x10, "The ME Has A Preference For The Default Alphabet",
                 "The ME Has No Preference Between The Default Alphabet And UCS2");
        flagLine(ind, 47, "SoLSA Capability", o & 0x08, "The ME Does Not Support SoLSA", "The ME Supports SoLSA");
        flagLine(ind, 47, "CM Service Prompt", o & 0x04, "Network Initiated MO CM Connection Request Not Supported",
                 "Network Initiated MO CM Connection Request Supported");
        flagLine(ind, 47, "A5/3", o & 0x02, "Encryption Algorithm Not Available", "Encryption Algorithm Available");
        flagLine(ind, 47, "A5/2", o & 0x01, "Encryption Algorithm Not Available", "Encryption Algorithm Available");
    }
    if (L > 3) {
        // The message goes to standard error, so the text printed so far is flushed first to keep
        // the two in order when both go to the same place.
        flushOut();
        perror("Invalid length");
    }
    return int(L) + 1;
}

namespace {

// The classmark 3 walk (TS 24.008 10.5.1.7). Every field is printed only when
// all its bits (presence flag included) lie inside the element; at the first
// field that does not fit the walk stops, always at the start of a line.
void walkClassmark3(Bits &b) {
    const char *ind = indentCom_c;
    // flagLine and optionalHex take a const char * and convert deep by themselves. The print calls
    // take their arguments by format, so deep is cast there.
    const DeepIndent deep(ind);
    b.seek(1);  // bit 8 of value octet 1 is spare

    if (!b.has(3)) return;
    // The mask is kept because it also decides the layout of the radio capability bits after the
    // A5 bits. Its lowest bit, the last one read, is band 1.
    const unsigned m = b.take(3);
    heading(ind, "Multiband Supported");
    flagLine(deep, 44, "Band 1, P-GSM", m & 1, "Not Supported", "Supported");
    flagLine(deep, 44, "Band 2, E-GSM", m & 2, "Not Supported", "Supported");
    flagLine(deep, 44, "Band, 3 DCS 1800", m & 4, "Not Supported", "Supported");

    if (!b.has(4)) return;
    heading(ind, "A5 Bits");
    // The bits arrive with A5/7 first and A5/4 last, so the count runs down. The single check for
    // four bits above covers the whole loop. "A5/" plus a 41-column number fills the same 44
    // columns as the other nested labels.
    for (int n = 7; n >= 4; --n) {
        print<"%s%s%-41i">(static_cast<const char *>(deep), "A5/", n);
        lineIf(b.flag(), "Encryption Algorithm Available", "Encryption Algorithm Not Available");
    }

    // One band gives four spare bits and one 4-bit capability; masks 5 and 6, two bands, give two
    // capabilities with the second band's first. For masks 0, 3 and 7 no bits are taken, so the
    // next field follows the A5 bits directly. A wrong choice here would shift the reading of the
    // fields after it.
    if (m == 1 || m == 2 || m == 4) {
        if (!b.has(8)) return;
        b.skip(4);  // spare
        print<"%s%-47s0x%02x\n">(ind, "Associated Radio capability 1", b.take(4));
    } else if (m == 5 || m == 6) {
        if (!b.has(8)) return;
        print<"%s%-47s0x%02x\n">(ind, "Associated Radio Capability 2", b.take(4));
        print<"%s%-47s0x%02x\n">(ind, "Associated Radio Capability 1", b.take(4));
    }

    // optionalHex checks the fit before it prints, so a false result leaves no half-written line
    // and the walk can simply return.
    if (!optionalHex(b, ind, 47, "R Support", 3)) return;
    if (!optionalHex(b, ind, 47, "Multislot Capability", 5)) return;
    if (!b.has(2)) return;
    flagLine(ind, 47, "UCS2 Support", b.flag(), "The ME Has A Preference For The Default Alphabet",
             "The ME Has No Preference Between The Default Alphabet And UCS2");
    flagLine(ind, 47, "Extended Measurement Cap", b.flag(), "The MS Does Not Support EM", "The MS Supports EM");

    // This check peeks at the group's flag and must come before the flag is taken. It also covers
    // the two 4-bit values inside the group, which are then read without further checks.
    if (!optionalFits(b, 8)) return;
    label47(ind, "MS Mesaurement Capability");
    if (b.flag()) {
        print<"\n">();
        // The field counts quarter timeslots from one: code 0 prints 1/4 and code 15 prints 16/4.
        // The two values are taken in separate statements, which fixes the order in which the bits
        // are read.
        print<"%s%-44s%i%s">(static_cast<const char *>(deep), "SMS Value", int(b.take(4)) + 1, "/4 timeslot\n");
        print<"%s%-44s%i%s">(static_cast<const char *>(deep), "SM Value", int(b.take(4)) + 1, "/4 timeslot\n");
    } else {
        line("Not Present");
    }

    if (!optionalFits(b, 5)) return;
    label47(ind, "MS Positioning Method Cap");
    if (b.flag()) {
        static const char *const methods[] = {"MS Assisted E-OTD", "MS Based E-OTD", "MS Assisted GPS",
                                              "MS Based GPS", "MS Conventional GPS"};
        print<"\n">();
        // Each pass takes one bit, so the order of the names is the order of the bits. An entry
        // added or moved would shift the fields that follow; the check for 5 bits above must match
        // the number of names.
        for (const char *t : methods) flagLine(deep, 44, t, b.flag(), "Not Supported", "Supported");
    } else {
        line("Not Present");
    }

    if (!optionalHex(b, ind, 47, "EDGE Multislot Capability", 5)) return;

    if (!optionalFits(b, 1)) return;
    label47(ind, "EDGE Struct");
    if (b.flag()) {
        print<"\n">();
        flagLine(deep, 44, "Modulation Capability", b.flag(), "8-PSK Supported For Downlink Reception Only",
                 "8-PSK Supported For Uplink Transmission And Downlink Reception");
        // The check before this group covers just its flag and the modulation bit. These two
        // nested groups have their own presence flags, so each checks its own fit.
        if (!optionalHex(b, deep, 44, "EDGE RF Capability 1", 2)) return;
        if (!optionalHex(b, deep, 44, "EDGE RF Capability 2", 2)) return;
    } else {
        line("Not Present");
    }

    // The 6 bits are two band flags and a 4-bit radio capability.
    if (!optionalFits(b, 6)) return;
    label47(ind, "GSM 400 Bands Support");
    if (b.flag()) {
        print<"\n">();
        flagLine(deep, 44, "GSM 450", b.flag(), "Not Supported", "Supported");
        flagLine(deep, 44, "GSM 480", b.flag(), "Not Supported", "Supported");
        print<"%s%-44s0x%02x\n">(static_cast<const char *>(deep), "Associated Radio Cap", b.take(4));
    } else {
        line("Not Present");
    }

    if (!optionalHex(b, ind, 47, "GSM 850 Associated Radio Cap", 4)) return;
    if (!optionalHex(b, ind, 47, "PCS 1900 Associated Radio Cap", 4)) return;
    if (!b.has(3)) return;
    flagLine(ind, 47, "UMTS FDD RAT Capability ", b.flag(), "Not Supported", "Supported");
    flagLine(ind, 47, "UMTS TDD RAT Capability ", b.flag(), "Not Supported", "Supported");
    flagLine(ind, 47, "CDMA 2000 RAT Capability ", b.flag(), "Not Supported", "Supported");

    // {0 | 1 <DTM GPRS Multi Slot Sub-Class: 2> <MAC Mode: 1> {0 | 1 <DTM EGPRS Multi Slot Sub-Class: 2>}}
    if (!optionalFits(b, 3)) return;
    // The check for three bits covers the sub-class and the MAC mode. The EGPRS group exists only
    // inside a present GPRS group, so its check stands in that branch, ahead of its label. With
    // the outer flag 0, the single band flag is the next bit.
    label47(ind, "DTM GPRS Multislot Sub Class");
    if (b.flag()) {
        line(kDtmSubClass[b.take(2)]);
        print<"%s%-47s%s">(ind, "MAC Mode", "Dynamic And Fixed Allocation ");
        lineIf(b.flag(), "Supported", "Not Supported");
        if (!optionalFits(b, 2)) return;
        label47(ind, "DTM EGPRS Support");
        if (b.flag()) {
            line("Supported");
            label47(ind, "DTM EGPRS Multislot Sub Class");
            line(kDtmSubClass[b.take(2)]);
        } else {
            line("Not Present");
        }
    } else {
        line("Not Present");
    }

    if (!optionalFits(b, 4)) return;
    label47(ind, "Single Band Support");
    if (b.flag())
        line(lookup(kSingleBand, int(b.take(4)), "Reserved"));
    else
        line("Not Present");
}

}  // namespace

int printMobileStationClassmark3(const Ie &e) {
    // The bit reader starts after the length octet. The returned size comes from that length and
    // not from where the walk stopped, so unread trailing bits do not change it.
    Bits b(e.p + 1, lvCount(e));
    walkClassmark3(b);
    return e.at(0) + 1;
}

// TS 24.008 10.5.1.9: 27-bit reference, service flag, acknowledgement flag,
// call priority, ciphering information.
int printCallReference(const Ie &e) {
    const char *ind = indentCom_c;
    const uint8_t o4 = e.at(3), o5 = e.at(4);
    // The reference is three full octets plus the top three bits of the fourth, shown as a
    // separate last pair of digits. For 0x12 0x34 0x56 0xB8 the line shows 0x12345605. The same
    // 0xB8 then gives VGCS, acknowledgement required and no priority applied.
    print<"%s%-47s0x%02x%02x%02x%02x\n">(ind, "Binary Coding of Call Ref", e.at(0), e.at(1), e.at(2), o4 >> 5);
    flagLine(ind, 47, "Service Flag", o4 & 0x10, "VBS (Broadcast Call Reference)", "VGCS (Group Call Reference)");
    print<"%s%-47s%-20x\n">(ind, "Acknowledgement Flag", (o4 >> 3) & 1);
    lineIf(o4 & 0x08, "Acknowledgement Required", "Acknowledgement Not Required");
    label47(ind, "Call Priority");
    // Code 0 gets a wording of its own, so the table's "None" entry is not used from here.
    line((o4 & 7) == 0 ? "No Priority Applied" : kPriority[o4 & 7]);
    label47(ind, "Ciphering Information");
    if ((o5 >> 4) == 0)
        line("No Ciphering");
    else
        print<"Ciphering With Cipher Key Number %x\n">(o5 >> 4);
    return 5;
}

// TS 24.008 10.5.1.10.
int printGroupCipherKeyNumber(const Ie &e) {
    const unsigned v = halfOctet(e);
    label47(indentCom_c, "Cipher Key Number");
    if (v == 0)
        line("Spare");
    else
        print<"0x%x\n">(v);
    return 1;
}

// TS 24.008 10.5.1.10a: SAPI in bits 6-5, PD in bits 4-1.
int printPdAndSapi(const Ie &e) {
    const uint8_t o = e.at(0);
    // Just SAPI 0 and 3 are printed as numbers; 1 and 2 are reserved. For 0x35 the SAPI is 3 and
    // the protocol discriminator 0x05.
    const unsigned sapi = (o >> 4) & 3;
    label47(indentCom_c, "SAPI");
    if (sapi == 0 || sapi == 3)
        print<"%i\n">(sapi);
    else
        line("Reserved");
    print<"%s%-47s0x%02x\n">(indentCom_c, "Protocol Discriminator", o & 0x0F);
    return 1;
}

// TS 24.008 10.5.1.11.
int printPriorityLevel(const Ie &e) {
    label47(indentCom_c, "Call Priority");
    line(kPriority[halfOctet(e) & 7]);
    return 1;
}

// TS 24.008 10.5.1.13: 3-octet PLMN identities; a trailing partial entry is
// not printed.
int printPlmnList(const Ie &e) {
    const size_t n = lvCount(e);
    // Offsets start at 1 to step over the length octet, so the last value octet is at offset n.
    // With n of 7, entries at 1 and 4 are printed and the one at 7 is not, as 7 + 3 is more than
    // 8.
    for (size_t off = 1; off + 3 <= n + 1; off += 3) printMccMnc(e, off, indentCom_c);
    return e.at(0) + 1;
}

// TS 24.008 10.5.7.1: sixteen NSAPI lines from value octets 1 and 2; an
// octet the element does not hold reads as all inactive.
int printPdpContextStatus(const Ie &e) {
    const size_t n = lvCount(e);
    // Octet 1 holds NSAPI 0 to 7 and octet 2 holds 8 to 15, lowest number in the lowest bit. Value
    // octets 0x20 0x01 mark NSAPI 5 and 8 as active.
    const unsigned bits = (n >= 1 ? e.p[1] : 0) | (n >= 2 ? e.p[2] << 8 : 0);
    for (int i = 0; i < 16; ++i) {
        print<"%s%s %-41i">(indentCom_c, "NSAPI", i);
        if (bits >> i & 1) line("PDP-ACTIVE");
        else line("PDP-INACTIVE");
    }
    return e.at(0) + 1;
}

// TS 24.008 10.5.7.2.
int printRadioPriority(const Ie &e) {
    const unsigned v = halfOctet(e) & 7;
    label47(indentCom_c, "Radio Priority Level");
    if (v >= 1 && v <= 4)
        print<"Priority Level %i\n">(v);
    else
        lineIf(v == 7, "Reserved", "Delay Class 4 (Best Effort)");
    return 1;
}

namespace {
// TS 24.008 10.5.7.3: unit in bits 8-6 (7 = deactivated, 3 to 6 read as
// one minute), value in bits 5-1.
void printTimerOctet(uint8_t o) {
    // The top three bits index all eight entries directly. For 0x5E the unit is 2, deciHours, and
    // the value line shows 1e: the value is in hex and is not multiplied by the unit. It is
    // printed for a deactivated timer too.
    static const char *const units[8] = {
        "Value Incremented In Multiples Of 2 Sec",     "Value Incremented In Multiples Of 1 Min",
        "Value Incremented In Multiples Of deciHours", "Value Incremented In Multiples Of 1 Min",
        "Value Incremented In Multiples Of 1 Min",     "Value Incremented In Multiples Of 1 Min",
        "Value Incremented In Multiples Of 1 Min",     "Timer Deactived"};
    label47(indentCom_c, "Unit");
    line(units[o >> 5]);
    print<"%s%-47s%-20x\n">(indentCom_c, "Timer Value", o & 0x1F);
}
}  // namespace

int printGPRSTimer(const Ie &e) {
    printTimerOctet(e.at(0));
    return 1;
}

// TS 24.008 10.5.7.4: the timer octet after a length octet; L of 0 prints nothing.
int printGPRSTimer2(const Ie &e) {
    if (lvCount(e) >= 1) printTimerOctet(e.p[1]);
    return e.at(0) + 1;
}

}  // namespace nas

// Exported forms: the view comes from the element's own length or size.
extern "C" {
// The C functions share their names with the ones in nas, so the qualifier is needed to reach the
// internal form. The size given to fixedView must equal the octets that form reads and returns,
// since octets outside the view read as 0.
int printCellIdentity(unsigned char *p) { return nas::printCellIdentity(nas::fixedView(p, 2)); }
// half selects the half octet that the view refers to, and the C integer direction becomes a bool.
int printCipheringKey(unsigned char *p, int half, int direction) {
    return nas::printCipheringKey(nas::fixedView(p, 1, half, direction != 0));
}
int printLocationAreaId(unsigned char *p) { return nas::printLocationAreaId(nas::fixedView(p, 5)); }
// For elements with a length octet the view is built from that octet, so the caller's buffer must
// hold the whole declared element.
int printMobileIdentity(unsigned char *p) { return nas::printMobileIdentity(nas::lvView(p)); }
int printMobileStationClassmark1(unsigned char *p) { return nas::printMobileStationClassmark1(nas::fixedView(p, 1)); }
int printMobileStationClassmark2(unsigned char *p) { return nas::printMobileStationClassmark2(nas::lvView(p)); }
int printMobileStationClassmark3(unsigned char *p) { return nas::printMobileStationClassmark3(nas::lvView(p)); }
int printCallReference(unsigned char *p) { return nas::printCallReference(nas::fixedView(p, 5)); }
int printGroupCipherKeyNumber(unsigned char *p, int half) {
    return nas::printGroupCipherKeyNumber(nas::fixedView(p, 1, half));
}
int printPdAndSapi(unsigned char *p) { return nas::printPdAndSapi(nas::fixedView(p, 1)); }
int printPriorityLevel(unsigned char *p, int half) { return nas::printPriorityLevel(nas::fixedView(p, 1, half)); }
int printPlmnList(unsigned char *p) { return nas::printPlmnList(nas::lvView(p)); }
int printPdpContextStatus(unsigned char *p) { return nas::printPdpContextStatus(nas::lvView(p)); }
int printRadioPriority(unsigned char *p, int half) { return nas::printRadioPriority(nas::fixedView(p, 1, half)); }
int printGPRSTimer(unsigned char *p) { return nas::printGPRSTimer(nas::fixedView(p, 1)); }
int printGPRSTimer2(unsigned char *p) { return nas::printGPRSTimer2(nas::lvView(p)); }
}
