// Quality of service (TS 24.008 10.5.6.5) and traffic flow template
// (TS 24.008 10.5.6.12). Both print only what the element holds: a QoS shorter
// than its field table ends after its last octet, and the TFT walk stops at L
// whatever a filter or component length says.
#include "nasFuncGsm.h"  // internal forms (this directory)

#include "nasFuncCommon.h"

#include <nasFuncGsm.h>  // exported forms (include/)
#include "nasFormat.h"

namespace nas {

namespace {

void put(const char *label, const char *text) {
    label47(indentGsm_c, label);
    line(text);
}

// One QoS field: its value octet (from 1), shift and mask, label, the
// "Subscribed" text printed for 0 towards the network (nullptr: 0 has a
// meaning of its own) and the value printer.
struct QosField {
    uint8_t octet, shift, mask;
    const char *label;
    const char *subscribed;
    void (*value)(int v, int field);
};

void delayClass(int v, int) {
    if (v <= 4) print<"Delay Class %i\n">(v);
    else lineIf(v == 7, "Reserved", "Delay Class 4 (Best Effort)");
}

void reliabilityClass(int v, int) {
    static const char *const t[] = {
        nullptr,
        "Acknowledged GTP, LLC And RLC; Protected Data",
        "Unacknowledged GTP; Acknowledged LLC And RLC; Protected Data",
        "Unacknowledged GTP And LLC; Acknowledged RLC; Protected Data",
        "Unacknowledged GTP, LLC And RLC; Protected Data",
        "Unacknowledged GTP, LLC And RLC; Unprotected Data",
        "Unacknowledged GTP And LLC; Acknowledged RLC; Protected Data",
        "Reserved",
    };
    line(t[v]);
}

void peakThroughput(int v, int) {
    if (v <= 9) print<"Up to %i000 Octets/s\n">(1 << (v - 1));
    else lineIf(v == 15, "Reserved", "Up to 1000 Octets/s");
}

void precedenceClass(int v, int) { line(v == 1 ? "High Priority" : v == 3 ? "Low Priority" : "Normal Priority"); }

// 31 is "best effort" and 30 reserved (TS 24.008 10.5.6.5).
void meanThroughput(int v, int) {
    static const char *const t[] = {
        nullptr,           "100 Octets/h",      "200 Octets/h",      "500 Octets/h",      "1000 Octets/h",
        "2000 Octets/h",   "5000 Octets/h",     "10000 Octets/h",    "20000 Octets/h",    "50000 Octets/h",
        "100000 Octets/h", "200000 Octets/h",   "500000 Octets/h",   "1000000 Octets/h",  "2000000 Octets/h",
        "5000000 Octets/h", "10000000 Octets/h", "20000000 Octets/h", "50000000 Octets/h",
    };
    if (v <= 18) line(t[v]);
    else lineIf(v == 30, "Reserved", "Best Effort");
}

void trafficClass(int v, int) {
    static const char *const t[] = {nullptr, "Conversational Class", "Streaming Class", "Interactive Class",
                                    "Background Class"};
    line(v <= 4 ? t[v] : "Reserved");
}

void deliveryOrder(int v, int) {
    line(v == 1 ? "With Delivery Order" : v == 2 ? "Without Delivery Order" : "Reserved");
}

void erroneousSdus(int v, int) {
    line(v == 1 ? "No Detect" : v == 2 ? "Erroneous SDUs Are Delivered" : "Erroneous SDUs Are Not Delivered");
}

void maxSduSize(int v, int) {
    if (v <= 150) print<"%i Octets\n">(10 * v);
    else line(v == 151 ? "1502 Octets" : v == 152 ? "1510 Octets" : v == 153 ? "1520 Octets" : "Reserved");
}

void bitRate(int v, int) {
    int k = v < 64 ? v : v < 128 ? 8 * v - 448 : v < 255 ? 64 * v - 7616 : 0;
    print<"%i kbps\n">(k);
}

void residualBer(int v, int) {
    static const char *const t[] = {nullptr, "5E-2", "1E-2", "5E-3", "4E-3", "1E-3", "1E-4", "1E-5", "1E-6", "6E-8"};
    line(v <= 9 ? t[v] : "Reserved");
}

void sduErrorRatio(int v, int) {
    static const char *const t[] = {nullptr, "1E-2", "7E-3", "1E-3", "1E-4", "1E-5", "1E-6", "1E-1"};
    line(v <= 7 ? t[v] : "Reserved");
}

void transferDelay(int v, int) {
    if (v == 63) line("Reserved");
    else print<"%i ms\n">(v < 16 ? 10 * v : v < 32 ? 50 * v - 600 : 100 * v - 2200);
}

void handlingPriority(int v, int) { print<"Priority Level %i\n">(v); }

void signallingIndication(int v, int) {
    lineIf(v, "Optimised For Signalling Traffic", "Not Optimised For Signalling Traffic");
}

void sourceStatistics(int v, int) { lineIf(v == 1, "Speech", "Unknown"); }

// Value octets 13 to 16: 0 refers back to the octet they extend.
void extendedBitRate(int v, int field) {
    static const char *const base[] = {
        "Use The Value In \"Maximum Bitrate For Downlink\"",
        "Use The Value In \"Guaranteed Bitrate For Downlink\"",
        "Use The Value In \"Maximum Bitrate For Uplink\"",
        "Use The Value In \"Guaranteed Bitrate For Uplink\"",
    };
    if (v == 0) line(base[field]);
    else if (v <= 74) print<"%i kbps\n">(8600 + 100 * v);
    else if (v <= 186) print<"%i Mbps\n">(v - 58);
    else print<"%i Mbps\n">(2 * v - 244);
}

const QosField kQos[] = {
    {1, 3, 0x07, "Delay Class", "Subscribed Delay Class", delayClass},
    {1, 0, 0x07, "Reliability Class", "Subscribed Reliability Class", reliabilityClass},
    {2, 4, 0x0F, "Peak Throughput", "Subscribed Peak Throughput", peakThroughput},
    {2, 0, 0x07, "Precedence Class", "Subscribed Precedence", precedenceClass},
    {3, 0, 0x1F, "Mean Throughput", "Subscribed Mean Throughput", meanThroughput},
    {4, 5, 0x07, "Traffic Class", "Subscribed Traffic Class", trafficClass},
    {4, 3, 0x03, "Delivery Order", "Subscribed Delivery Order", deliveryOrder},
    {4, 0, 0x03, "Delivery Of Erroneous SDUs", "Subscribed Delivery Of Erroneous SDUs", erroneousSdus},
    {5, 0, 0xFF, "Max SDU Size", "Subscribed Maximum SDU Size", maxSduSize},
    {6, 0, 0xFF, "Max Bitrate For Uplink", "Subscribed Maximum Bitrate For Uplink", bitRate},
    {7, 0, 0xFF, "Max Bitrate For Downlink", "Subscribed Maximum Bitrate For Downlink", bitRate},
    {8, 4, 0x0F, "Residual BER", "Subscribed Residual BER", residualBer},
    {8, 0, 0x0F, "SDU Error Ratio", "Subscribed SDU Error Ratio", sduErrorRatio},
    {9, 2, 0x3F, "Transfer Delay", "Subscribed Transfer Delay", transferDelay},
    {9, 0, 0x03, "Traffic Handling Priority", "Subscribed Traffic Handling Priority", handlingPriority},
    {10, 0, 0xFF, "Guaranteed Bitrate For Uplink", "Subscribed Guaranteed Bitrate For Uplink", bitRate},
    {11, 0, 0xFF, "Guaranteed Bitrate For Downlink", "Subscribed Guaranteed Bitrate For Downlink", bitRate},
    {12, 4, 0x01, "Signalling Indication", nullptr, signallingIndication},
    {12, 0, 0x0F, "Source Statistics Descriptor", nullptr, sourceStatistics},
    {13, 0, 0xFF, "Maximum Bitrate For Downlink Extension", nullptr, extendedBitRate},
    {14, 0, 0xFF, "Guaranteed Bitrate For Downlink Extension", nullptr, extendedBitRate},
    {15, 0, 0xFF, "Maximum Bitrate For Uplink Extension", nullptr, extendedBitRate},
    {16, 0, 0xFF, "Guaranteed Bitrate For Uplink Extension", nullptr, extendedBitRate},
};

// Packet filter component value lines (TS 24.008 10.5.6.12, table 10.5.162).
const char kValueIndent[] = "               ";  // module indent + 6

void dotted(const char *label, const uint8_t *v, int n) {
    print<"%s%-24s">(kValueIndent, label);
    for (int i = 0; i < n; ++i) i + 1 < n ? print<"%d.">(v[i]) : print<"%d\n">(v[i]);
}

void number16(const char *label, const uint8_t *v) { print<"%s%-24s%d\n">(kValueIndent, label, v[0] << 8 | v[1]); }

struct Component {
    uint8_t type;
    uint8_t size;
    const char *name;
};

const Component kComponents[] = {
    {0x10, 8, "IPv4 Source Address"},
    {0x20, 32, "IPv6 Source Address"},
    {0x30, 1, "Protocol Identifier/Next Header"},
    {0x40, 2, "Single Destination Port"},
    {0x41, 4, "Destination Port Range"},
    {0x50, 2, "Single Source Port"},
    {0x51, 4, "Source Port Range"},
    {0x60, 4, "Security Parameter Index"},
    {0x70, 2, "Type Of Service/Traffic Class"},
    {0x80, 3, "Flow Label"},
};

void componentValue(int type, const uint8_t *v) {
    switch (type) {
    case 0x10: dotted("Address:", v, 4); dotted("Mask:", v + 4, 4); break;
    case 0x20: dotted("Address:", v, 16); dotted("Mask:", v + 16, 16); break;
    case 0x30: print<"%s%-24s%d\n">(kValueIndent, "Value", v[0]); break;
    case 0x40:
    case 0x50: number16("Port Number", v); break;
    case 0x41:
    case 0x51: number16("Low Limit", v); number16("High Limit", v + 2); break;
    case 0x60: print<"%s%-24s0x%02x%02x%02x%02x\n">(kValueIndent, "Value", v[0], v[1], v[2], v[3]); break;
    case 0x70:
        print<"%s%-24s0x%02x\n">(kValueIndent, "Type", v[0]);
        print<"%s%-24s0x%02x\n">(kValueIndent, "Mask", v[1]);
        break;
    case 0x80: print<"%s%-24s0x%02x%02x%02x\n">(kValueIndent, "Value", v[0], v[1], v[2]); break;
    }
}

const char *const kTftOperation[] = {
    "Spare",
    "Create New TFT",
    "Delete Existing TFT",
    "Add Packet Filters To Existing TFT",
    "Replace Packet Filters In Existing TFT",
    "Delete Packet Filters From Existing TFT",
    "Reserved",
    "Reserved",
};

}  // namespace

// TS 24.008 10.5.6.5: one line per field the element holds, in octet order.
int printQualityOfService(const Ie &e) {
    size_t n = lvCount(e);
    for (const QosField &f : kQos) {
        if (f.octet > n) break;
        int v = (e.p[f.octet] >> f.shift) & f.mask;
        label47(indentGsm_c, f.label);
        if (v == 0 && f.subscribed) line(e.dir ? f.subscribed : "Reserved");
        else f.value(v, f.octet - 13);
    }
    return 1 + e.at(0);
}

// TS 24.008 10.5.6.12: operation code, filter count, then the packet filters
// (create, add, replace) or the identifiers of the filters to delete. The walk
// is driven by the octets the element holds; a filter header or component
// that runs past them prints what is there and ends the walk.
int printTrafficFlowTemplate(const Ie &e) {
    size_t n = lvCount(e);
    if (n == 0) return 1 + e.at(0);
    const uint8_t *v = e.p + 1;
    int op = v[0] >> 5;
    put("TFT Operation Code", kTftOperation[op]);
    print<"%s%-47s%-20x\n">(indentGsm_c, "Number Of Packet Filters", v[0] & 0x0F);
    size_t i = 1;
    int filter = 1;
    if (op == 1 || op == 3 || op == 4) {
        DeepIndent deep(indentGsm_c);
        while (i < n) {
            print<"%s%s: %-14i0x%02x\n">(indentGsm_c, "Packet Filter Identifier", filter, v[i]);
            if (++i >= n) break;
            print<"%s%s: %-3i0x%02x\n">(indentGsm_c, "Packet Filter Evaluation Precedence", filter, v[i]);
            if (++i >= n) break;
            print<"%s%s: %-16i\n">(indentGsm_c, "Packet Filter Contents", filter);
            int c = v[i++];
            ++filter;
            bool cut = false;
            while (c > 0 && i < n) {
                int type = v[i++];
                print<"%s%-32s">(static_cast<const char *>(deep), "Packet Filter Component Type");
                const Component *k = nullptr;
                for (const Component &x : kComponents)
                    if (x.type == type) k = &x;
                line(k ? k->name : "Reserved");
                size_t size = k ? k->size : 0;
                if (size > n - i) {
                    cut = true;
                    break;
                }
                componentValue(type, v + i);
                i += size;
                c -= 1 + int(size);
            }
            put("\n", 1);
            if (cut) break;
        }
    } else if (op == 5) {
        for (; i < n; ++i, ++filter)
            print<"%s%s %-28i0x%02x\n">(indentGsm_c, "Packet Filter Identifier", filter, v[i]);
    }
    return 1 + e.at(0);
}

}  // namespace nas

int printQualityOfService(unsigned char *p, int direction) {
    return nas::printQualityOfService(nas::lvView(p, 0, direction != 0));
}
int printTrafficFlowTemplate(unsigned char *p) { return nas::printTrafficFlowTemplate(nas::lvView(p)); }
