// Units of the session management, QoS and TFT printers: exact output and
// octet counts of the exported forms, and the bounded internal forms on
// elements whose inner lengths lie.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "nasFuncGsm.h"        // exported forms
#include "print/nasFuncGsm.h"  // internal forms

#include "printCapture.h"

namespace {

using testing_nas::capture;
using testing_nas::hex;

// A field line of the module: nine blanks, the label in 47 columns, the value.
std::string F(const std::string &label, const std::string &value) {
    std::string s = "         " + label;
    s.resize(56, ' ');
    return s + value + "\n";
}

using Exported = int (*)(unsigned char *);

struct Case {
    const char *name;
    Exported fn;
    const char *in;
    int count;
    std::string out;
};

class Plain : public ::testing::TestWithParam<Case> {};

TEST_P(Plain, PrintsAndCounts) {
    const Case &c = GetParam();
    std::vector<uint8_t> b = hex(c.in);
    int n = 0;
    EXPECT_EQ(capture([&] { n = c.fn(b.data()); }), c.out);
    EXPECT_EQ(n, c.count);
}

const std::string kApnValue = "         Access Point Name Value                        ";

INSTANTIATE_TEST_SUITE_P(
    SessionManagement, Plain,
    ::testing::Values(
        Case{"ApnTwoLabels", printAccessPointName, "0d 08 696e7465726e6574 03 636f6d", 14,
             F("Access Point Name Length", "13") + kApnValue + "internet.com.\b \n"},
        Case{"ApnEmpty", printAccessPointName, "00", 1, F("Access Point Name Length", "0") + kApnValue + "\b \n"},
        Case{"ApnLabelPastL", printAccessPointName, "05 08 61626364", 6,
             F("Access Point Name Length", "5") + kApnValue + "abcd.\b \n"},
        Case{"PcoIpcp", printProtocolConfigurationOptions, "07 80 8021 03 010203", 8,
             F("Configuration Protocol", "PPP For Use With IP") +
                 "         Protocol ID 1                                  IPCP\n"
                 "         Protocol ID 1 Contents                         0x010203\n"},
        Case{"PcoUnknownIdSharesLine", printProtocolConfigurationOptions, "09 80 000d 00 c023 01 ff", 10,
             F("Configuration Protocol", "PPP For Use With IP") +
                 "         Protocol ID 1                                           Protocol ID 1 Contents"
                 "                         0x\n"
                 "         Protocol ID 2                                  PAP\n"
                 "         Protocol ID 2 Contents                         0xff\n"},
        Case{"PcoOspOptionIds", printProtocolConfigurationOptions, "05 01 0102 01 aa", 6,
             F("Configuration Protocol", "For Use With OSP:IHOSS") +
                 "         Option ID 1                                  258\n"
                 "         Protocol ID 1 Contents                         0xaa\n"},
        Case{"PcoContentsPastL", printProtocolConfigurationOptions, "05 80 c021 09 aa", 6,
             F("Configuration Protocol", "PPP For Use With IP") +
                 "         Protocol ID 1                                  LCP\n"
                 "         Protocol ID 1 Contents                         0xaa\n"},
        Case{"PdpIpv4", printPdpAddress, "06 01 21 0a000001", 7,
             F("PDP Type Organisation", "IETF Allocated Address") + F("PDP Type Number", "IPv4 Address") +
                 F("Address Information", "0x0a000001")},
        Case{"PdpIpv6Type", printPdpAddress, "02 01 57", 3,
             F("PDP Type Organisation", "IETF Allocated Address") + F("PDP Type Number", "IPv6 Address") + "\n"},
        Case{"PdpEmptyType", printPdpAddress, "02 0f 00", 3,
             F("PDP Type Organisation", "Empty PDP Type") + F("PDP Type Number", "")},
        Case{"PdpEtsiPpp", printPdpAddress, "02 00 01", 3,
             F("PDP Type Organisation", "ETSI Allocated Address") + F("PDP Type Number", "PDP") + "\n"},
        Case{"PdpReservedOrg", printPdpAddress, "03 05 01 aa", 4,
             F("PDP Type Organisation", "Reserved") + "         PDP Type Number                                "
                                                      "         Address Information                            0xaa\n"},
        Case{"Nsapi4", printNsapId, "04", 1, F("NSAPI Value", "Reserved")},
        Case{"Nsapi5", printNsapId, "f5", 1, F("NSAPI Value", "5")},
        Case{"LlcSapi0", printLlcSapId, "00", 1, F("LLC SAPI Value", "Not Assigned")},
        Case{"LlcSapi3", printLlcSapId, "03", 1, F("LLC SAPI Value", "SAPI 3")},
        Case{"LlcSapi7", printLlcSapId, "07", 1, F("LLC SAPI Value", "Reserved")},
        Case{"SmCause24", printGSMCause, "18", 1, F("Cause Value", "0x18 : Protocol Error")},
        Case{"SmCause111", printGSMCause, "6f", 1, F("Cause Value", "0x6f : Protocol Error, Unspecified")},
        Case{"SmCause97", printGSMCause, "61", 1,
             F("Cause Value", "0x61 : Message Type Non-existent Or Not Implemented")},
        Case{"Pfi200", printPacketFlowIdentifier, "01 c8", 2,
             F("Packet Flow Identifier Value", "Dynamically Assigned")},
        Case{"Pfi1", printPacketFlowIdentifier, "01 01", 2, F("Packet Flow Identifier Value", "Signalling")},
        Case{"LinkedTiShort", printLinkedTi, "01 a0", 2,
             F("TI Flag", "1                   ") + F("TI Value", "0x02")},
        Case{"LinkedTiExtended", printLinkedTi, "02 f0 85", 3,
             F("TI Flag", "1                   ") + F("TI Value", "0x0705")}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(SessionManagement, HalfOctetPrinters) {
    unsigned char o = 0x81;
    EXPECT_EQ(capture([&] { printTearDownIndicator(&o, 0); }), F("TDI Flag", "Tear Down Requested"));
    EXPECT_EQ(capture([&] { printTearDownIndicator(&o, 1); }), F("TDI Flag", "Tear Down Not Requested"));
    o = 0x35;
    EXPECT_EQ(capture([&] { printAaDeactivationCause(&o, 1); }),
              F("AA Deactivation Cause Value", "3                   "));
    EXPECT_EQ(capture([&] { printAaDeactivationCause(&o, 0); }),
              F("AA Deactivation Cause Value", "5                   "));
}

// Inner walks stop at the view's end even when L claims more.
TEST(SessionManagement, WalksStopAtTheViewEnd) {
    const std::vector<uint8_t> apn = hex("20 03 616263 09 646566");
    EXPECT_EQ(capture([&] { nas::printAccessPointName(nas::Ie{apn.data(), apn.data() + apn.size()}); }),
              F("Access Point Name Length", "32") + kApnValue + "abc.def.\b \n");
    const std::vector<uint8_t> pco = hex("30 80 8021 05 0102");
    EXPECT_EQ(capture([&] {
                  EXPECT_EQ(nas::printProtocolConfigurationOptions(nas::Ie{pco.data(), pco.data() + pco.size()}),
                            0x31);
              }),
              F("Configuration Protocol", "PPP For Use With IP") +
                  "         Protocol ID 1                                  IPCP\n"
                  "         Protocol ID 1 Contents                         0x0102\n");
}

// --- quality of service ---

struct QosCase {
    const char *name;
    const char *in;
    int dir;
    std::string out;
};

class Qos : public ::testing::TestWithParam<QosCase> {};

TEST_P(Qos, PrintsTheFieldsItHolds) {
    const QosCase &c = GetParam();
    std::vector<uint8_t> b = hex(c.in);
    int n = 0;
    EXPECT_EQ(capture([&] { n = printQualityOfService(b.data(), c.dir); }), c.out);
    EXPECT_EQ(n, b[0] + 1);
}

const std::string kQos3 = F("Delay Class", "Delay Class 4") +
                          F("Reliability Class", "Unacknowledged GTP And LLC; Acknowledged RLC; Protected Data") +
                          F("Peak Throughput", "Up to 256000 Octets/s") + F("Precedence Class", "Normal Priority");
const std::string kQos11 =
    kQos3 + F("Mean Throughput", "Best Effort") + F("Traffic Class", "Interactive Class") +
    F("Delivery Order", "Without Delivery Order") +
    F("Delivery Of Erroneous SDUs", "Erroneous SDUs Are Not Delivered") + F("Max SDU Size", "1500 Octets") +
    F("Max Bitrate For Uplink", "64 kbps") + F("Max Bitrate For Downlink", "576 kbps") +
    F("Residual BER", "1E-5") + F("SDU Error Ratio", "1E-4") + F("Transfer Delay", "200 ms") +
    F("Traffic Handling Priority", "Priority Level 1") + F("Guaranteed Bitrate For Uplink", "8640 kbps") +
    F("Guaranteed Bitrate For Downlink", "0 kbps");
const std::string kQos13 = kQos11 + F("Signalling Indication", "Optimised For Signalling Traffic") +
                           F("Source Statistics Descriptor", "Speech") +
                           F("Maximum Bitrate For Downlink Extension", "8700 kbps");

INSTANTIATE_TEST_SUITE_P(
    QualityOfService, Qos,
    ::testing::Values(
        QosCase{"SubscribedTowardsNetwork", "03 00 00 00", 1,
                F("Delay Class", "Subscribed Delay Class") + F("Reliability Class", "Subscribed Reliability Class") +
                    F("Peak Throughput", "Subscribed Peak Throughput") +
                    F("Precedence Class", "Subscribed Precedence") +
                    F("Mean Throughput", "Subscribed Mean Throughput")},
        QosCase{"ReservedTowardsMobile", "03 00 00 00", 0,
                F("Delay Class", "Reserved") + F("Reliability Class", "Reserved") +
                    F("Peak Throughput", "Reserved") + F("Precedence Class", "Reserved") +
                    F("Mean Throughput", "Reserved")},
        QosCase{"MeanThroughput31IsBestEffort", "03 23 92 1f", 0, kQos3 + F("Mean Throughput", "Best Effort")},
        QosCase{"MeanThroughput30IsReserved", "03 23 92 1e", 0, kQos3 + F("Mean Throughput", "Reserved")},
        QosCase{"MeanThroughput19IsBestEffort", "03 23 92 13", 0, kQos3 + F("Mean Throughput", "Best Effort")},
        QosCase{"OtherClasses", "03 3f fa 12", 1,
                F("Delay Class", "Reserved") + F("Reliability Class", "Reserved") +
                    F("Peak Throughput", "Reserved") + F("Precedence Class", "Normal Priority") +
                    F("Mean Throughput", "50000000 Octets/h")},
        QosCase{"ShortClasses", "03 2d a1 01", 1,
                F("Delay Class", "Delay Class 4 (Best Effort)") +
                    F("Reliability Class", "Unacknowledged GTP, LLC And RLC; Unprotected Data") +
                    F("Peak Throughput", "Up to 1000 Octets/s") + F("Precedence Class", "High Priority") +
                    F("Mean Throughput", "100 Octets/h")},
        QosCase{"Release99Octets", "0b 23 92 1f 73 96 40 80 74 41 fe ff", 0, kQos11},
        QosCase{"SignallingAndExtension", "0d 23 92 1f 73 96 40 80 74 41 fe ff 11 01", 0, kQos13},
        QosCase{"AllExtensions", "10 23 92 1f 73 96 40 80 74 41 fe ff 11 01 00 bb fa", 0,
                kQos11 + F("Signalling Indication", "Optimised For Signalling Traffic") +
                    F("Source Statistics Descriptor", "Speech") +
                    F("Maximum Bitrate For Downlink Extension", "8700 kbps") +
                    F("Guaranteed Bitrate For Downlink Extension",
                      "Use The Value In \"Guaranteed Bitrate For Downlink\"") +
                    F("Maximum Bitrate For Uplink Extension", "130 Mbps") +
                    F("Guaranteed Bitrate For Uplink Extension", "256 Mbps")},
        QosCase{"ExtensionMbps", "10 23 92 1f 73 96 40 80 74 41 fe ff 00 4b 00 00 4b", 0,
                kQos11 + F("Signalling Indication", "Not Optimised For Signalling Traffic") +
                    F("Source Statistics Descriptor", "Unknown") +
                    F("Maximum Bitrate For Downlink Extension", "17 Mbps") +
                    F("Guaranteed Bitrate For Downlink Extension",
                      "Use The Value In \"Guaranteed Bitrate For Downlink\"") +
                    F("Maximum Bitrate For Uplink Extension", "Use The Value In \"Maximum Bitrate For Uplink\"") +
                    F("Guaranteed Bitrate For Uplink Extension", "17 Mbps")},
        QosCase{"Release99Subscribed", "0b 00 00 00 00 00 00 00 00 00 00 00", 1,
                F("Delay Class", "Subscribed Delay Class") + F("Reliability Class", "Subscribed Reliability Class") +
                    F("Peak Throughput", "Subscribed Peak Throughput") +
                    F("Precedence Class", "Subscribed Precedence") +
                    F("Mean Throughput", "Subscribed Mean Throughput") +
                    F("Traffic Class", "Subscribed Traffic Class") +
                    F("Delivery Order", "Subscribed Delivery Order") +
                    F("Delivery Of Erroneous SDUs", "Subscribed Delivery Of Erroneous SDUs") +
                    F("Max SDU Size", "Subscribed Maximum SDU Size") +
                    F("Max Bitrate For Uplink", "Subscribed Maximum Bitrate For Uplink") +
                    F("Max Bitrate For Downlink", "Subscribed Maximum Bitrate For Downlink") +
                    F("Residual BER", "Subscribed Residual BER") +
                    F("SDU Error Ratio", "Subscribed SDU Error Ratio") +
                    F("Transfer Delay", "Subscribed Transfer Delay") +
                    F("Traffic Handling Priority", "Subscribed Traffic Handling Priority") +
                    F("Guaranteed Bitrate For Uplink", "Subscribed Guaranteed Bitrate For Uplink") +
                    F("Guaranteed Bitrate For Downlink", "Subscribed Guaranteed Bitrate For Downlink")},
        QosCase{"OtherRelease99Codes", "0b 23 92 1f bd 99 3f 7f 9f fc 01 02", 0,
                kQos3 + F("Mean Throughput", "Best Effort") + F("Traffic Class", "Reserved") +
                    F("Delivery Order", "Reserved") + F("Delivery Of Erroneous SDUs", "No Detect") +
                    F("Max SDU Size", "1520 Octets") + F("Max Bitrate For Uplink", "63 kbps") +
                    F("Max Bitrate For Downlink", "568 kbps") + F("Residual BER", "6E-8") +
                    F("SDU Error Ratio", "Reserved") + F("Transfer Delay", "Reserved") +
                    F("Traffic Handling Priority", "Reserved") + F("Guaranteed Bitrate For Uplink", "1 kbps") +
                    F("Guaranteed Bitrate For Downlink", "2 kbps")},
        QosCase{"TransferDelay4000", "09 23 92 1f 73 9a 40 80 13 fb", 0,
                kQos3 + F("Mean Throughput", "Best Effort") + F("Traffic Class", "Interactive Class") +
                    F("Delivery Order", "Without Delivery Order") +
                    F("Delivery Of Erroneous SDUs", "Erroneous SDUs Are Not Delivered") +
                    F("Max SDU Size", "Reserved") + F("Max Bitrate For Uplink", "64 kbps") +
                    F("Max Bitrate For Downlink", "576 kbps") + F("Residual BER", "5E-2") +
                    F("SDU Error Ratio", "1E-3") + F("Transfer Delay", "4000 ms") +
                    F("Traffic Handling Priority", "Priority Level 3")}),
    [](const auto &i) { return std::string(i.param.name); });

// A QoS whose L claims 16 octets but whose view holds 4 prints four fields'
// octets and still counts L+1.
TEST(QualityOfService, ShortViewPrintsOnlyWhatItHolds) {
    const std::vector<uint8_t> b = hex("10 23 92 1f");
    int n = 0;
    EXPECT_EQ(capture([&] { n = nas::printQualityOfService(nas::Ie{b.data(), b.data() + b.size(), 0, 0}); }),
              kQos3 + F("Mean Throughput", "Best Effort"));
    EXPECT_EQ(n, 17);
}

// --- traffic flow template ---

const std::string kComponent = "            Packet Filter Component Type    ";

std::string V(const std::string &label, const std::string &value) {
    std::string s = "               " + label;
    s.resize(39, ' ');
    return s + value + "\n";
}

struct TftCase {
    const char *name;
    const char *in;
    std::string out;
};

class Tft : public ::testing::TestWithParam<TftCase> {};

TEST_P(Tft, PrintsFilters) {
    const TftCase &c = GetParam();
    std::vector<uint8_t> b = hex(c.in);
    int n = 0;
    EXPECT_EQ(capture([&] { n = printTrafficFlowTemplate(b.data()); }), c.out);
    EXPECT_EQ(n, b[0] + 1);
}

INSTANTIATE_TEST_SUITE_P(
    TrafficFlowTemplate, Tft,
    ::testing::Values(
        TftCase{"CreateIpv4", "0d 21 01 05 09 10 c0a80101 ffffff00",
                F("TFT Operation Code", "Create New TFT") + F("Number Of Packet Filters", "1                   ") +
                    "         Packet Filter Identifier: 1             0x01\n"
                    "         Packet Filter Evaluation Precedence: 1  0x05\n"
                    "         Packet Filter Contents: 1               \n" +
                    kComponent + "IPv4 Source Address\n" + V("Address:", "192.168.1.1") +
                    V("Mask:", "255.255.255.0") + "\n"},
        TftCase{"AddEveryComponent",
                "2a 62 10 ff 1b 30 11 40 1388 41 0400 04ff 50 0035 51 0001 ffff 70 b8 fc 02 60 01020304 "
                "21 80 08 02 12 30 20 80 012345",
                F("TFT Operation Code", "Add Packet Filters To Existing TFT") +
                    F("Number Of Packet Filters", "2                   ") +
                    "         Packet Filter Identifier: 1             0x10\n"
                    "         Packet Filter Evaluation Precedence: 1  0xff\n"
                    "         Packet Filter Contents: 1               \n" +
                    kComponent + "Protocol Identifier/Next Header\n" + V("Value", "17") + kComponent +
                    "Single Destination Port\n" + V("Port Number", "5000") + kComponent +
                    "Destination Port Range\n" + V("Low Limit", "1024") + V("High Limit", "1279") + kComponent +
                    "Single Source Port\n" + V("Port Number", "53") + kComponent + "Source Port Range\n" +
                    V("Low Limit", "1") + V("High Limit", "65535") + kComponent +
                    "Type Of Service/Traffic Class\n" + V("Type", "0xb8") + V("Mask", "0xfc") + kComponent +
                    "Reserved\n" + kComponent + "Security Parameter Index\n" + V("Value", "0x01020304") + "\n" +
                    "         Packet Filter Identifier: 2             0x21\n"
                    "         Packet Filter Evaluation Precedence: 2  0x80\n"
                    "         Packet Filter Contents: 2               \n" +
                    kComponent + "Reserved\n" + kComponent + "Reserved\n" + kComponent +
                    "Protocol Identifier/Next Header\n" + V("Value", "32") + kComponent +
                    "Flow Label\n" + V("Value", "0x012345") + "\n"},
        TftCase{"ReplaceIpv6", "25 81 03 00 21 20 20010db8000000000000000000000001 ffffffffffffffff0000000000000000",
                F("TFT Operation Code", "Replace Packet Filters In Existing TFT") +
                    F("Number Of Packet Filters", "1                   ") +
                    "         Packet Filter Identifier: 1             0x03\n"
                    "         Packet Filter Evaluation Precedence: 1  0x00\n"
                    "         Packet Filter Contents: 1               \n" +
                    kComponent + "IPv6 Source Address\n" +
                    V("Address:", "32.1.13.184.0.0.0.0.0.0.0.0.0.0.0.1") +
                    V("Mask:", "255.255.255.255.255.255.255.255.0.0.0.0.0.0.0.0") + "\n"},
        TftCase{"DeleteFilters", "03 a2 01 02",
                F("TFT Operation Code", "Delete Packet Filters From Existing TFT") +
                    F("Number Of Packet Filters", "2                   ") +
                    "         Packet Filter Identifier 1                           0x01\n"
                    "         Packet Filter Identifier 2                           0x02\n"},
        TftCase{"DeleteTftIgnoresTheRest", "03 40 01 02",
                F("TFT Operation Code", "Delete Existing TFT") + F("Number Of Packet Filters", "0                   ")},
        TftCase{"SpareAndReserved", "01 e0",
                F("TFT Operation Code", "Reserved") + F("Number Of Packet Filters", "0                   ")},
        TftCase{"ComponentPastL", "08 21 01 00 09 10 c0a801",
                F("TFT Operation Code", "Create New TFT") + F("Number Of Packet Filters", "1                   ") +
                    "         Packet Filter Identifier: 1             0x01\n"
                    "         Packet Filter Evaluation Precedence: 1  0x00\n"
                    "         Packet Filter Contents: 1               \n" +
                    kComponent + "IPv4 Source Address\n\n"},
        TftCase{"FilterHeaderPastL", "06 21 01 00 01 02 02",
                F("TFT Operation Code", "Create New TFT") + F("Number Of Packet Filters", "1                   ") +
                    "         Packet Filter Identifier: 1             0x01\n"
                    "         Packet Filter Evaluation Precedence: 1  0x00\n"
                    "         Packet Filter Contents: 1               \n" +
                    kComponent + "Reserved\n\n" + "         Packet Filter Identifier: 2             0x02\n"}),
    [](const auto &i) { return std::string(i.param.name); });

}  // namespace
