// Units of the radio-resource printers (TS 44.018 10.5.2): the exported C
// forms on fixed octets, the bounded internal forms on short views.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "nasFuncRr.h"        // exported C forms (include/)
#include "print/nasFuncRr.h"  // internal forms

#include "printCapture.h"

namespace {

using testing_nas::capture;
using testing_nas::hex;

// One field line: nine blanks, the label in 47 columns, the value.
std::string ln(const std::string &label, const std::string &value) {
    std::string s = "         " + label;
    s.resize(9 + 47 > s.size() ? 9 + 47 : s.size(), ' ');
    return s + value + "\n";
}

using Exported = int (*)(unsigned char *);

struct Case {
    const char *name;
    Exported fn;
    std::vector<unsigned char> in;
    int result;
    std::string out;
};

std::string accessClasses(unsigned barredMask) {
    std::string s;
    for (int n = 0; n < 16; ++n) {
        char b[64];
        snprintf(b, sizeof b, "         Access Control Class %-26i", n);
        s += b;
        s += (barredMask >> (15 - n) & 1) ? "Barred\n" : "Not Barred\n";
    }
    return s;
}

std::string rach(const char *retrans, const char *slots, const char *barred, const char *reest, unsigned acc) {
    return ln("Maximum Number Of Retransmissions:", retrans) + ln("Number of slots to spread transmission:", slots) +
           ln("Cell Barred for Access", barred) + ln("Call reestablishment:", reest) + accessClasses(acc);
}

std::string chanRestSingle(int ts, int tsc, int arfcn) {
    return ln("Timeslot Number", std::to_string(ts)) + ln("Training Sequence Code", std::to_string(tsc)) +
           ln("Hopping Channel", "Single RF Channel") + ln("ARFCN", std::to_string(arfcn));
}

const std::string kPad60(60, ' ');

class RrPrinters : public ::testing::TestWithParam<Case> {};

TEST_P(RrPrinters, PrintLinesAndResult) {
    Case c = GetParam();
    int r = 0;
    std::string got = capture([&] { r = c.fn(c.in.data()); });
    EXPECT_EQ(got, c.out);
    EXPECT_EQ(r, c.result);
}

const Case kCases[] = {
    {"CellDescription", printCellDescription, {0xED, 0x12}, 2,
     ln("Network Colour Code", "5") + ln("Basestation Colour Code", "5") + ln("BCCH ARFCN", "786")},
    {"CellOptionsBcch", printCellOptionsBcch, {0x55}, 1,
     ln("Power Control Indicator", "Set") + ln("DTX Indicator", "The UE Shall Use UL DTX") +
         ln("Radio Link Timeout", "24")},
    // DTX 3 prints nothing after its label; the next label follows on the same line.
    {"CellOptionsBcchDtx3", printCellOptionsBcch, {0x30}, 1,
     ln("Power Control Indicator", "Not Set") + "         DTX Indicator" + std::string(47 - 13, ' ') +
         ln("Radio Link Timeout", "4")},
    {"CellOptionsSacch", printCellOptionsSacch, {0xA1}, 1,
     ln("Power Control Indicator", "Not Set") +
         ln("DTX Indicator", "The UE Shall Not Use UL DTX On TCH-F, The UE Shall Use UL DTX On TCH-H") +
         ln("Radio Link Timeout", "8").substr(0, 9 + 47 + 1)},
    {"CellSelectionParameters", printCellSelectionParameters, {0x65, 0x8A}, 2,
     ln("Cell Reselect Hysteresis", "6 dB") + ln("Maximum TX Power For CCH Access", "0x05") +
         ln("Minimum Received Signal Strength For Access", "0x0a") +
         ln("Additional Reselect Parameter Indication", "1") + ln("New Establishment Causes", "Not Supported")},
    {"MacModeAndChannelCodingReq", printMacModeAndChannelCodingReq, {0x0B}, 0,
     ln("MAC Mode", "0x02") + ln("Coding Sceme", "4")},
    // Code 8: SDCCH/8 subchannel 0; non-hopping ARFCN 1023.
    {"ChannelDescriptionSdcch8", printChannelDescription, {0x41, 0x03, 0xFF}, 3,
     ln("Channel Type And TDMA Offset", "SDCCH/8 + SACCH/C8 or CBCH (SDCCH/8): Subchannel = 0") +
         chanRestSingle(1, 0, 1023)},
    {"ChannelDescriptionCode0", printChannelDescription, {0x00, 0x00, 0x00}, 3,
     ln("Channel Type And TDMA Offset", "Reserved") + chanRestSingle(0, 0, 0)},
    // Hopping: MAIO from bits 4-1 of octet 2 and bits 8-7 of octet 3.
    {"ChannelDescriptionHopping", printChannelDescription, {0x0A, 0xB5, 0xC7}, 3,
     ln("Channel Type And TDMA Offset", "TCH/F + ACCHs") + ln("Timeslot Number", "2") +
         ln("Training Sequence Code", "5") + ln("Hopping Channel", "RF Hopping Channel") + ln("MAIO", "23") +
         ln("HSN", "7")},
    {"ChannelDescription2Code0", printChannelDescription2, {0x00, 0x00, 0x00}, 3,
     ln("Channel Type And TDMA Offset", "TCH/F + FACCH/F and SACCH/M") + chanRestSingle(0, 0, 0)},
    {"ChannelDescription2TchH", printChannelDescription2, {0x1F, 0xE0, 0x40}, 3,
     ln("Channel Type And TDMA Offset", "TCH/H + ACCHs: Subchannel = 1") + chanRestSingle(7, 7, 64)},
    {"ChannelDescription2Code17", printChannelDescription2, {0x88, 0x00, 0x00}, 3,
     ln("Channel Type And TDMA Offset", "TCH/F + FACCH/F and SACCH/M") + chanRestSingle(0, 0, 0)},
    {"ChannelDescription2Code16", printChannelDescription2, {0x80, 0x00, 0x00}, 3,
     ln("Channel Type And TDMA Offset", "Reserved") + chanRestSingle(0, 0, 0)},
    {"ChannelMode", printChannelMode, {0x21}, 1, ln("Mode", "0x21")},
    {"UtranClassmark", printUtranClassmark, {0x03, 0x0A, 0x0B, 0xFF}, 4,
     "         UTRAN Classmark Value" + std::string(50 - 21, ' ') + "0x0a0bff\n"},
    {"ClassmarkEnquiryMaskAllRequested", printClassmarkEnquiryMask, {0x01, 0x00}, 2,
     ln("Classmark Enquiry Mask Value", "0x00 : CLASSMARK CHANGE Message Is Requested") + kPad60 +
         "UTRAN CLASSMARK CHANGE Message Is Requested\n" + kPad60 +
         "CDMA 2000 CLASSMARK CHANGE Message Is Requested\n"},
    {"ClassmarkEnquiryMaskNoneRequested", printClassmarkEnquiryMask, {0x01, 0xF8}, 2,
     ln("Classmark Enquiry Mask Value", "0xf8 : CLASSMARK CHANGE Message Is Not Requested") + kPad60 +
         "UTRAN CLASSMARK CHANGE Message Is Not Requested\n" + kPad60 +
         "CDMA 2000 CLASSMARK CHANGE Message Is Not Requested\n"},
    // Algorithm identifier: bits 4-2 plus 1, so A5/5 to A5/7 are not folded onto A5/1 to A5/3.
    {"CipheringModeA51", printCipheringMode, {0x21}, 0,
     ln("Algorithm Identifier", "A5/1") + ln("SC", "Start Ciphering")},
    {"CipheringModeA57", printCipheringMode, {0x0C}, 0,
     ln("Algorithm Identifier", "A5/7") + ln("SC", "No Ciphering")},
    {"CipheringModeA55", printCipheringMode, {0x99}, 0,
     ln("Algorithm Identifier", "A5/5") + ln("SC", "Start Ciphering")},
    // Cipher response: bit 5 of the octet; bit 1 belongs to the ciphering mode setting.
    {"CipherResponseOctet21", printCipherResponse, {0x21}, 0, ln("SR", "IMEISV Shall Not Be Included")},
    {"CipherResponseOctet10", printCipherResponse, {0x10}, 0, ln("SR", "IMEISV Shall Be Included")},
    {"ControlChannelDescription", printControlChannelDescription, {0xD0, 0x0A, 0xC8}, 3,
     ln("MSC Release", "MSC is Release '99 onwards") +
         ln("Attach-detach allowed", "MSs in the cell shall apply IMSI attach and detach procedure") +
         ln("BS-AG-BLKS-RES", "2 blocks reserved for access grant") +
         ln("CCCH Configuration", "1 basic physical channel used for CCCH, not combined with SDCCHs") +
         ln("Cell Bar Qualify 2", "Reserved, shall be interpreted as: Voice not supported, cell not barred, low "
                                  "cell selection priority") +
         ln("BS-PA-MFRMS",
            "4 multiframes period for transmission of PAGING REQUEST messages to the same paging subgroup") +
         ln("T3212 timeout value", "200 deciHours")},
    {"ControlChannelDescriptionReserved", printControlChannelDescription, {0x19, 0x07, 0x00}, 3,
     ln("MSC Release", "MSC is Release '98 or older") +
         ln("Attach-detach allowed", "MSs in the cell are not allowed to apply IMSI attach and detach procedure") +
         ln("BS-AG-BLKS-RES", "Reserved") +
         ln("CCCH Configuration", "1 basic physical channel used for CCCH, combined with SDCCHs") +
         ln("Cell Bar Qualify 2", "Cell Bar Qualify 2 inactive") +
         ln("BS-PA-MFRMS",
            "9 multiframes period for transmission of PAGING REQUEST messages to the same paging subgroup") +
         ln("T3212 timeout value", "Infinite")},
    {"HandoverReference", printHandoverReference, {0x7F}, 1, ln("Reference", "0x7f")},
    {"MultislotAllocation", printMultislotAllocation, {0x02, 0x05, 0x40}, 3,
     ln("Downlink Channel Assignment", "Main Link Timeslot + 1 Assigned") + "Main Link Timeslot + 3 Assigned\n" +
         ln("Uplink Channel Assignment", "Main Link Timeslot + 7 Assigned")},
    {"MultislotAllocationSameAsDownlink", printMultislotAllocation, {0x01, 0x80}, 2,
     "         Downlink Channel Assignment" + std::string(47 - 27, ' ') +
         ln("Uplink Channel Assignment", "Same As Downlink Assignment")},
    {"PowerCommand", printPowerCommand, {0x3F}, 1, ln("FPC", "In Use") + ln("Power Level", "0x1f")},
    {"PowerCommandAndAccessType", printPowerCommandAndAccessType, {0x85}, 1,
     ln("Access Type Control", "Sending Of Handover Access Is Optional") + ln("FPC", "Not In Use") +
         ln("Power Level", "0x05")},
    // t = 9: 12 slots; the access classes from bit 8 of octet 2 on.
    {"RachControlParameter", printRachControlParameter, {0xE5, 0x80, 0x01}, 3,
     rach("Seven", "12 Slots Used", "The cell is not barred", "Not Allowed", 0x8001)},
    {"RachControlParameterT10", printRachControlParameter, {0x2A, 0x00, 0x00}, 3,
     rach("One", "14 Slots Used", "The cell is barred", "Allowed", 0)},
    {"RrCause111", printRrCause, {0x6F}, 1, ln("Cause Value", "0x6f : Protocol Error Unspecified")},
    {"RrCause7", printRrCause, {0x07}, 1, ln("Cause Value", "0x07 : Normal Event")},
    {"Tlli", printTemporaryLogicalLinkIdentity, {0x12, 0x34, 0x56, 0x78}, 4, ln("TLLI Value", "0x12345678")},
    {"SuspensionCause2", printSuspensionCause, {0x02}, 1, ln("Cause Value", "0x02 : MO Short message service")},
    {"SuspensionCause7", printSuspensionCause, {0x07}, 1,
     ln("Cause Value", "0x07 : Emergency call, mobile originating call or call re-establishment")},
    {"IsToUtranHoCommand", printIsToUtranHoCommand, {0x03, 0x01, 0x02, 0x03}, 4, ln("Value Part", "0x010203")},
    {"BaRange", printBaRange, {0x06, 0x02, 0x00, 0x3F, 0xF3, 0xFF, 0xFF}, 7,
     ln("Number Of Ranges", "2") + ln("Range", "1 Lower 0") + ln("Range", "1 Higher 1023") +
         ln("Range", "2 Lower 255") + ln("Range", "2 Higher 1023")},
    {"BaListPrefRangeAndFreq", printBaListPref, {0x03, 0x80, 0x3F, 0xF8}, 4,
     ln("Range Limits", "").substr(0, 9 + 47) + "\n" + "            Range Lower" + std::string(32 - 11, ' ') +
         "0x01\n" + "            Range Upper" + std::string(32 - 11, ' ') + "0x3ff\n" +
         ln("BA Frequency", "Not Present")},
    {"BaListPrefFreqOnly", printBaListPref, {0x02, 0x60, 0x10}, 3,
     ln("Range Limits", "Not Present") + ln("BA Frequency", "0x201")},
    {"UtranFrequencyList", printUtranFrequencyList, {0x04, 0x80, 0x07, 0x80, 0x04}, 5,
     ln("FDD Frequencies", "0x03") + ln("TDD Frequencies", "0x2001")},
    {"UtranFrequencyListNone", printUtranFrequencyList, {0x02, 0x00, 0x00}, 3,
     ln("FDD Frequencies", "Not Present") + ln("TDD Frequencies", "Not Present")},
};

INSTANTIATE_TEST_SUITE_P(Rr, RrPrinters, ::testing::ValuesIn(kCases),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(RrPrinters, NccPermittedFromBit8) {
    unsigned char o = 0x81;  // NCC 0 and NCC 7
    int r = 0;
    std::string got = capture([&] { r = printNccPermitted(&o); });
    std::string want;
    for (int n = 0; n < 8; ++n) {
        char b[64];
        snprintf(b, sizeof b, "         NCC %-43i", n);
        want += b;
        want += (n == 0 || n == 7) ? "Permitted For Monitoring\n" : "Not Permitted For Monitoring\n";
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(r, 1);
}

TEST(RrPrinters, SysInfoRestOctetsPrintNothing) {
    struct {
        int (*fn)(void);
        int result;
    } const t[] = {{printSysInfo1RestOctets, 1},   {printSysInfo2BisRestOctets, 1},
                   {printSysInfo2TerRestOctets, 4}, {printSysInfo2QaterRestOctets, 20},
                   {printSysInfo3RestOctets, 4},   {printSysInfo6RestOctets, 7},
                   {printSysInfo7RestOctets, 7},   {printSysInfo8RestOctets, 20},
                   {printSysInfo9RestOctets, 17},  {printSysInfo13RestOctets, 20},
                   {printSysInfo16RestOctets, 20}, {printSysInfo17RestOctets, 20},
                   {printSysInfo18RestOctets, 20}, {printSysInfo19RestOctets, 20},
                   {printSysInfo20RestOctets, 20}};
    for (const auto &c : t) {
        int r = 0;
        EXPECT_EQ(capture([&] { r = c.fn(); }), "");
        EXPECT_EQ(r, c.result);
    }
}

// Inner lengths that lie: the LV printers stop at the view's end.
TEST(RrBounds, LvPrintersStopAtTheView) {
    const uint8_t utran[] = {0x09, 0xAB, 0xCD};  // L = 9, two octets present
    std::string got = capture([&] { nas::printUtranClassmark(nas::Ie{utran, utran + 3}); });
    EXPECT_EQ(got, "         UTRAN Classmark Value" + std::string(50 - 21, ' ') + "0xabcd\n");
    const uint8_t ho[] = {0x05, 0x11};
    EXPECT_EQ(capture([&] { EXPECT_EQ(nas::printIsToUtranHoCommand(nas::Ie{ho, ho + 2}), 6); }),
              ln("Value Part", "0x11"));
    // L = 0: nothing to show.
    const uint8_t empty[] = {0x00};
    EXPECT_EQ(capture([&] { nas::printClassmarkEnquiryMask(nas::Ie{empty, empty + 1}); }), "");
    EXPECT_EQ(capture([&] { nas::printUtranClassmark(nas::Ie{empty, empty + 1}); }), "");
    // No octet at all: result 1, nothing printed.
    EXPECT_EQ(capture([&] { EXPECT_EQ(nas::printMultislotAllocation(nas::Ie{empty, empty}), 1); }), "");
}

// ---- Frequency lists (TS 44.018 10.5.2.13 formats) ----

// MSB-first bit writer for building 16-octet lists.
struct ListBuilder {
    std::vector<unsigned char> o = std::vector<unsigned char>(16, 0);
    size_t pos = 0;
    ListBuilder &put(unsigned v, unsigned n) {
        for (unsigned i = n; i-- > 0; ++pos)
            if (v >> i & 1) o[pos >> 3] |= 0x80 >> (pos & 7);
        return *this;
    }
};

std::string cellLine(unsigned arfcn, const char *text) {
    char b[128];
    snprintf(b, sizeof b, "         Cell Absolute RF Channel Number %-15u%s\n", arfcn, text);
    return b;
}

std::string wLine(unsigned k, unsigned v) {
    char b[80];
    snprintf(b, sizeof b, "         W %-47u%u\n", k, v);
    return b;
}

// got begins with want.
#define EXPECT_PREFIX(got, want)                     \
    do {                                             \
        std::string w_ = (want);                     \
        EXPECT_EQ((got).substr(0, w_.size()), w_);   \
    } while (0)

const std::string kComplete = ln("Extension Indicator", "The information element carries the complete BA");

struct RangeCase {
    const char *name;
    unsigned formatBits;  // b4 b3 b2 after "10" and two header bits
    const char *formatText;
    unsigned count;
    std::vector<unsigned> widths;  // W(1), W(2)-W(3), W(4)-W(7), W(8)-W(15), W(16) on
};

class RrRangeFormats : public ::testing::TestWithParam<RangeCase> {};

// W(k) = k modulo its width, packed with the standard's widths; printed one per line.
TEST_P(RrRangeFormats, WParametersTakeTheirWidths) {
    const RangeCase &c = GetParam();
    ListBuilder b;
    b.put(2, 2).put(0, 2).put(c.formatBits, 3);
    std::string want = ln("Format Id", c.formatText);
    if (c.formatBits == 0) {
        b.pos = 5;
        b.put(1, 1);  // F0
        want += ln("Frequency 0 Indicator", "ARFCN 0 Is A Member Of The Set");
    } else {
        b.put(1000, 10);
        want += ln("Origin ARFCN", "1000");
    }
    for (unsigned k = 1; k <= c.count; ++k) {
        unsigned g = k < 2 ? 0 : k < 4 ? 1 : k < 8 ? 2 : k < 16 ? 3 : 4;
        unsigned w = c.widths[g], v = k % (1u << w);
        b.put(v, w);
        want += wLine(k, v);
    }
    ASSERT_LE(b.pos, 128u);
    EXPECT_EQ(capture([&] { EXPECT_EQ(printCellChannelDescription(b.o.data()), 16); }), want);
    // The neighbour cell description prints the same list after its header lines,
    // whatever its BA indicator says.
    b.o[0] |= 0x10;
    EXPECT_EQ(capture([&] { printNeighbourCellDescription(b.o.data()); }),
              kComplete + ln("BA Indicator", "BA(SACCH)") + want);
}

INSTANTIATE_TEST_SUITE_P(Rr, RrRangeFormats,
                         ::testing::Values(RangeCase{"Range1024", 0, "Range 1024 Format", 16, {10, 9, 8, 7, 6}},
                                           RangeCase{"Range512", 4, "Range 512 Format", 17, {9, 8, 7, 6, 5}},
                                           RangeCase{"Range256", 5, "Range 256 Format", 21, {8, 7, 6, 5, 4}},
                                           RangeCase{"Range128", 6, "Range 128 Format", 28, {7, 6, 5, 4, 3}}),
                         [](const auto &i) { return std::string(i.param.name); });

TEST(RrFrequencyLists, BitMap0ListsArfcn124DownTo1) {
    std::vector<unsigned char> l(16, 0);
    l[15] = 0x01;  // ARFCN 1
    l[0] = 0x08;   // ARFCN 124
    std::string want = ln("Format Id", "Bit Map 0 Format");
    for (unsigned a = 124; a >= 1; --a) want += cellLine(a, a == 124 || a == 1 ? "Allocated" : "Not Allocated");
    EXPECT_EQ(capture([&] { EXPECT_EQ(printCellChannelDescription(l.data()), 16); }), want);
}

TEST(RrFrequencyLists, Range1024FirstOctets) {
    std::vector<unsigned char> l(16, 0);
    l[0] = 0x84;
    std::string got = capture([&] { printCellChannelDescription(l.data()); });
    EXPECT_PREFIX(got,
              ln("Format Id", "Range 1024 Format") + ln("Frequency 0 Indicator", "ARFCN 0 Is A Member Of The Set"));
    l[0] = 0x80;
    got = capture([&] { printCellChannelDescription(l.data()); });
    EXPECT_PREFIX(got, ln("Format Id", "Range 1024 Format") +
                                                       ln("Frequency 0 Indicator", "ARFCN 0 Is Not A Member Of The Set"));
}

TEST(RrFrequencyLists, Range512OriginSpansThreeOctets) {
    std::vector<unsigned char> l(16, 0);
    l[0] = 0x89;
    l[1] = 0x00;
    l[2] = 0x80;  // origin = 1 0000 0000 1 = 513
    std::string got = capture([&] { printCellChannelDescription(l.data()); });
    EXPECT_PREFIX(got, ln("Format Id", "Range 512 Format") + ln("Origin ARFCN", "513"));
}

TEST(RrFrequencyLists, VariableBitMapWrapsModulo1024) {
    ListBuilder b;
    b.put(2, 2).put(0, 2).put(7, 3).put(1020, 10);
    b.pos = 16 + 5;
    b.put(1, 1);  // k = 5
    std::string want = ln("Format Id", "Variable Bit Map Format") + ln("Origin ARFCN", "1020");
    for (unsigned k = 1; k <= 111; ++k)
        want += cellLine((1020 + k) % 1024, k == 5 ? "Belongs To The Set" : "Does Not Belong To The Set");
    EXPECT_EQ(capture([&] { printCellChannelDescription(b.o.data()); }), want);
}

TEST(RrFrequencyLists, ReservedFormatsPrintNothingMore) {
    for (unsigned char o1 : {0x40, 0x4E, 0xC0, 0xCE, 0xFF}) {
        std::vector<unsigned char> l(16, 0xFF);
        l[0] = o1;
        EXPECT_EQ(capture([&] { EXPECT_EQ(printCellChannelDescription(l.data()), 16); }), ln("Format Id", "Reserved"))
            << int(o1);
    }
}

TEST(RrFrequencyLists, NeighbourCellDescription2Header) {
    std::vector<unsigned char> l(16, 0);
    l[0] = 0x5E;  // bit 8 = 0: bit map 0 whatever bits 7 and 4-2 say; multiband 2; BA(SACCH)
    std::string got = capture([&] { EXPECT_EQ(printNeighbourCellDescription2(l.data()), 16); });
    EXPECT_PREFIX(got,
              ln("Multiband Reporting", "2") + ln("BA Indicator", "BA(SACCH)") + ln("Format Id", "Bit Map 0 Format"));
    l[0] = 0xE8;  // bit 8 = 1, bit 7 (multiband) not part of F: range 512
    got = capture([&] { printNeighbourCellDescription2(l.data()); });
    EXPECT_PREFIX(got,
              ln("Multiband Reporting", "3") + ln("BA Indicator", "BA(BCCH)") + ln("Format Id", "Range 512 Format"));
}

TEST(RrFrequencyLists, ExtensionIndicator) {
    std::vector<unsigned char> l(16, 0);
    l[0] = 0x20;
    std::string got = capture([&] { printNeighbourCellDescription(l.data()); });
    EXPECT_PREFIX(got,
              ln("Extension Indicator", "The information element carries only a part of the BA") +
                  ln("BA Indicator", "BA(BCCH)"));
}

// A list cut short by the message end prints what its octets hold and reads nothing beyond.
TEST(RrBounds, ListsStopAtTheView) {
    std::vector<unsigned char> l = {0x00, 0xFF};  // bit map 0, 12 cells present
    std::string got = capture([&] { EXPECT_EQ(nas::printCellChannelDescription(nas::Ie{l.data(), l.data() + 2}), 16); });
    std::string want = ln("Format Id", "Bit Map 0 Format");
    for (unsigned a = 124; a >= 121; --a) want += cellLine(a, "Not Allocated");
    for (unsigned a = 120; a >= 113; --a) want += cellLine(a, "Allocated");
    EXPECT_EQ(got, want);

    // Range 512 with the origin cut: only the format line.
    std::vector<unsigned char> r = {0x88, 0x00};
    EXPECT_EQ(capture([&] { nas::printNeighbourCellDescription(nas::Ie{r.data(), r.data() + 2}); }),
              kComplete + ln("BA Indicator", "BA(BCCH)") + ln("Format Id", "Range 512 Format"));

    // Range 1024 in 3 octets: W(1) (cells 6-15) fits, W(2) (cells 16-24) does not.
    std::vector<unsigned char> w = {0x83, 0xFF, 0x00};
    EXPECT_EQ(capture([&] { nas::printCellChannelDescription(nas::Ie{w.data(), w.data() + 3}); }),
              ln("Format Id", "Range 1024 Format") + ln("Frequency 0 Indicator", "ARFCN 0 Is Not A Member Of The Set") +
                  wLine(1, 1023));

    // Nothing at all in the view.
    EXPECT_EQ(capture([&] { EXPECT_EQ(nas::printNeighbourCellDescription2(nas::Ie{w.data(), w.data()}), 16); }), "");
}

TEST(RrBounds, BitStreamElementsStopAtTheirLength) {
    // BA list pref announcing range limits in one octet: nothing printed.
    const uint8_t ba[] = {0x01, 0x80, 0xFF, 0xFF};
    EXPECT_EQ(capture([&] { EXPECT_EQ(printBaListPref(const_cast<uint8_t *>(ba)), 2); }), "");
    // UTRAN frequency list with FDD in two octets: the TDD flag lies beyond L.
    const uint8_t uf[] = {0x02, 0x80, 0x07, 0xFF, 0xFF};  // TDD flag set at cell 15
    EXPECT_EQ(capture([&] { EXPECT_EQ(printUtranFrequencyList(const_cast<uint8_t *>(uf)), 3); }), ln("FDD Frequencies", "0x03"));
    // BA range announcing five ranges in L = 4: only the one that fits.
    const uint8_t br[] = {0x04, 0x05, 0x00, 0x3F, 0xF3, 0xFF};
    EXPECT_EQ(capture([&] { EXPECT_EQ(printBaRange(const_cast<uint8_t *>(br)), 5); }),
              ln("Number Of Ranges", "5") + ln("Range", "1 Lower 0") + ln("Range", "1 Higher 1023"));
    // A length octet beyond the view.
    const uint8_t lie[] = {0x40, 0x80};
    EXPECT_EQ(capture([&] { EXPECT_EQ(nas::printUtranFrequencyList(nas::Ie{lie, lie + 2}), 0x41); }),
              "");
}

}  // namespace
