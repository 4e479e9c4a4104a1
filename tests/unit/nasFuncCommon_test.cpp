// Units of the common element printers (TS 24.008 10.5.1, 10.5.7).
#include <gtest/gtest.h>

#include "nasFuncCommon.h"  // exported forms (include/)
#include "print/nasFuncCommon.h"  // internal forms
#include "printCapture.h"

using namespace testing_nas;

namespace {

// Value 7 has two readings: sent by the mobile it means that no key is available, sent by the
// network it prints as "Reserved". This text therefore fits only the row that passes 1 as the last
// argument.
const std::string kNoKey = F("Key Sequence", "No Key Is Available");

}  // namespace

// Each row gives the octets of one element in hex, the printer, the octet count and the full text
// expected. For an element with a length octet the count is L plus one, so an L 0 row expects 1
// and no text. Printers that take half an octet also expect 1. Their extra arguments, which pick
// the half or the direction, are bound by lambdas without captures, so that they share a column
// with the printers that take just a pointer.
TEST(CommonPrinters, Table) {
    // Digits are packed low half first. In 62 f2 10 the halves give 2, 6, 2 for the MCC; the f
    // marks a missing third MNC digit, so the MNC is "01". In 13 00 62 that half is 0 and becomes
    // the last digit of "260". The classmark rows fix the polarity of the cipher bits: A5/1 is
    // available when its bit is clear (54) and unavailable when it is set (0d), whereas A5/2 and
    // A5/3 in the last octet, a6, are available when set.
    const PrinterCase cases[] = {
        {"cell identity", "12 ab", printCellIdentity, 2, F("Cell Identity Value", "0x12ab")},
        {"cksn 7 mobile to network", "07", [](unsigned char *p) { return printCipheringKey(p, 0, 1); }, 1, kNoKey},
        {"cksn 7 network to mobile", "07", [](unsigned char *p) { return printCipheringKey(p, 0, 0); }, 1,
         F("Key Sequence", "Reserved")},
        {"cksn high half, spare bit ignored", "b0", [](unsigned char *p) { return printCipheringKey(p, 1, 0); }, 1,
         F("Key Sequence", "0x03")},
        {"lai 262-01", "62 f2 10 12 34", printLocationAreaId, 5,
         F("MCC Digits", "262") + F("MNC Digits", "01") + F("Location Area Code", "0x1234")},
        {"lai three-digit mnc", "13 00 62 ff fe", printLocationAreaId, 5,
         F("MCC Digits", "310") + F("MNC Digits", "260") + F("Location Area Code", "0xfffe")},
        {"imsi odd", "08 29 26 10 32 54 76 98 10", printMobileIdentity, 9,
         F("Identity Type Selection", "IMSI") + F("Identity Digits:", "262012345678901")},
        {"imsi even skips filler", "08 21 26 10 32 54 76 98 f0", printMobileIdentity, 9,
         F("Identity Type Selection", "IMSI") + F("Identity Digits:", "26201234567890")},
        {"imeisv", "09 33 53 71 00 12 34 56 78 f9", printMobileIdentity, 10,
         F("Identity Type Selection", "IMEISV") + F("Identity Digits:", "3351700214365879")},
        {"tmsi", "05 f4 12 34 56 78", printMobileIdentity, 6,
         F("Identity Type Selection", "TMSI/P-TMSI") + F("TMSI:", "0x12345678")},
        {"no identity", "03 f0 00 00", printMobileIdentity, 4, F("Identity Type Selection", "No Identity")},
        {"identity type 5", "02 05 00", printMobileIdentity, 3, F("Identity Type Selection", "Unknown")},
        {"identity L 1", "01 f4", printMobileIdentity, 2, ""},
        {"identity L 0", "00", printMobileIdentity, 1, ""},
        {"classmark 1 class 5", "54", printMobileStationClassmark1, 1,
         F("Revision Level", "0x02 : Used By MS Supporting This Version Of The Protocol") +
             F("Controlled Early Classmark Sending", "Option Implemented In The MS") +
             F("A5/1", "Encryption Algorithm Available") + F("RF Power Capability", "Class 5")},
        {"classmark 1 reserved power", "0d", printMobileStationClassmark1, 1,
         F("Revision Level", "0x00 : Reserved For GSM Phase 1") +
             F("Controlled Early Classmark Sending", "Option Not Implemented In The MS") +
             F("A5/1", "Encryption Algorithm Not Available") + F("RF Power Capability", "Reserved")},
        {"classmark 2 L 0", "00", printMobileStationClassmark2, 1, ""},
        {"classmark 2", "03 33 59 a6", printMobileStationClassmark2, 4,
         F("Revision Level", "0x01 : Used By GSM Phase 2 Mobile Stations") +
             F("Controlled Early Classmark Sending", "Option Implemented In The MS") +
             F("A5/1", "Encryption Algorithm Available") + F("RF Power Capability", "Class 4") +
             F("Pseudo Syncronisation Capability", "Present") +
             F("SS Screening Indicator",
               "1 : Capability Of Handling Of Ellipsis Notation And Phase 2 Error Handling") +
             F("SM Capability", "MS Supports MT Point To Point SMS") +
             F("VBS Notification Reception", "No VBS Capability Or No Notifications Wanted") +
             F("VGCS Notification Reception", "No VGCS Capability Or No Notifications Wanted") +
             F("Frequency Capability", "1                   ") +
             F("Classmark 3", "The MS Supports Options That Are Indicated In Classmark 3") +
             F("LCS Value Added Capability", "Supported") +
             F("UCS2 Treatment", "The ME Has A Preference For The Default Alphabet") +
             F("SoLSA Capability", "The ME Does Not Support SoLSA") +
             F("CM Service Prompt", "Network Initiated MO CM Connection Request Supported") +
             F("A5/3", "Encryption Algorithm Available") + F("A5/2", "Encryption Algorithm Not Available")},
        {"call reference priority 3", "12 34 56 ab 10", printCallReference, 5,
         F("Binary Coding of Call Ref", "0x12345605") + F("Service Flag", "VBS (Broadcast Call Reference)") +
             F("Acknowledgement Flag", "1                   ") + "Acknowledgement Required\n" +
             F("Call Priority", "Level 2") + F("Ciphering Information", "Ciphering With Cipher Key Number 1")},
        {"call reference priority 0", "00 00 00 10 00", printCallReference, 5,
         F("Binary Coding of Call Ref", "0x00000000") + F("Service Flag", "VGCS (Group Call Reference)") +
             F("Acknowledgement Flag", "0                   ") + "Acknowledgement Not Required\n" +
             F("Call Priority", "No Priority Applied") + F("Ciphering Information", "No Ciphering")},
        {"group cipher key spare", "50", [](unsigned char *p) { return printGroupCipherKeyNumber(p, 0); }, 1,
         F("Cipher Key Number", "Spare")},
        {"group cipher key high", "b0", [](unsigned char *p) { return printGroupCipherKeyNumber(p, 1); }, 1,
         F("Cipher Key Number", "0xb")},
        {"pd and sapi 3", "35", printPdAndSapi, 1, F("SAPI", "3") + F("Protocol Discriminator", "0x05")},
        {"pd and sapi reserved", "19", printPdAndSapi, 1,
         F("SAPI", "Reserved") + F("Protocol Discriminator", "0x09")},
        {"priority level high", "e0", [](unsigned char *p) { return printPriorityLevel(p, 1); }, 1,
         F("Call Priority", "Level B")},
        {"priority level low", "0f", [](unsigned char *p) { return printPriorityLevel(p, 0); }, 1,
         F("Call Priority", "Level A")},
        {"plmn list two entries", "06 62 f2 10 13 00 62", printPlmnList, 7,
         F("MCC Digits", "262") + F("MNC Digits", "01") + F("MCC Digits", "310") + F("MNC Digits", "260")},
        {"plmn list partial entry not printed", "04 62 f2 10 13", printPlmnList, 5,
         F("MCC Digits", "262") + F("MNC Digits", "01")},
        {"plmn list L 0", "00", printPlmnList, 1, ""},
        {"radio priority 0", "00", [](unsigned char *p) { return printRadioPriority(p, 0); }, 1,
         F("Radio Priority Level", "Delay Class 4 (Best Effort)")},
        {"radio priority 3", "03", [](unsigned char *p) { return printRadioPriority(p, 0); }, 1,
         F("Radio Priority Level", "Priority Level 3")},
        {"radio priority 7 high", "70", [](unsigned char *p) { return printRadioPriority(p, 1); }, 1,
         F("Radio Priority Level", "Reserved")},
        {"gprs timer decihours", "45", printGPRSTimer, 1,
         F("Unit", "Value Incremented In Multiples Of deciHours") + F("Timer Value", "5                   ")},
        {"gprs timer unit 5 is one minute", "b1", printGPRSTimer, 1,
         F("Unit", "Value Incremented In Multiples Of 1 Min") + F("Timer Value", "11                  ")},
        {"gprs timer unit 3 is one minute", "7f", printGPRSTimer, 1,
         F("Unit", "Value Incremented In Multiples Of 1 Min") + F("Timer Value", "1f                  ")},
        {"gprs timer unit 7 deactivated", "e0", printGPRSTimer, 1,
         F("Unit", "Timer Deactived") + F("Timer Value", "0                   ")},
        {"gprs timer 2 seconds", "0a", printGPRSTimer, 1,
         F("Unit", "Value Incremented In Multiples Of 2 Sec") + F("Timer Value", "a                   ")},
        {"gprs timer 2", "01 e5", printGPRSTimer2, 2,
         F("Unit", "Timer Deactived") + F("Timer Value", "5                   ")},
        {"gprs timer 2 L 0", "00", printGPRSTimer2, 1, ""},
    };
    // The timer rows at the end of the table split an octet into a 3-bit unit and a 5-bit value,
    // and the value is printed in hex. b1 is 101 10001, so unit 5 with value 17 appears as "11".
    // Units 3 and 5 both read as one minute. A deactivated timer still prints its value, as "01
    // e5" shows with 5.
    for (const PrinterCase &c : cases) run(c);
}

