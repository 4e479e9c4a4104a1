// Units of the GPRS mobility-management element printers (TS 24.008 10.5.5).
#include <gtest/gtest.h>

#include "nasFuncGmm.h"  // exported forms (include/)
#include "print/nasFuncGmm.h"  // internal forms
#include "printCapture.h"

using namespace testing_nas;

namespace {

// The printer is a template argument, so each instantiation is an ordinary one-pointer function
// that fits the table and needs no lambda. This works for printers with exactly the signature
// (unsigned char *, int). printDetachType takes a third argument for the direction and is
// therefore wrapped in lambdas. Passing 0 selects the low half of the octet.
template <int (*P)(unsigned char *, int)>
int lo(unsigned char *p) { return P(p, 0); }
// Passing 1 selects the high half, so the rows using it carry their value in the first hex digit:
// "20" is read as 2.
template <int (*P)(unsigned char *, int)>
int hi(unsigned char *p) { return P(p, 1); }

// The split cycle comes from the first octet alone, so rows that vary just that octet can share
// one text for the rest.
std::string drx(const char *cycle, const std::string &rest) { return F("Split PG Cycle Code", cycle) + rest; }
// This is what a second octet of 00 decodes to: CCCH bit clear, timer 0 and coefficient 0.
const std::string kDrxRest = F("Split Pg Cycle On CCCH", "Not Supported By The UE") +
                             F("Non-DRX Timer", "No Non-DRX Mode After Transfer State") +
                             F("CN Specific DRX Cycle Length", "Coefficient Not Specified By The UE");

// One list entry is 12 bits, a 4-bit NSAPI and an 8-bit number, and yields two lines. The number
// is passed as text because it is expected in hex with two digits, as in "0x01", while the NSAPI
// is decimal.
std::string npdu(int nsapi, const char *num) {
    return pad("            ", 36, "NSAPI", std::to_string(nsapi)) + pad("            ", 36, "Receive N-PDU Number Value", num);
}

}  // namespace

