// Radio-resource element printers of TS 44.018 clause 10.5.2 other than the
// frequency lists: cell and channel descriptions, cell options and selection
// parameters, ciphering mode and response, classmark elements, power
// commands, RACH control parameters, causes and the handover containers.
// Fixed-length printers read their octets through Ie::at(), so a view that
// ends early reads as zero octets rather than past the message.
#include "nasFuncRr.h"

#include "../../include/nasFuncRr.h"  // the exported C forms (same file name)
#include "nasFormat.h"

namespace nas {

const char indentRr_c[20] = "         ";

namespace {

const char *const kInd = indentRr_c;

// "%s%-47s" label followed by one of two meaning texts chosen by a bit.
void flagLine(const char *lbl, unsigned bit, const char *t0, const char *t1) {
    label47(kInd, lbl);
    line(bit ? t1 : t0);
}

// Label then a value in the given format ("0x%02x\n", "%i\n" ...).
template <fmt::Text F>
void valueLine(const char *lbl, int v) {
    label47(kInd, lbl);
    print<F>(v);
}

// Label, the first octet as "0x%02x", the rest as "%02x", line end.
void hexRun(int width, const char *lbl, const Ie &v, size_t from) {
    if (!v.has(from + 1)) return;
    label(kInd, width, lbl);
    print<"0x%02x">(v.p[from]);
    putHex(v.p + from + 1, v.avail() - from - 1);
    print<"\n">();
}

const char *const kDtxBcch[] = {"The UE May Use UL DTX", "The UE Shall Use UL DTX", "The UE Shall Not Use UL DTX"};

const char *const kDtxSacch[] = {
    "The UE May Use UL DTX On TCH-F, The UE Shall Not Use UL DTX On TCH-H",
    "The UE Shall Use UL DTX On TCH-F, The UE Shall Not Use UL DTX On TCH-H",
    "The UE Shall Not Use UL DTX On TCH-F, The UE Shall Not Use UL DTX On TCH-H",
    "The UE Shall Use UL DTX On TCH-F, The UE May Use UL DTX On TCH-H",
    "The UE May Use UL DTX On TCH-F, The UE May Use UL DTX On TCH-H",
    "The UE Shall Use UL DTX On TCH-F, The UE Shall Use UL DTX On TCH-H",
    "The UE Shall Not Use UL DTX On TCH-F, The UE Shall Use UL DTX On TCH-H",
    "The UE May Use UL DTX On TCH-F, The UE Shall Use UL DTX On TCH-H",
};

const char *const kCcchConf[] = {
    "1 basic physical channel used for CCCH, not combined with SDCCHs",
    "1 basic physical channel used for CCCH, combined with SDCCHs",
    "2 basic physical channel used for CCCH, not combined with SDCCHs",
    "Reserved",
    "3 basic physical channel used for CCCH, not combined with SDCCHs",
    "Reserved",
    "4 basic physical channels used for CCCH, not combined with SDCCHs",
    "Reserved",
};

const char *const kCbq2[] = {
    "Cell Bar Qualify 2 inactive",
    "Reserved, shall be interpreted as: Voice not supported, cell not barred, low cell selection priority",
    "Voice not supported, cell not barred, normal cell selection priority",
    "Voice not supported, cell not barred, low cell selection priority",
};

const char *const kTimeslot[] = {
    "Main Link Timeslot + 1 Assigned", "Main Link Timeslot + 2 Assigned", "Main Link Timeslot + 3 Assigned",
    "Main Link Timeslot + 4 Assigned", "Main Link Timeslot + 5 Assigned", "Main Link Timeslot + 6 Assigned",
    "Main Link Timeslot + 7 Assigned",
};

const char *const kRetrans[] = {"One", "Two", "Four", "Seven"};
// Tx-integer codes 10 to 15; codes 0 to 9 are printed as code + 3.
const char *const kSlotsHigh[] = {"14 Slots Used", "16 Slots Used", "20 Slots Used",
                                  "25 Slots Used", "32 Slots Used", "50 Slots Used"};

const CodeText kRrCause[] = {
    {1, "Abnormal Release, Unspecified"},
    {2, "Abnormal Release, Channel Unacceptable"},
    {3, "Abnormal Release, Timer Expired"},
    {4, "Abnormal Release, No Activity On The Radio Path"},
    {5, "Preemptive Release"},
    {6, "UTRAN Configuration Unknown"},
    {8, "Handover Impossible, Timing Advance Out Of Range"},
    {9, "Channel Mode Unacceptable"},
    {10, "Frequency Not Implemented"},
    {12, "Lower Layer Failure"},
    {65, "Call Already Cleared"},
    {95, "Semantically Incorrect Message"},
    {96, "Invalid Mandatory Information"},
    {97, "Message Type Non-Existent Or Not Implemented"},
    {98, "Message Type Not Compatible With Protocol State"},
    {100, "Conditional IE Error"},
    {101, "No Cell Allocation Available"},
    {111, "Protocol Error Unspecified"},
};

const CodeText kSuspensionCause[] = {
    {1, "Location Area Update"},
    {2, "MO Short message service"},
    {3, "Other procedure which can be completed with an SDCCH"},
    {4, "MO Voice broadcast or group call"},
    {5, "Mobile terminating CS connection"},
    {6, "DTM not supported in the cell"},
};

// Channel type codes 2 to 15 (TCH/H and SDCCH), shared by both channel
// descriptions. Returns false for any other code.
bool channelTypeCommon(unsigned v) {
    if (v >= 2 && v <= 3) {
        print<"TCH/H + ACCHs: Subchannel = %i\n">(v % 2);
    } else if (v >= 4 && v <= 7) {
        print<"SDCCH/4 + SACCH/C4 or CBCH (SDCCH/4): Subchannel = %i\n">(v % 4);
    } else if (v >= 8 && v <= 15) {
        print<"SDCCH/8 + SACCH/C8 or CBCH (SDCCH/8): Subchannel = %i\n">(v % 8);
    } else {
        return false;
    }
    return true;
}

// Octets 1 (bits 3-1) to 3 of a channel description: timeslot, training
// sequence and the single or hopping RF channel.
void channelRest(const Ie &e) {
    uint8_t o1 = e.at(0), o2 = e.at(1), o3 = e.at(2);
    valueLine<"%i\n">("Timeslot Number", o1 & 7);
    valueLine<"%i\n">("Training Sequence Code", o2 >> 5);
    label47(kInd, "Hopping Channel");
    if (o2 & 0x10) {
        line("RF Hopping Channel");
        valueLine<"%d\n">("MAIO", (o2 & 0x0F) << 2 | o3 >> 6);
        valueLine<"%d\n">("HSN", o3 & 0x3F);
    } else {
        line("Single RF Channel");
        valueLine<"%d\n">("ARFCN", (o2 & 0x0F) << 8 | o3);
    }
}

void powerLevel(uint8_t o) {
    flagLine("FPC", o & 0x20, "Not In Use", "In Use");
    valueLine<"0x%02x\n">("Power Level", o & 0x1F);
}

// Downlink/uplink timeslot bits 1 to 7 of a multislot allocation octet,
// one text per set bit.
void timeslots(uint8_t o) {
    for (int i = 0; i < 7; ++i)
        if (o >> i & 1) line(kTimeslot[i]);
}

}  // namespace

// TS 44.018 10.5.2.2 Cell Description: NCC, BCC, BCCH carrier.
int printCellDescription(const Ie &e) {
    uint8_t o1 = e.at(0);
    valueLine<"%i\n">("Network Colour Code", o1 >> 3 & 7);
    valueLine<"%i\n">("Basestation Colour Code", o1 & 7);
    valueLine<"%i\n">("BCCH ARFCN", (o1 >> 6) << 8 | e.at(1));
    return 2;
}

// TS 44.018 10.5.2.3 Cell Options (BCCH).
int printCellOptionsBcch(const Ie &e) {
    uint8_t o = e.at(0);
    flagLine("Power Control Indicator", o & 0x40, "Not Set", "Set");
    label47(kInd, "DTX Indicator");
    unsigned dtx = o >> 4 & 3;
    if (dtx < 3) line(kDtxBcch[dtx]);  // 3: nothing after the label
    valueLine<"%i\n">("Radio Link Timeout", 4 * (o & 0x0F) + 4);
    return 1;
}

// TS 44.018 10.5.2.3a Cell Options (SACCH): the DTX code is bit 8 above bits 6-5.
int printCellOptionsSacch(const Ie &e) {
    uint8_t o = e.at(0);
    flagLine("Power Control Indicator", o & 0x40, "Not Set", "Set");
    label47(kInd, "DTX Indicator");
    line(kDtxSacch[(o >> 5 & 4) | (o >> 4 & 3)]);
    valueLine<"%i">("Radio Link Timeout", 4 * (o & 0x0F) + 4);
    return 1;
}

// TS 44.018 10.5.2.4 Cell Selection Parameters.
int printCellSelectionParameters(const Ie &e) {
    uint8_t o1 = e.at(0), o2 = e.at(1);
    valueLine<"%i dB\n">("Cell Reselect Hysteresis", 2 * (o1 >> 5));
    valueLine<"0x%02x\n">("Maximum TX Power For CCH Access", o1 & 0x1F);
    valueLine<"0x%02x\n">("Minimum Received Signal Strength For Access", o2 & 0x3F);
    valueLine<"%i\n">("Additional Reselect Parameter Indication", o2 >> 7);
    label47(kInd, "New Establishment Causes");
    line("Not Supported");
    return 2;
}

// TS 44.018 10.5.2.4b MAC Mode and Channel Coding Requested (bits 4-1).
int printMacModeAndChannelCodingReq(const Ie &e) {
    uint8_t o = e.at(0);
    valueLine<"0x%02x\n">("MAC Mode", o >> 2 & 3);
    valueLine<"%i\n">("Coding Sceme", (o & 3) + 1);
    return 0;
}

// TS 44.018 10.5.2.5 Channel Description.
int printChannelDescription(const Ie &e) {
    unsigned v = e.at(0) >> 3;
    label47(kInd, "Channel Type And TDMA Offset");
    if (v == 1)
        line("TCH/F + ACCHs");
    else if (!channelTypeCommon(v))
        line("Reserved");
    channelRest(e);
    return 3;
}

// TS 44.018 10.5.2.5a Channel Description 2.
int printChannelDescription2(const Ie &e) {
    unsigned v = e.at(0) >> 3;
    label47(kInd, "Channel Type And TDMA Offset");
    if (v == 0 || (v >= 17 && v <= 23))
        line("TCH/F + FACCH/F and SACCH/M");
    else if (v == 1)
        line("TCH/F + FACCH/F and SACCH/F");
    else if (!channelTypeCommon(v))
        line("Reserved");
    channelRest(e);
    return 3;
}

// TS 44.018 10.5.2.6 Channel Mode.
int printChannelMode(const Ie &e) {
    valueLine<"0x%02x\n">("Mode", e.at(0));
    return 1;
}

// TS 44.018 10.5.2.7a UTRAN Classmark: the value octets as one hex run.
int printUtranClassmark(const Ie &e) {
    hexRun(50, "UTRAN Classmark Value", lvClip(e), 1);
    return lvResult(e);
}

// TS 44.018 10.5.2.7c Classmark Enquiry Mask.
int printClassmarkEnquiryMask(const Ie &e) {
    Ie v = lvClip(e);
    if (!v.has(2)) return lvResult(e);
    uint8_t o = v.p[1];
    valueLine<"0x%02x : ">("Classmark Enquiry Mask Value", o);
    lineIf(o & 0x80, "CLASSMARK CHANGE Message Is Not Requested", "CLASSMARK CHANGE Message Is Requested");
    print<"%-60s%s">(kInd,
            (o & 0x70) == 0x70 ? "UTRAN CLASSMARK CHANGE Message Is Not Requested\n"
                               : "UTRAN CLASSMARK CHANGE Message Is Requested\n");
    print<"%-60s%s">(kInd,
            o & 0x08 ? "CDMA 2000 CLASSMARK CHANGE Message Is Not Requested\n"
                     : "CDMA 2000 CLASSMARK CHANGE Message Is Requested\n");
    return lvResult(e);
}

// TS 44.018 10.5.2.9 Ciphering Mode Setting, bits 4-1 of the octet: the
// algorithm identifier is bits 4-2 (A5/1 to A5/7), SC is bit 1.
int printCipheringMode(const Ie &e) {
    uint8_t o = e.at(0);
    label47(kInd, "Algorithm Identifier");
    print<"A5/%d\n">((o >> 1 & 7) + 1);
    flagLine("SC", o & 1, "No Ciphering", "Start Ciphering");
    return 0;
}

// TS 44.018 10.5.2.10 Cipher Response: the high half of the octet it shares
// with the ciphering mode setting; CR is its bit 1 (bit 5 of the octet).
int printCipherResponse(const Ie &e) {
    flagLine("SR", e.at(0) & 0x10, "IMEISV Shall Not Be Included", "IMEISV Shall Be Included");
    return 0;
}

// TS 44.018 10.5.2.11 Control Channel Description.
int printControlChannelDescription(const Ie &e) {
    uint8_t o1 = e.at(0), o2 = e.at(1), o3 = e.at(2);
    flagLine("MSC Release", o1 & 0x80, "MSC is Release '98 or older", "MSC is Release '99 onwards");
    flagLine("Attach-detach allowed", o1 & 0x40,
             "MSs in the cell are not allowed to apply IMSI attach and detach procedure",
             "MSs in the cell shall apply IMSI attach and detach procedure");
    unsigned agBlks = o1 >> 3 & 7, ccch = o1 & 7;
    label47(kInd, "BS-AG-BLKS-RES");
    if (ccch == 1 && agBlks > 2)
        line("Reserved");
    else
        print<"%i blocks reserved for access grant\n">(agBlks);
    label47(kInd, "CCCH Configuration");
    line(kCcchConf[ccch]);
    label47(kInd, "Cell Bar Qualify 2");
    line(kCbq2[o2 >> 3 & 3]);
    label47(kInd, "BS-PA-MFRMS");
    print<"%i multiframes period for transmission of PAGING REQUEST messages to the same paging subgroup\n">(
            (o2 & 7) + 2);
    label47(kInd, "T3212 timeout value");
    if (o3 == 0)
        line("Infinite");
    else
        print<"%i deciHours\n">(o3);
    return 3;
}

// TS 44.018 10.5.2.15 Handover Reference.
int printHandoverReference(const Ie &e) {
    valueLine<"0x%02x\n">("Reference", e.at(0));
    return 1;
}

// TS 44.018 10.5.2.21b Multislot Allocation: downlink timeslots of value
// octet 1, uplink the same or those of value octet 2.
int printMultislotAllocation(const Ie &e) {
    Ie v = lvClip(e);
    if (!v.has(2)) return lvResult(e);
    uint8_t da = v.p[1];
    label47(kInd, "Downlink Channel Assignment");
    timeslots(da);
    label47(kInd, "Uplink Channel Assignment");
    if (da & 0x80)
        line("Same As Downlink Assignment");
    else
        timeslots(v.at(2));
    return lvResult(e);
}

// TS 44.018 10.5.2.27 NCC Permitted: NCC n is bit 8-n.
int printNccPermitted(const Ie &e) {
    uint8_t o = e.at(0);
    for (int n = 0; n < 8; ++n) {
        print<"%s%s%-43i">(kInd, "NCC ", n);
        lineIf(o >> (7 - n) & 1, "Permitted For Monitoring", "Not Permitted For Monitoring");
    }
    return 1;
}

// TS 44.018 10.5.2.28 Power Command.
int printPowerCommand(const Ie &e) {
    powerLevel(e.at(0));
    return 1;
}

// TS 44.018 10.5.2.28a Power Command and Access Type.
int printPowerCommandAndAccessType(const Ie &e) {
    uint8_t o = e.at(0);
    flagLine("Access Type Control", o & 0x80, "Sending Of Handover Access Is Mandatory",
             "Sending Of Handover Access Is Optional");
    powerLevel(o);
    return 1;
}

// TS 44.018 10.5.2.29 RACH Control Parameters.
int printRachControlParameter(const Ie &e) {
    uint8_t o1 = e.at(0);
    label47(kInd, "Maximum Number Of Retransmissions:");
    line(kRetrans[o1 >> 6]);
    label47(kInd, "Number of slots to spread transmission:");
    unsigned t = o1 >> 2 & 0x0F;
    if (t < 10)
        print<"%i Slots Used\n">(t + 3);
    else
        line(kSlotsHigh[t - 10]);
    flagLine("Cell Barred for Access", o1 & 2, "The cell is not barred", "The cell is barred");
    flagLine("Call reestablishment:", o1 & 1, "Allowed", "Not Allowed");
    unsigned acc = unsigned(e.at(1)) << 8 | e.at(2);  // class 0 = bit 8 of octet 2
    for (int n = 0; n < 16; ++n) {
        print<"%s%s%-26i">(kInd, "Access Control Class ", n);
        lineIf(acc >> (15 - n) & 1, "Barred", "Not Barred");
    }
    return 3;
}

// TS 44.018 10.5.2.31 RR Cause.
int printRrCause(const Ie &e) {
    uint8_t o = e.at(0);
    valueLine<"0x%02x : ">("Cause Value", o);
    line(lookup(kRrCause, o, "Normal Event"));
    return 1;
}

// TS 44.018 10.5.2.41a TLLI, most significant octet first.
int printTemporaryLogicalLinkIdentity(const Ie &e) {
    label47(kInd, "TLLI Value");
    print<"0x%02x%02x%02x%02x\n">(e.at(0), e.at(1), e.at(2), e.at(3));
    return 4;
}

// TS 44.018 10.5.2.47 Suspension Cause.
int printSuspensionCause(const Ie &e) {
    uint8_t o = e.at(0);
    valueLine<"0x%02x : ">("Cause Value", o);
    line(lookup(kSuspensionCause, o, "Emergency call, mobile originating call or call re-establishment"));
    return 1;
}

// TS 44.018 10.5.2.51 Handover To UTRAN Command: the value octets as one hex run.
int printIsToUtranHoCommand(const Ie &e) {
    hexRun(47, "Value Part", lvClip(e), 1);
    return lvResult(e);
}

}  // namespace nas