// The expected text is built from a bit mask instead of being written out, so each case states
// just which NSAPIs are active. All sixteen lines are expected even when the element carries one
// octet.
TEST(CommonPrinters, PdpContextStatus) {
    // Sixteen lines, NSAPI n active when its bit is set.
    auto lines = [](unsigned active) {
        std::string s;
        // One space fewer from NSAPI 10 on makes up for the second digit: 7 + 40 and 8 + 39 both
        // give a label 47 characters wide, which keeps the values in one column. In the condition
        // the shift binds first, then the mask, then the choice.
        for (int i = 0; i < 16; ++i)
            s += pad("         ", 0, "NSAPI " + std::to_string(i) + std::string(i < 10 ? 40 : 39, ' '),
                     active >> i & 1 ? "PDP-ACTIVE" : "PDP-INACTIVE");
        return s;
    };
    // The first octet holds NSAPI 0 to 7 and the second 8 to 15, each with its lowest number in
    // the lowest bit. 20 sets bit 5, so NSAPI 5; 81 sets bits 0 and 7 of the second octet, so
    // NSAPI 8 and 15.
    run({"two octets", "02 20 81", printPdpContextStatus, 3, lines(1u << 5 | 1u << 8 | 1u << 15)});
    // L 1: the missing second octet reads as inactive; the 0xEE after the element is not read.
    run({"one octet", "01 20", printPdpContextStatus, 2, lines(1u << 5)});
}