// The rows cover ordinary values together with the edges of each code range, where a reserved or
// unknown value must still produce a defined text. An unlisted GMM cause such as 01 keeps its
// number and falls back to "Protocol Error". The TMSI status row for 03 expects the label with its
// padding and neither a value nor a line end.
TEST(GmmPrinters, Table) {
    // The DRX rows sit on the edges of the cycle code: 10 and 64 print as themselves, 0 gives 704,
    // 65 gives 71, 98 gives 352 and 99 drops to 1. The second octet 7f splits into coefficient 7,
    // the CCCH bit and timer 7, which is 64 seconds; timer 1 is 1 second. A detach value of 9 is
    // power-off plus type 1 from the mobile, but from the network the top bit prints nothing and
    // type 1 means re-attach.
    const PrinterCase cases[] = {
        {"attach result combined", "03", lo<printAttachResult>, 1,
         F("Result Of Attach", "Combined GPRS/IMSI Attached")},
        {"attach result reserved", "20", hi<printAttachResult>, 1, F("Result Of Attach", "Reserved")},
        {"attach type", "0b", lo<printAttachType>, 1,
         F("Follow On Request", "Follow-On Reqest Pending") + F("Type Of Attach", "Combined GPRS/IMSI Attach")},
        {"attach type 1", "10", hi<printAttachType>, 1,
         F("Follow On Request", "No Follow-On Reqest Pending") + F("Type Of Attach", "GPRS Attach")},
        {"ciphering not used", "00", lo<printCipheringAlgorithm>, 1, F("Type of Algorithm", "Ciphering Not Used")},
        {"ciphering gea/2", "20", hi<printCipheringAlgorithm>, 1,
         F("Type of Algorithm", "GPRS Encryption Algorithm GEA/2")},
        {"tmsi status valid", "91", printTmsiStatus, 1, F("TMSI Flag", "Valid TMSI Available")},
        {"tmsi status spare: label alone", "03", printTmsiStatus, 1, "         TMSI Flag" + std::string(38, ' ')},
        {"detach 9 mobile to network", "09", [](unsigned char *p) { return printDetachType(p, 0, 1); }, 1,
         F("Power Off", "Power Switched Off") + F("Type Of Detach", "GPRS Detach")},
        {"detach 9 network to mobile", "09", [](unsigned char *p) { return printDetachType(p, 0, 0); }, 1,
         F("Type Of Detach", "Re-Attach Required")},
        {"detach high, imsi", "20", [](unsigned char *p) { return printDetachType(p, 1, 1); }, 1,
         F("Power Off", "Normal Detach") + F("Type Of Detach", "IMSI Detached")},
        {"detach 3 network to mobile", "03", [](unsigned char *p) { return printDetachType(p, 0, 0); }, 1,
         F("Type Of Detach", "IMSI Detach (After VLR Failure)")},
        {"drx 0", "00 00", printDRXParameter, 2, drx("704", kDrxRest)},
        {"drx 64", "40 00", printDRXParameter, 2, drx("64", kDrxRest)},
        {"drx 98", "62 00", printDRXParameter, 2, drx("352", kDrxRest)},
        {"drx 65", "41 00", printDRXParameter, 2, drx("71", kDrxRest)},
        {"drx 99", "63 00", printDRXParameter, 2, drx("1", kDrxRest)},
        {"drx fields", "0a 7f", printDRXParameter, 2,
         drx("10", F("Split Pg Cycle On CCCH", "Supported By The UE") +
                       F("Non-DRX Timer", "Max 64 Sec Non-DRX Mode After Transfer State") +
                       F("CN Specific DRX Cycle Length", "Coefficient 7"))},
        {"drx timer 1", "0a 01", printDRXParameter, 2,
         drx("10", F("Split Pg Cycle On CCCH", "Not Supported By The UE") +
                       F("Non-DRX Timer", "Max 1 Sec Non-DRX Mode After Transfer State") +
                       F("CN Specific DRX Cycle Length", "Coefficient Not Specified By The UE"))},
        {"force to standby", "01", lo<printForceToStandby>, 1, F("Force To Standby", "Indicated")},
        {"force to standby 3", "30", hi<printForceToStandby>, 1, F("Force To Standby", "Not Indicated")},
        {"p-tmsi signature", "ab cd ef", printPTMSISignature, 3, F("P-TMSI Signature Value", "0xabcdef")},
        {"p-tmsi signature 2", "03 01 02 03", printPTMSISignature2, 4, F("P-TMSI Signature 2 Value", "0x010203")},
        {"p-tmsi signature 2 L 0", "00", printPTMSISignature2, 1, ""},
        {"imeisv requested", "10", hi<printImeisvRequest>, 1, F("IMEISV request", "Requested")},
        {"imeisv not requested", "02", lo<printImeisvRequest>, 1, F("IMEISV request", "Not Requested")},
        {"gmm cause 7", "07", printGMMCause, 1, F("Cause Value", "0x07 : GPRS Services Not Allowed")},
        {"gmm cause 0x30", "30", printGMMCause, 1, F("Cause Value", "0x30 : Retry Upon Entry Into A New Cell")},
        {"gmm cause 99", "63", printGMMCause, 1, F("Cause Value", "0x63 : IE Non-Existent Or Not Implemented")},
        {"gmm cause 111", "6f", printGMMCause, 1, F("Cause Value", "0x6f : Protocol Error, Unspecified")},
        {"gmm cause unknown", "01", printGMMCause, 1, F("Cause Value", "0x01 : Protocol Error")},
        {"routing area", "62 f2 10 ab cd 7e", printRoutingAreaId, 6,
         F("MCC Digits", "262") + F("MNC Digits", "01") + F("Location Area Code", "0xabcd") +
             F("Routing Area Code", "0x7e                  ")},
        {"update result", "10", hi<printUpdateResult>, 1, F("Result Of Update", "Combined RA/LA Updated")},
        {"update result reserved", "04", lo<printUpdateResult>, 1, F("Result Of Update", "Reserved")},
        {"update type", "0a", lo<printUpdateType>, 1,
         F("Follow On Request", "Follow-On Reqest Pending") +
             F("Type Of Update", "Combined RA/LA Updating With IMSI Attach")},
        {"a&c reference", "c0", hi<printAandCReferenceNumber>, 1, F("A&C Reference Number Value", "0x0c")},
        {"service type paging", "20", hi<printServiceType>, 1, F("Service Type", "Paging Response")},
        {"service type reserved", "05", lo<printServiceType>, 1, F("Service Type", "Reserved")},
        // Receive N-PDU number list: 12-bit entries.
        {"npdu 2 octets: one entry", "02 5a b0", printReceiveNPDUNumberList, 3,
         F("N-PDU Number List Value", "") + npdu(5, "0xab")},
        {"npdu 3 octets: two entries", "03 5a b6 cd", printReceiveNPDUNumberList, 4,
         F("N-PDU Number List Value", "") + npdu(5, "0xab") + npdu(6, "0xcd")},
        {"npdu 5 octets: three entries", "05 5a b6 cd 70 10", printReceiveNPDUNumberList, 6,
         F("N-PDU Number List Value", "") + npdu(5, "0xab") + npdu(6, "0xcd") + npdu(7, "0x01")},
        {"npdu L 1: no partial entry", "01 5a", printReceiveNPDUNumberList, 2, F("N-PDU Number List Value", "")},
        {"rac 4 octets", "04 00 00 00 00", printMSRadioAccessCapability, 5,
         F("Not Decoded, Invalid Length : ", "4")},
    };
    // In the N-PDU rows an entry is printed only when all 12 bits are there. Five octets hold 40
    // bits: 5ab, 6cd and 701 make three entries and the last 4 bits are ignored. One octet holds 8
    // bits, so the heading stands alone.
    for (const PrinterCase &c : cases) run(c);
}

