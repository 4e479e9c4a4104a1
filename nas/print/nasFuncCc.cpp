// Call-control printers: the module's shared line forms and the elements of
// TS 24.008 10.5.4 that are neither bearer, party nor Q.931-coded (call
// state, auxiliary states, CC capabilities, congestion level, notification,
// repeat indicator, recall type, signal, SS version, user-user, stream
// identifier, supported codecs, keypad, setup container, facility).
#include "nasFuncCc.h"
#include "nasText.h"

#include "../../include/nasFuncCc.h"  // exported forms
#include "nasFormat.h"

namespace nas {


namespace cc {

Walk::Walk(const Ie &e) : q(e.has(1) ? e.p + 1 : e.p), end(q + nas::lvCount(e)) {}


}  // namespace cc

using cc::field;
using cc::fieldLabel;
using cc::Walk;

// 10.5.4.6 Call state (V, one octet).
int printCallState(const Ie &e) {
    static const CodeText state[] = {
        {0, "Null"},
        {1, "Call Initated"},
        {2, "MM Connection Pending"},
        {3, "Mobile Originating Call Proceeding"},
        {4, "Call Delivered"},
        {6, "Call Present"},
        {7, "Call Received"},
        {8, "Connect Request"},
        {9, "Mobile Terminating Call Confirmed"},
        {10, "Active"},
        {11, "Disconnect Request"},
        {12, "Disconnect Indication"},
        {19, "Release Request"},
        {26, "Mobile Originating Modify"},
        {27, "Mobile Terminating Modify"},
        {28, "Connect indication"},
        {34, "CC Connection Pending"},
        {35, "Network Answer Pending"},
        {36, "CC Establishment Pending"},
        {37, "CC Establishment Confirmed"},
        {38, "Recall Present"},
    };
    if (!e.has(1)) return 1;
    uint8_t o = e.p[0];
    field("Coding Standard", cc::codingStandardText, o >> 6);
    fieldLabel("Call State Value");
    print<"0x%02x : ">(o & 0x3f);
    line(lookup(state, o & 0x3f, ""));
    return 1;
}

// 10.5.4.4 Auxiliary states.
int printAuxiliaryStates(const Ie &e) {
    static const char *const hold[] = {"Idle", "Hold Request", "Call Held", "Retrieve Request"};
    static const char *const mpty[] = {"Idle", "MPTY Request", "Call In MPTY", "Split Request"};
    Walk w(e);
    if (w.more()) {
        uint8_t o = w.next();
        field("Hold Auxiliary State", hold, (o >> 2) & 3);
        field("Multi Party Auxiliary State", mpty, o & 3);
    }
    return lvResult(e);
}

// 10.5.4.5a Call Control Capabilities.
int printCCCapabilities(const Ie &e) {
    static const char *const pcp[] = {"The MS Does Not Support The Prolonged Clearing Procedure",
                                      "The MS Supports The Prolonged Clearing Procedure"};
    static const char *const dtmf[] = {"Reserved For Earlier Versions Of The Protcol", "The MS Supports DTMF"};
    Walk w(e);
    if (w.more()) {
        uint8_t o = w.next();  // octet 3
        fieldLabel("Max Number Of Supported Bearers");
        print<"%-20x\n">(o >> 4);
        field("PCP", pcp, (o >> 1) & 1);
        field("DTMF", dtmf, o & 1);
    }
    if (w.more()) {  // octet 4
        fieldLabel("Max Number Of Speech Bearers");
        print<"%-20i\n">(w.next() & 0x0f);
    }
    return lvResult(e);
}

// 10.5.4.12 Congestion level (half octet): 0 receiver ready, 15 receiver not
// ready. The driver steps the octet itself.
int printCongestionLevel(const Ie &e) {
    if (!e.has(1)) return 1;
    unsigned v = halfOctet(e);
    field("Congestion Level", v == 0 ? "Receiver Ready" : v == 15 ? "Receiver Not Ready" : "Reserved");
    return 1;
}

// 10.5.4.20 Notification indicator (V, one octet).
int printNotificationIndicator(const Ie &e) {
    static const char *const text[] = {"User Suspended", "User Resumed", "Bearer Change"};
    if (e.has(1)) field("Notification Description", text, e.p[0] & 0x7f);
    return 1;
}

// 10.5.4.22 Repeat indicator: value in bits 4-1 of the identifier octet.
int printRepeatIndicator(const Ie &e) {
    static const CodeText text[] = {
        {1, "Circular For Successive Selection"},
        {2, "Support Of Fallback"},
        {3, "Reserved"},
    };
    if (!e.has(1)) return 1;
    fieldLabel("Repeat Indication");
    const char *t = lookup(text, e.p[0] & 0x0f, nullptr);
    if (t)
        print<"%-20s\n">(t);
    else
        print<"\n">();
    return 1;
}

// 10.5.4.21a Recall type (V, one octet).
int printRecallType(const Ie &e) {
    static const char *const text[] = {"CCBS",           "Treated As CCBS", "Treated As CCBS", "Treated As CCBS",
                                       "Treated As CCBS", "Treated As CCBS", "Treated As CCBS", "Reserved"};
    if (e.has(1)) field("Recall Type", text, e.p[0] & 7);
    return 1;
}

// 10.5.4.23 Signal (V, one octet): the value, then its meaning on a line of its own.
int printSignal(const Ie &e) {
    static const CodeText text[] = {
        {0, "Dial Tone On"},
        {1, "Ring Back Tone On"},
        {2, "Intercept Tone On"},
        {3, "Network Congestion Tone On"},
        {4, "Busy Tone On"},
        {5, "Confirm Tone On"},
        {6, "Answer Tone On"},
        {7, "Call Waiting Tone On"},
        {8, "Off-Hook Warning Tone On"},
        {63, "Tones Off"},
        {79, "Alerting Off"},
    };
    if (!e.has(1)) return 1;
    fieldLabel("Signal Value");
    print<"%-20x\n">(e.p[0]);
    line(lookup(text, e.p[0], "Reserved"));
    return 1;
}

// TS 24.080 SS version indicator: the contents as hex.
int printSSVersionIndicator(const Ie &e) {
    Walk w(e);
    cc::hexRun("SS Version Indicator Contents", w.q, w.end);
    return lvResult(e);
}

// 10.5.4.25 User-user.
int printUserUser(const Ie &e) {
    static const char *const low[] = {"User Specific Protocol",
                                      "OSI High Layer Protocols",
                                      "X.244",
                                      "Reserved For System Management Convergence Function",
                                      "IA5 Characters",
                                      "",
                                      "",
                                      "Rec V.120 Rate Adaption",
                                      "Q-931 User-Network Call Control Messages"};
    Walk w(e);
    if (!w.more()) return lvResult(e);
    const uint8_t *o3 = w.q;
    unsigned pd = w.next();
    const char *t = pd < 9                 ? low[pd]
                    : pd >= 64 && pd < 80  ? "National Use"
                    : pd >= 16 && pd < 255 ? "Reserved For Other Network Layer Protocols"
                                           : "";
    field("User-user Protocol Discriminator", t);
    // With nothing after octet 3 the information line shows octet 3 itself.
    cc::hexRun("User-user Information", w.more() ? w.q : o3, w.end);
    return lvResult(e);
}

// 10.5.4.28 Stream identifier.
int printStreamIdentifier(const Ie &e) {
    Walk w(e);
    if (w.more()) {
        fieldLabel("Stream Identifier Value");
        print<"%-20x\n">(w.next());
    }
    return lvResult(e);
}

// 10.5.4.32 Supported codec list: entries of system identification, bitmap
// length n and n bitmap octets (TS 26.103). An entry that does not fit in
// the element ends the list.
int printSupportedCodecs(const Ie &e) {
    static const char *const codec[16] = {
        "TDMA EFR, ", "UMTS AMR 2, ", "UMTS AMR, ",   "HR AMR, ",     "FR AMR, ",     "GSM EFR, ",
        "GSM HR, ",   "GSM FR, ",     "Reserved, ",   "Reserved, ",   "OHR AMR-WB, ", "OFR AMR-WB, ",
        "OHR AMR, ",  "UMTS AMR-WB, ", "FR AMR-WB, ", "PDC EFR  ",
    };
    static const CodeText sysId[] = {{0, "GSM"}, {4, "UMTS"}};
    Walk w(e);
    for (int entry = 1; w.left() >= 2 && w.left() >= size_t(2 + w.q[1]); ++entry) {
        uint8_t id = w.next();
        unsigned n = w.next();
        print<"%s%s%-25d">(indentCc_c, "System Identification ", entry);
        line(lookup(sysId, id, ""));
        unsigned bitmap = 0;
        for (unsigned i = 0; i < n; ++i) bitmap = ((bitmap << 8) | w.next()) & 0xffff;
        print<"%s%s%04X%-28s">(indentCc_c, "Codec Bitmap : ", bitmap, " ");
        for (unsigned b = 0; b < 16; ++b)
            if (bitmap & (0x8000u >> b)) put(codec[b]);
        put("\b\b \n", 4);  // rubs out the last separator on a terminal
    }
    return lvResult(e);
}

// 10.5.4.17 Keypad facility (V, one octet): the IA5 character, a control
// character as its escape.
int printKeypadFacility(const Ie &e) {
    if (e.has(1)) {
        fieldLabel("Keypad Information");
        Text c;
        c.octets(e.p, 1);
        print<"%-20s\n">(c.str());
    }
    return 1;
}

// 10.5.4.22b Setup container: only the length octet is consumed, so the
// driver goes on to print the contained SETUP elements as elements of their own.
int printContainer(const Ie &e) {
    if (e.has(1)) {
        fieldLabel("Length Of Setup Container");
        print<"%-20x\n">(e.p[0]);
    }
    return 1;
}

// 10.5.4.15 Facility: the component is printed by the supplementary-service
// component printer, bounded by the end of this element.
int printFacilitySimple(const Ie &e) {
    Walk w(e);
    fieldLabel("Facility Information");
    print<"\n">();
    if (w.more()) printSupplementaryService(Ie{w.q, w.end, 0, e.dir});
    return lvResult(e);
}

// Facility elements without their own layout: nothing is printed and nothing
// is covered, so the driver resumes at the length octet.
int printFacilityNoAlignment(const Ie &) { return 0; }
int printFacilityAdvanced(const Ie &) { return 0; }

}  // namespace nas

