// The NAS breakdown as JSON: nested by the printout's headings and indents,
// labels as members, repeated labels as arrays, other lines as text; valid
// JSON for every golden NAS message and every prefix of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jsonSyntax.h"
#include "nasJson.h"
#include "sink.h"
#include "textBuffer.h"

namespace {

std::vector<uint8_t> hex(const std::string &h) {
    std::vector<uint8_t> v;
    for (size_t i = 0; i + 1 < h.size(); i += 2) v.push_back(uint8_t(std::stoul(h.substr(i, 2), nullptr, 16)));
    return v;
}

std::string breakdown(const std::vector<uint8_t> &m, uint32_t direction, uint32_t mode = 0, int *result = nullptr) {
    asn1::TextBuffer t;
    asn1::Sink s;
    s.text = &t;
    nasDataContainer_t record{};
    int r = nas::writeJsonBreakdown(s, m.data(), m.size(), direction, mode, &record);
    if (result) *result = r;
    return std::string(t.p ? t.p : "", t.n);
}

bool valid(const std::string &s) { return jsonsyntax::valid(s); }

}  // namespace

TEST(NasJson, Layout) {
    struct Case {
        const char *hex;
        uint32_t direction;
        const char *want;
    } cases[] = {
        // Authentication Response: headings nest, fields are members.
        {"0554d4c3b2a1", 1,
         R"j({"Skip indicator TI flag":"0","Skip indicator TI":"0","Protocol Discriminator":"Mobility Management PD",)j"
         R"j("Send Sequence No N(SD)":"1","Message Type":"Authentication Response","Mandatory Part":)j"
         R"j({"Authentication Response Parameter":{"SRES or RES":"0xd4c3b2a1"}},"text":["Decoded NAS PDU\tUE -> NW"]})j"},
        // A message cut short: the warning is a text line.
        {"0524", 1,
         R"j({"Skip indicator TI flag":"0","Skip indicator TI":"0","Protocol Discriminator":"Mobility Management PD",)j"
         R"j("Send Sequence No N(SD)":"0","Message Type":"CM Service Request","Mandatory Part":{},"text":)j"
         R"j(["Decoded NAS PDU\tUE -> NW","WARNING: Message length and contents mismatch. Some IEs might be erroneously decoded."]})j"},
        // Location Updating Request: labels and values of more than 16 and
        // 32 characters, a value padded by 19 blanks ("Frequency Capability").
        {"05087a62f21012345708292610325476981033035758a6", 1,
         R"j({"Skip indicator TI flag":"0","Skip indicator TI":"0",)j"
         R"j("Protocol Discriminator":"Mobility Management PD","Send Sequence No N(SD)":"0",)j"
         R"j("Message Type":"Location Update Request",)j"
         R"j("Mandatory Part":{"Location Updating Type":{"Follow On Request":"Follow-On Reqest Pending",)j"
         R"j("Location Update Type":"IMSI Attach"},)j"
         R"j("Ciphering Key Sequence Number":{"Key Sequence":"No Key Is Available"},)j"
         R"j("Location Area Identification":{"MCC Digits":"262","MNC Digits":"01","Location Area Code":"0x1234"},)j"
         R"j("Mobile Station Classmark 1":{)j"
         R"j("Revision Level":"0x02 : Used By MS Supporting This Version Of The Protocol",)j"
         R"j("Controlled Early Classmark Sending":"Option Implemented In The MS",)j"
         R"j("A5/1":"Encryption Algorithm Available","RF Power Capability":"Reserved"},)j"
         R"j("Mobile Identity":{"Identity Type Selection":"IMSI","Identity Digits:":"262012345678901"}},)j"
         R"j("Optional Part":{"Mobile Station Classmark 2":{)j"
         R"j("Revision Level":"0x02 : Used By MS Supporting This Version Of The Protocol",)j"
         R"j("Controlled Early Classmark Sending":"Option Implemented In The MS",)j"
         R"j("A5/1":"Encryption Algorithm Available","RF Power Capability":"Reserved",)j"
         R"j("Pseudo Syncronisation Capability":"Present",)j"
         R"j("SS Screening Indicator":"1 : Capability Of Handling Of Ellipsis Notation And Phase 2 Error Handling",)j"
         R"j("SM Capability":"MS Supports MT Point To Point SMS",)j"
         R"j("VBS Notification Reception":"No VBS Capability Or No Notifications Wanted",)j"
         R"j("VGCS Notification Reception":"No VGCS Capability Or No Notifications Wanted",)j"
         R"j("Frequency Capability":"0",)j"
         R"j("Classmark 3":"The MS Supports Options That Are Indicated In Classmark 3",)j"
         R"j("LCS Value Added Capability":"Supported",)j"
         R"j("UCS2 Treatment":"The ME Has A Preference For The Default Alphabet",)j"
         R"j("SoLSA Capability":"The ME Does Not Support SoLSA",)j"
         R"j("CM Service Prompt":"Network Initiated MO CM Connection Request Supported",)j"
         R"j("A5/3":"Encryption Algorithm Available","A5/2":"Encryption Algorithm Not Available"}},)j"
         R"j("text":["Decoded NAS PDU\tUE -> NW"]})j"},
        // MM Information: repeated headings become arrays of objects at the
        // first one's place; an empty value stays a member.
        {"0532462a4799211300000030479921130000002a4800490102490103", 0,
         R"j({"Skip indicator TI flag":"0","Skip indicator TI":"0",)j"
         R"j("Protocol Discriminator":"Mobility Management PD","Send Sequence No N(SD)":"0",)j"
         R"j("Message Type":"Info","Optional Part":{"Time Zone":{"Time Zone":"0x2a"},)j"
         R"j("Time Zone And Time":[{"Date":"99-12-31","Time":"00:00.00","Time Zone":"GMT+"},{"Date":"99-12-31",)j"
         R"j("Time":"00:00.00","Time Zone":"GMT-5H 30M"}],"LSA Identifier":{"No LSA ID included":""},)j"
         R"j("Daylight Saving Time":[{"Value":"+2 hours adjustment for Daylight Saving Time"},)j"
         R"j({"Value":"Reserved"}]},"text":["Decoded NAS PDU\tNW -> UE"]})j"},
    };
    for (const Case &c : cases) EXPECT_EQ(breakdown(hex(c.hex), c.direction), c.want) << c.hex;
}

