// Session management element printers, TS 24.008 10.5.6 (APN, NSAPI, PCO,
// PDP address, SM cause, linked TI, AA deactivation cause, LLC SAPI, tear
// down indicator, packet flow identifier). Every walk is bounded by the
// element's length octet and by the view's end, whichever comes first.
#include "nasFuncGsm.h"  // internal forms (this directory)

#include "nasFuncCommon.h"
#include "nasText.h"

#include <nasFuncGsm.h>  // exported forms (include/)
#include "nasFormat.h"

namespace nas {

const char indentGsm_c[20] = "         ";

namespace {

void put(const char *label, const char *text) {
    label47(indentGsm_c, label);
    line(text);
}

const CodeText kSmCause[] = {
    {25, "LLC Or SNDCP Failure"},
    {26, "Insufficient Resources"},
    {27, "Missing Or Unknown APN"},
    {28, "Unknown PDP Address or PDP Type"},
    {29, "User Authentication Failed"},
    {30, "Activation Rejected By GGSN"},
    {31, "Activation Rejected, Unknown"},
    {32, "Service Option Not Supported"},
    {33, "Requested Service Option Not Subscribed"},
    {34, "Service Option Temporarily Out Of Order"},
    {35, "NSAPI Already Used"},
    {36, "Regular Deactivation"},
    {37, "Qos Not Accepted"},
    {38, "Network Failure"},
    {39, "Reactivation Required"},
    {40, "Feature Not Supported"},
    {41, "Semantic Error In The TFT Operation"},
    {42, "Syntactical Error In The TFT Operation"},
    {43, "Unknown PDP Context"},
    {44, "Semantic Error In Packet Filters"},
    {45, "Syntactical Error In Packet Filters"},
    {46, "PDP Context Without TFT Already Activated"},
    {81, "Invalid Transaction Identifier Value"},
    {95, "Semantically Incorrect Message"},
    {96, "Invalid Mandatory Information"},
    {97, "Message Type Non-existent Or Not Implemented"},
    {98, "Message Type Not Compatible With Protocol State"},
    {99, "IE Non-existent Or Not Implemented"},
    {100, "Conditional IE Error"},
    {101, "Message Not Compatible With Protocol State"},
    {111, "Protocol Error, Unspecified"},
};

const CodeText kPppProtocol[] = {
    {0xC021, "LCP"},
    {0x8021, "IPCP"},
    {0xC023, "PAP"},
    {0xC223, "CHAP"},
};

}  // namespace

// TS 24.008 10.5.6.1: labels of a length octet and that many characters
// (written as Text writes octets), each followed by a full stop; the
// backspace-blank ending rubs out the last one on a terminal. A label
// running past L prints what the element holds.
int printAccessPointName(const Ie &e) {
    size_t n = lvCount(e);
    print<"%s%-47s%i\n">(indentGsm_c, "Access Point Name Length", e.at(0));
    label47(indentGsm_c, "Access Point Name Value");
    const uint8_t *v = n ? e.p + 1 : nullptr;
    Text name;
    for (size_t i = 0; i < n;) {
        size_t k = v[i++];
        if (k > n - i) k = n - i;
        name.octets(v + i, k);
        name.put('.');
        i += k;
    }
    print<"%s\b \n">(name.str());
    return lvResult(e);
}

// TS 24.008 10.5.6.2
int printNsapId(const Ie &e) {
    label47(indentGsm_c, "NSAPI Value");
    int v = e.at(0) & 0x0F;
    if (v <= 4) line("Reserved");
    else print<"%i\n">(v);
    return 1;
}

// TS 24.008 10.5.6.3: configuration protocol, then entries of a 2-octet
// identifier, a content length and the contents. An entry whose header or
// contents run past L prints what the element holds and ends the walk.
int printProtocolConfigurationOptions(const Ie &e) {
    size_t n = lvCount(e);
    if (n == 0) return lvResult(e);
    const uint8_t *v = e.p + 1;
    int proto = v[0] & 0x07;
    put("Configuration Protocol", proto == 1 ? "For Use With OSP:IHOSS" : "PPP For Use With IP");
    int entry = 1;
    for (size_t i = 1; i + 3 <= n; ++entry) {
        int id = v[i] << 8 | v[i + 1];
        size_t c = v[i + 2];
        i += 3;
        if (proto == 1) {
            print<"%s%s %-35i%i\n">(indentGsm_c, "Option ID", entry, id);
        } else {
            print<"%s%s %-35i">(indentGsm_c, "Protocol ID", entry);
            if (const char *name = lookup(kPppProtocol, id, nullptr)) line(name);
        }
        print<"%s%s%i%-34s0x">(indentGsm_c, "Protocol ID ", entry, " Contents");
        size_t k = c < n - i ? c : n - i;
        putHex(v + i, k);
        put("\n", 1);
        i += c;
    }
    return lvResult(e);
}

// TS 24.008 10.5.6.4: PDP type organisation and number, then the address.
int printPdpAddress(const Ie &e) {
    size_t n = lvCount(e);
    if (n == 0) return lvResult(e);
    const uint8_t *v = e.p + 1;
    int org = v[0] & 0x0F;
    const char *orgText = org == 0 ? "ETSI Allocated Address"
                          : org == 1 ? "IETF Allocated Address"
                          : org == 15 ? "Empty PDP Type"
                                      : "Reserved";
    put("PDP Type Organisation", orgText);
    if (n < 2) return lvResult(e);
    int num = v[1];
    label47(indentGsm_c, "PDP Type Number");
    if (org == 0) line(num == 1 ? "PDP" : num == 2 ? "OSP:IHOSS" : "X.121 Address");
    else if (org == 1) lineIf(num == 0x57, "IPv6 Address", "IPv4 Address");
    if (n == 2) {
        put("\n", 1);
        return lvResult(e);
    }
    label47(indentGsm_c, "Address Information");
    put("0x", 2);
    if (n > 2) putHex(v + 2, n - 2);
    put("\n", 1);
    return lvResult(e);
}

// TS 24.008 10.5.6.6 (SM cause)
const char *smCauseText(int v) { return lookup(kSmCause, v, "Protocol Error"); }

int printGSMCause(const Ie &e) {
    int v = e.at(0);
    print<"%s%-47s0x%02x : ">(indentGsm_c, "Cause Value", v);
    line(smCauseText(v));
    return 1;
}

// TS 24.008 10.5.6.7: TI flag and value, and the extended TI value when the
// element carries a second octet.
int printLinkedTi(const Ie &e) {
    size_t n = lvCount(e);
    if (n == 0) return lvResult(e);
    const uint8_t *v = e.p + 1;
    print<"%s%-47s%-20x\n">(indentGsm_c, "TI Flag", v[0] >> 7);
    print<"%s%-47s0x%02x">(indentGsm_c, "TI Value", (v[0] >> 4) & 0x07);
    if (n >= 2) print<"%02x">(v[1] & 0x7F);
    put("\n", 1);
    return lvResult(e);
}

// TS 24.008 10.5.6.9
int printAaDeactivationCause(const Ie &e) {
    print<"%s%-47s%-20x\n">(indentGsm_c, "AA Deactivation Cause Value", int(halfOctet(e)));
    return 1;
}

// TS 24.008 10.5.6.9 (LLC service access point identifier)
int printLlcSapId(const Ie &e) {
    label47(indentGsm_c, "LLC SAPI Value");
    int v = e.at(0) & 0x0F;
    if (v == 3 || v == 5 || v == 9 || v == 11) print<"SAPI %i\n">(v);
    else lineIf(v == 0, "Not Assigned", "Reserved");
    return 1;
}

// TS 24.008 10.5.6.10
int printTearDownIndicator(const Ie &e) {
    put("TDI Flag", int(halfOctet(e)) & 1 ? "Tear Down Requested" : "Tear Down Not Requested");
    return 1;
}

// TS 24.008 10.5.6.11
int printPacketFlowIdentifier(const Ie &e) {
    if (lvCount(e) == 0) return lvResult(e);
    int v = e.p[1];
    put("Packet Flow Identifier Value", v == 0   ? "Best Effort"
                                        : v == 1 ? "Signalling"
                                        : v == 2 ? "SMS"
                                        : v < 8  ? "Reserved"
                                                 : "Dynamically Assigned");
    return lvResult(e);
}

}  // namespace nas

int printAccessPointName(unsigned char *p) { return nas::printAccessPointName(nas::lvView(p)); }
int printNsapId(unsigned char *p) { return nas::printNsapId(nas::fixedView(p, 1)); }
int printProtocolConfigurationOptions(unsigned char *p) {
    return nas::printProtocolConfigurationOptions(nas::lvView(p));
}
int printPdpAddress(unsigned char *p) { return nas::printPdpAddress(nas::lvView(p)); }
int printGSMCause(unsigned char *p) { return nas::printGSMCause(nas::fixedView(p, 1)); }
int printLinkedTi(unsigned char *p) { return nas::printLinkedTi(nas::lvView(p)); }
int printAaDeactivationCause(unsigned char *p, int half) {
    return nas::printAaDeactivationCause(nas::fixedView(p, 1, half));
}
int printLlcSapId(unsigned char *p) { return nas::printLlcSapId(nas::fixedView(p, 1)); }
int printTearDownIndicator(unsigned char *p, int half) {
    return nas::printTearDownIndicator(nas::fixedView(p, 1, half));
}
int printPacketFlowIdentifier(unsigned char *p) { return nas::printPacketFlowIdentifier(nas::lvView(p)); }