extern "C" {
int printCallState(unsigned char *p) { return nas::printCallState(nas::fixedView(p, 1)); }
int printAuxiliaryStates(unsigned char *p) { return nas::printAuxiliaryStates(nas::lvView(p)); }
int printCCCapabilities(unsigned char *p) { return nas::printCCCapabilities(nas::lvView(p)); }
int printCongestionLevel(unsigned char *p, int half) {
    return nas::printCongestionLevel(nas::fixedView(p, 1, half));
}
int printNotificationIndicator(unsigned char *p) { return nas::printNotificationIndicator(nas::fixedView(p, 1)); }
int printRepeatIndicator(unsigned char *p) { return nas::printRepeatIndicator(nas::fixedView(p, 1)); }
int printRecallType(unsigned char *p) { return nas::printRecallType(nas::fixedView(p, 1)); }
int printSignal(unsigned char *p) { return nas::printSignal(nas::fixedView(p, 1)); }
int printSSVersionIndicator(unsigned char *p) { return nas::printSSVersionIndicator(nas::lvView(p)); }
int printUserUser(unsigned char *p) { return nas::printUserUser(nas::lvView(p)); }
int printStreamIdentifier(unsigned char *p) { return nas::printStreamIdentifier(nas::lvView(p)); }
int printSupportedCodecs(unsigned char *p) { return nas::printSupportedCodecs(nas::lvView(p)); }
int printKeypadFacility(unsigned char *p) { return nas::printKeypadFacility(nas::fixedView(p, 1)); }
int printContainer(unsigned char *p) { return nas::printContainer(nas::lvView(p)); }
int printFacilitySimple(unsigned char *p) { return nas::printFacilitySimple(nas::lvView(p)); }
int printFacilityNoAlignment(unsigned char *p) { return nas::printFacilityNoAlignment(nas::lvView(p)); }
int printFacilityAdvanced(unsigned char *p) { return nas::printFacilityAdvanced(nas::lvView(p)); }
}