// A length of 4 where the other classmark 2 row has 3 is reported but not fatal: the known fields
// are still decoded and the surplus octet is counted.
TEST(CommonPrinters, Classmark2TooLongIsReported) {
    auto v = hex("04 33 59 a6 ff");
    Capture cap;
    // The capture has to start before the printer runs, because the length message goes to stderr,
    // apart from the decoded text held by cap.
    testing::internal::CaptureStderr();
    // The result follows the declared length, 4 + 1, so a caller that advances by it lands behind
    // the surplus ff.
    EXPECT_EQ(printMobileStationClassmark2(v.data()), 5);
    // Reading the captured text also ends the capture and restores stderr. Only the start of the
    // message is matched, so its remaining words may change freely.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid length: "), std::string::npos);
    // A5/2 is the last field in the full classmark 2 row, so finding it shows that decoding went
    // on to the end despite the message.
    EXPECT_NE(cap.text().find("A5/2"), std::string::npos);
}

namespace {
std::string a5(int n, bool on) { return cipherLine("A5/", n, on); }
// The flags run from the lowest of the three multiband bits to the highest. The octet 1f is 0 001
// 1111: a spare bit, then 001, which sets b1 alone, then the four A5 bits.
std::string band(bool b1, bool b2, bool b3) {
    return H("Multiband Supported") + S("Band 1, P-GSM", b1 ? "Supported" : "Not Supported") +
           S("Band 2, E-GSM", b2 ? "Supported" : "Not Supported") +
           S("Band, 3 DCS 1800", b3 ? "Supported" : "Not Supported");
}
}  // namespace