TEST(NasJson, RepeatedLabelsBecomeArrays) {
    // CC Facility with two components would repeat labels; a PLMN list does
    // too: MM Information with two network names repeats nothing, so use a
    // Location Updating Accept with an equivalent PLMN list of two entries.
    std::string j = breakdown(hex("050262f22000ff4a0662f22062f230"), 0);
    ASSERT_TRUE(valid(j)) << j;
    EXPECT_NE(j.find("\"MCC Digits\":[\"262\",\"262\"]"), std::string::npos) << j;
}

TEST(NasJson, ValidForEveryGoldenMessageAndPrefix) {
    size_t checked = 0;
    for (auto &e : std::filesystem::recursive_directory_iterator(RANAP_SOURCE_DIR "/tests/golden/nas")) {
        if (e.path().extension() != ".in") continue;
        std::ifstream in(e.path());
        std::string line;
        bool first = true;
        uint32_t dir = 0, mode = 0;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            std::string tok, h, all;
            if (!(s >> tok) || tok[0] == '#') continue;
            uint32_t d = uint32_t(std::stoul(tok)), m = 0;
            s >> m;
            if (first) dir = d, mode = m, first = false;
            while (s >> h) all += h;
            std::vector<uint8_t> msg = hex(all);
            for (size_t n = 0; n <= msg.size(); ++n) {
                std::vector<uint8_t> p(msg.begin(), msg.begin() + long(n));
                std::string j = breakdown(p, dir, mode);
                ASSERT_TRUE(valid(j)) << e.path() << " prefix " << n << ": " << j;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST(NasJson, MessageTextStaysUtf8) {
    // MM Information, full network name in UCS2: U+00E9 stays one character.
    std::string j = breakdown(hex("053243039000e9"), 0);
    ASSERT_TRUE(valid(j)) << j;
    EXPECT_NE(j.find("\xc3\xa9"), std::string::npos) << j;
    EXPECT_EQ(j.find("\\u00c3"), std::string::npos) << j;
}