namespace {
std::string gea(int n, bool on) { return cipherLine("GEA/", n, on); }
// The unnamed namespace gives this helper internal linkage, so the a5 of the common printer tests
// can be linked into the same program without a clash.
std::string a5(int n, bool on) { return cipherLine("A5/", n, on); }
// These lines come from the first octet, d5, but leave out its top bit. That bit is GEA/1, which
// is printed later with the other GEA bits.
const std::string kNetFirst =
    F("SM Capabilities Via Dedicated Channels", "MS Supports MT Point To Point SMS") +
    F("SM Capabilities Via GPRS Channels", "MS Does Not Support MT Point To Point SMS") +
    F("UCS2 Support", "The ME Has No Preference Between The Default Alphabet And UCS2") +
    F("SS Screening Indicator", "1 : Capability Of Handling Of Ellipsis Notation And Phase 2 Error Handling") +
    F("SoLSA Capability", "The ME Does Not Support SoLSA") +
    F("Revision Level", "The MS Is Supporting This Version Of The Protocol");
}  // namespace

// The output order differs from the bit order: GEA/1 is read from the first octet but appears
// after the PFC line, which belongs to the second.
TEST(GmmPrinters, MsNetworkCapability) {
    // d5 = 1 1 0 1 0 1 0 1: GEA/1, SM dedicated, UCS2, SS 01, revision;
    // 60 = 0 1 1 0 0 0 0 0: PFC 0, GEA/2 1, GEA/3 1.
    run({"two octets", "02 d5 60", printMSNetworkCapability, 3,
         kNetFirst + F("PFC Feature Mode", "The MS Does Not Support BSS Packet Flow Procedures") +
             F("GEA bits", "") + S("GEA/1", "Encryption Algorithm Available") + gea(2, true) + gea(3, true) +
             gea(4, false) + gea(5, false) + gea(6, false) + gea(7, false)});
    // Without a second octet the PFC line and the whole GEA group are missing. That includes
    // GEA/1, although its bit is set in d5.
    run({"one octet stops before the second", "01 d5", printMSNetworkCapability, 2, kNetFirst});
    run({"L 0", "00", printMSNetworkCapability, 1, ""});
}

namespace {
// This is a structure with no optional group: A5 bits and multislot data are marked as the same as
// before, and 8PSK is absent. It takes 15 bits counted from the RF power field, and both length
// tests below build on that figure.
const std::string kStruct2 =
    F("Access Technology Type", "GSM 1800") + F("RF Power Capability", "0x01") +
    F("A5 Bits", "Same Values As Preceeding Access Capabilities") +
    F("Controlled Early Classmark Sending", "Option Implemented") +
    F("Pseudo Synchronisation", "Capability Not Present") +
    F("Voice Group Call Service", "No Capability Or No Notifications Wanted") +
    F("Voice Broadcast Service", "No Capability Or No Notifications Wanted") +
    F("Multislot Capabilities", "Same Values As Preceeding Access Capabilities") +
    F("8PSK Power Capability", "Not Present") + F("Compact IM Capability ", "Not Implemented") +
    F("Revision Level ", "Release '99 And Onward") + F("UMTS FDD RAT Capability ", "Supported") +
    F("UMTS TDD RAT Capability ", "Not Supported") + F("CDMA 2000 RAT Capability ", "Not Supported");
}  // namespace