// The element is a bit stream in which most optional fields follow a presence bit, so one misread
// width shifts everything after it. In the first case 50 is 0 101 0000: spare bit, two bands, no
// A5/4 to A5/7. Then 14 gives capability 2 = 1 and capability 1 = 4, and aa starts with presence
// bit 1 and R support 010 = 2. Near the end the DTM bits read 01, 1, 1, 10: sub-class 5, MAC mode,
// EGPRS present, sub-class 9.
TEST(CommonPrinters, Classmark3) {
    // Two bands (5): capability 2 before 1; DTM with EGPRS: the 2-bit EGPRS
    // sub-class follows its presence flag directly (TS 24.008 10.5.1.7).
    const std::string twoBands =
        band(true, false, true) + H("A5 Bits") + a5(7, false) + a5(6, false) + a5(5, false) + a5(4, false) +
        F("Associated Radio Capability 2", "0x01") + F("Associated Radio Capability 1", "0x04") +
        F("R Support", "0x02") + F("Multislot Capability", "0x0a") +
        F("UCS2 Support", "The ME Has No Preference Between The Default Alphabet And UCS2") +
        F("Extended Measurement Cap", "The MS Does Not Support EM") + F("MS Mesaurement Capability", "Not Present") +
        F("MS Positioning Method Cap", "Not Present") + F("EDGE Multislot Capability", "Not Present") +
        F("EDGE Struct", "Not Present") + F("GSM 400 Bands Support", "Not Present") +
        F("GSM 850 Associated Radio Cap", "Not Present") + F("PCS 1900 Associated Radio Cap", "Not Present") +
        F("UMTS FDD RAT Capability ", "Supported") + F("UMTS TDD RAT Capability ", "Not Supported") +
        F("CDMA 2000 RAT Capability ", "Not Supported") +
        F("DTM GPRS Multislot Sub Class", "Sub-Class 5 Supported") +
        F("MAC Mode", "Dynamic And Fixed Allocation Supported") + F("DTM EGPRS Support", "Supported") +
        F("DTM EGPRS Multislot Sub Class", "Sub-Class 9 Supported") + F("Single Band Support", "Not Present");
    run({"two bands, dtm egprs", "06 50 14 aa a0 12 f0", printMobileStationClassmark3, 7, twoBands});

    // One band (1): four spare bits, then the lower-case capability 1 label;
    // the optional groups with sub-lines.
    const std::string head =
        band(true, false, false) + H("A5 Bits") + a5(7, true) + a5(6, true) + a5(5, true) + a5(4, true) +
        F("Associated Radio capability 1", "0x03") + F("R Support", "Not Present") +
        F("Multislot Capability", "Not Present") +
        F("UCS2 Support", "The ME Has A Preference For The Default Alphabet") +
        F("Extended Measurement Cap", "The MS Supports EM") + F("MS Mesaurement Capability", "") + S("SMS Value", "3/4 timeslot") + S("SM Value", "4/4 timeslot") +
        F("MS Positioning Method Cap", "") + S("MS Assisted E-OTD", "Supported") +
        S("MS Based E-OTD", "Not Supported") + S("MS Assisted GPS", "Supported") +
        S("MS Based GPS", "Not Supported") + S("MS Conventional GPS", "Not Supported") +
        F("EDGE Multislot Capability", "0x07") + F("EDGE Struct", "") +
        S("Modulation Capability", "8-PSK Supported For Uplink Transmission And Downlink Reception") +
        S("EDGE RF Capability 1", "0x02") + S("EDGE RF Capability 2", "Not Present") +
        F("GSM 400 Bands Support", "") + S("GSM 450", "Supported") +
        S("GSM 480", "Not Supported") + S("Associated Radio Cap", "0x05") +
        F("GSM 850 Associated Radio Cap", "Not Present");
    // These lines come from the last bit of 95 and the octet 60. That last bit announces the PCS
    // 1900 field, 0110 gives its value 6, and the four zero bits left are the three RAT flags and
    // the absent DTM group. Keeping them apart from head lets the shortened case reuse head
    // unchanged.
    const std::string tail = F("PCS 1900 Associated Radio Cap", "0x06") +
                             F("UMTS FDD RAT Capability ", "Not Supported") +
                             F("UMTS TDD RAT Capability ", "Not Supported") +
                             F("CDMA 2000 RAT Capability ", "Not Supported") +
                             F("DTM GPRS Multislot Sub Class", "Not Present");
    // The eighth value octet is used up to its last bit, so no bit remains for single band
    // support, and its line is missing instead of reading "Not Present". With that octet removed,
    // the presence bit for PCS 1900 is still set but its value is gone, and nothing is printed for
    // it.
    run({"one band, all groups; ends before single band", "08 1f 03 19 1e 93 f9 95 60",
         printMobileStationClassmark3, 9, head + tail});
    // The walk stops cleanly at the first field the element does not hold.
    run({"cut before pcs 1900", "07 1f 03 19 1e 93 f9 95", printMobileStationClassmark3, 8, head});
    // 03 is four spare bits and the value 3. R support is next, and without its presence bit it
    // gets no line.
    run({"cut after the associated capability", "02 1f 03", printMobileStationClassmark3, 3,
         band(true, false, false) + H("A5 Bits") + a5(7, true) + a5(6, true) + a5(5, true) + a5(4, true) +
             F("Associated Radio capability 1", "0x03")});
    // 1f holds the bands and the A5 bits in full, so both groups are printed, and the walk ends at
    // the spare bits.
    run({"cut in the associated capability", "01 1f", printMobileStationClassmark3, 2,
         band(true, false, false) + H("A5 Bits") + a5(7, true) + a5(6, true) + a5(5, true) + a5(4, true)});
    // With no value octets even the multiband heading is left out.
    run({"L 0", "00", printMobileStationClassmark3, 1, ""});
}

// An Ie is built from a start and an end pointer, so a buffer can be shorter than its length octet
// claims.
TEST(CommonPrinters, BoundedViewReadsNothingPastEnd) {
    // The internal forms stop at the view's end even when L says more.
    const uint8_t imsi[] = {0x08, 0x29, 0x26, 0x10};
    Capture cap;
    // L is 8 but just three value octets are in view. The digits stop at "26201", while the result
    // is still 8 + 1: it is taken from L and can exceed the view.
    EXPECT_EQ(nas::printMobileIdentity(nas::Ie{imsi, imsi + sizeof imsi}), 9);
    EXPECT_EQ(cap.text(), F("Identity Type Selection", "IMSI") + F("Identity Digits:", "26201"));
    const uint8_t cm3[] = {0x20, 0x1f};
    // The view ends right after the length octet, leaving 1f outside. The result is again L plus
    // one, 0x20 + 1.
    EXPECT_EQ(nas::printMobileStationClassmark3(nas::Ie{cm3, cm3 + 1}), 0x21);
}