// Exported C forms: fixed-size elements trust their size, LV elements their
// own length octet.
using nas::fixedView;
using nas::lvView;

extern "C" {
int printCellDescription(unsigned char *p) { return nas::printCellDescription(fixedView(p, 2)); }
int printCellOptionsBcch(unsigned char *p) { return nas::printCellOptionsBcch(fixedView(p, 1)); }
int printCellOptionsSacch(unsigned char *p) { return nas::printCellOptionsSacch(fixedView(p, 1)); }
int printCellSelectionParameters(unsigned char *p) { return nas::printCellSelectionParameters(fixedView(p, 2)); }
int printMacModeAndChannelCodingReq(unsigned char *p) { return nas::printMacModeAndChannelCodingReq(fixedView(p, 1)); }
int printChannelDescription(unsigned char *p) { return nas::printChannelDescription(fixedView(p, 3)); }
int printChannelDescription2(unsigned char *p) { return nas::printChannelDescription2(fixedView(p, 3)); }
int printChannelMode(unsigned char *p) { return nas::printChannelMode(fixedView(p, 1)); }
int printUtranClassmark(unsigned char *p) { return nas::printUtranClassmark(lvView(p)); }
int printClassmarkEnquiryMask(unsigned char *p) { return nas::printClassmarkEnquiryMask(lvView(p)); }
int printCipheringMode(unsigned char *p) { return nas::printCipheringMode(fixedView(p, 1)); }
int printCipherResponse(unsigned char *p) { return nas::printCipherResponse(fixedView(p, 1)); }
int printControlChannelDescription(unsigned char *p) { return nas::printControlChannelDescription(fixedView(p, 3)); }
int printHandoverReference(unsigned char *p) { return nas::printHandoverReference(fixedView(p, 1)); }
int printMultislotAllocation(unsigned char *p) { return nas::printMultislotAllocation(lvView(p)); }
int printNccPermitted(unsigned char *p) { return nas::printNccPermitted(fixedView(p, 1)); }
int printPowerCommand(unsigned char *p) { return nas::printPowerCommand(fixedView(p, 1)); }
int printPowerCommandAndAccessType(unsigned char *p) { return nas::printPowerCommandAndAccessType(fixedView(p, 1)); }
int printRachControlParameter(unsigned char *p) { return nas::printRachControlParameter(fixedView(p, 3)); }
int printRrCause(unsigned char *p) { return nas::printRrCause(fixedView(p, 1)); }
int printTemporaryLogicalLinkIdentity(unsigned char *p) { return nas::printTemporaryLogicalLinkIdentity(fixedView(p, 4)); }
int printSuspensionCause(unsigned char *p) { return nas::printSuspensionCause(fixedView(p, 1)); }
int printIsToUtranHoCommand(unsigned char *p) { return nas::printIsToUtranHoCommand(lvView(p)); }
}