// A structure starts with a 4-bit access type and a 7-bit length that counts the bits after it.
// One more bit then tells whether another structure follows. In the first case 16 13 starts with
// 0001 and 0110000, so type 1 has 48 bits, which is exactly what its fields use.
TEST(GmmPrinters, MsRadioAccessCapability) {
    // Two structures: the second declares three bits more than it decodes
    // (skipped silently), then a 0 bit and zero padding end the list.
    const std::string s1 =
        F("Access Technology Type", "GSM E") + F("RF Power Capability", "0x04") + F("A5 Bits", "") +
        a5(1, true) + a5(2, false) + a5(3, true) + a5(4, false) + a5(5, false) + a5(6, false) + a5(7, false) +
        F("Controlled Early Classmark Sending", "Option Implemented") +
        F("Pseudo Synchronisation", "Capability Not Present") +
        F("Voice Group Call Service", "No Capability Or No Notifications Wanted") +
        F("Voice Broadcast Service", "No Capability Or No Notifications Wanted") + F("Multislot Capabilities", "") +
        S("HSCD Multislot Class", "Not Present") + S("GPRS Multislot Class", "0x0a") +
        S("GPRS Extended Allocation Cap", "Implemented") + S("SMS Value", "Not Present") +
        S("ECSD Multislot Class", "Not Present") + S("EGPRS Multislot Class", "0x0a") +
        S("EGPRS Extended Allocation Cap", "Implemented") + S("DTM GPRS Multislot Sub Class", "0x01") +
        S("Dynamic And Fixed Allocation ", "Supported") + S("DTM EGPRS Multislot Sub Class", "0x02") +
        F("8PSK Power Capability", "0x02") + F("Compact IM Capability ", "Not Implemented") +
        F("Revision Level ", "Release '99 And Onward") + F("UMTS FDD RAT Capability ", "Supported") +
        F("UMTS TDD RAT Capability ", "Not Supported") + F("CDMA 2000 RAT Capability ", "Not Supported");
    // The second structure declares 0010010 = 18 bits and its fields use 15. The three left over
    // are 1 0 1, not zeros, so a walk that failed to skip them would take the first 1 for the
    // start of another structure. After the skip the next bit is 0 and the list ends.
    run({"two structures", "0c 16 13 42 2a a5 5b d9 93 24 50 32 80", printMSRadioAccessCapability, 13, s1 + kStruct2});

    // Declared length two bits short: warning, continue at the declared end.
    std::string s2 = kStruct2;
    // The fields are the same as in kStruct2 and only the access type differs, so the name is
    // replaced in a copy.
    s2.replace(s2.find("GSM 1800"), 8, "GSM E");
    // The length reads 0001101 = 13 while the fields take 15 bits. All fields are printed before
    // the warning. The walk then resumes 13 bits after the length field, where it finds a 0 and
    // stops.
    run({"declared length short", "05 11 a5 03 00 00", printMSRadioAccessCapability, 6,
         s2 + "WARNING: Struct Length Mismatch. Contents Migth Be Erroneously Decoded\n"});

    // A structure ending at the last bit of the value.
    const std::string s3 =
        F("Access Technology Type", "GSM P") + F("RF Power Capability", "0x02") +
        F("A5 Bits", "Same Values As Preceeding Access Capabilities") +
        F("Controlled Early Classmark Sending", "Option Not Implemented") +
        F("Pseudo Synchronisation", "Capability Not Present") +
        F("Voice Group Call Service", "No Capability Or No Notifications Wanted") +
        F("Voice Broadcast Service", "No Capability Or No Notifications Wanted") + F("Multislot Capabilities", "") +
        S("HSCD Multislot Class", "Not Present") + S("GPRS Multislot Class", "Not Present") +
        S("SMS Value", "0x03") + S("SM Value", "0x05") + S("ECSD Multislot Class", "Not Present") +
        S("EGPRS Multislot Class", "Not Present") + S("DTM GPRS Multislot Sub Class", "Not Present") +
        F("8PSK Power Capability", "Not Present") + F("Compact IM Capability ", "Not Implemented") +
        F("Revision Level ", "Release '98 Or Older") + F("UMTS FDD RAT Capability ", "Not Supported") +
        F("UMTS TDD RAT Capability ", "Supported") + F("CDMA 2000 RAT Capability ", "Supported");
    // This warning covers two situations: a value that ends inside a structure, and one that ends
    // before the bit telling whether another structure follows.
    const std::string notComplete = "WARNING: Struct Not Complete. Contents Migth Be Erroneously Decoded\n";
    // The type and length take 11 bits and the declared 29 bring the total to 40, the whole of the
    // five octets. Every field is decoded, yet no bit is left to close the list, so the warning
    // follows the complete text.
    run({"ends at the last bit", "05 03 a8 12 6a 03", printMSRadioAccessCapability, 6, s3 + notComplete});

    // The value ends inside the multislot group: the walk stops before the
    // field that does not fit, then warns.
    run({"cut inside a structure", "05 03 a8 12 6a 03", [](unsigned char *p) {
             // The view holds the length octet and four value octets, so 32 bits are readable
             // although L says 5. The last of them is the ECSD presence bit. The EGPRS presence
             // bit would be the next, so the expected text is cut where that line begins, its
             // indentation included. The result stays at 6, L plus one.
             return nas::printMSRadioAccessCapability(nas::Ie{p, p + 5});
         }, 6,
         s3.substr(0, s3.find("            EGPRS Multislot")) + notComplete});
}
