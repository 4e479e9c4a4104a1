// Units of the NAS core entries that the golden cases cannot reach: hex-text
// pairing, the values recorded for the builder, the builder itself, and the
// driver on empty and unterminated input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "nas.h"
#include "nasCodec.h"
#include "printCapture.h"

using testing_nas::Capture;
using testing_nas::hex;

namespace {

// Checks both halves of the NAS core: what decoding returns, prints and records, and what
// nasEncode builds or reports. The halves meet in the global nasDataContainer_r, where nas::decode
// stores TI and N(SD) and from which the builders take their header and elements. Tests that
// depend on that record therefore set its fields or call nasInit before they start. The helpers
// turn results into plain strings: printouts by decoded and converted, octets by bytes, error
// reports by reportsOf.
std::string bytes(const NAS_PDU &p) {
    std::string s;
    char b[4];
    // Reads value without a null check, so it relies on length being 0 whenever there is no
    // message.
    for (uint32_t i = 0; i < p.length; ++i) {
        snprintf(b, sizeof b, i ? " %02X" : "%02X", p.value[i]);
        s += b;
    }
    return s;
}

// What nasDecode prints for the given octets, whole-message mode.
std::string decoded(const std::vector<unsigned char> &octets, uint32_t dir) {
    Capture c;
    NAS_PDU pdu{uint32_t(octets.size()), const_cast<unsigned char *>(octets.data())};
    nasDecode(&pdu, dir, 0);
    return c.text();
}

// The return value is checked here, so each use of the helper also demands that nasConvert returns
// 0.
std::string converted(const char *text, uint32_t dir) {
    Capture c;
    EXPECT_EQ(nasConvert(text, int32_t(strlen(text)), dir), 0);
    return c.text();
}

// Both sides end up as decoder printouts, so a row states only the octets and does not depend on
// the wording. A character that is no digit still takes up a position: in "03 25" the '2' is the
// fourth character and becomes the lower half of the second octet, 02.
TEST(NasConvert, PairsDigitsByTextPosition) {
    struct Case {
        const char *text;
        const char *octets;  // what nasDecode must see
    } cases[] = {
        {"0325", "03 25"},
        {"a1B2", "A1 B2"},
        {"0325x", "03 25"},      // a trailing non-digit adds nothing
        {"03251", "03 25"},      // odd length: the last digit completes no octet
        {"03 25", "03 02"},      // the blank shifts the pairing: '2' lands in bits 1-4, '5' is past the buffer
        {"x3", "03"},            // bits 5-8 not set by the text
        {"0325802", "03 25 80"}, // odd length again, longer
    };
    for (const Case &c : cases) {
        EXPECT_EQ(converted(c.text, 1), decoded(hex(c.octets), 1)) << c.text;
    }
}

// Nothing to decode still prints the direction line and the mismatch warning in whole-message
// mode. The literal text at the end makes sure the comparisons above are not between two empty
// strings.
TEST(NasConvert, EmptyAndNegativeLengthDecodeNothing) {
    std::string empty = decoded({}, 0);
    EXPECT_EQ(converted("", 0), empty);
    Capture c;
    // A negative length has to count as none, although the text holds digits; taken as unsigned 32
    // bits, -4 would be 4294967292.
    EXPECT_EQ(nasConvert("0325", -4, 0), 0);
    EXPECT_EQ(c.text(), empty);
    EXPECT_EQ(empty, "Decoded NAS PDU\tNW -> UE\n\n"
                     "WARNING: Message length and contents mismatch. Some IEs might be erroneously decoded.\n");
}

// A null pointer is acceptable with a count of 0. Unlike whole-message mode, the element list mode
// prints neither a direction line nor a warning for it.
TEST(Decode, ElementListModeWithNothingPrintsNothing) {
    Capture c;
    EXPECT_EQ(nas::decode(nullptr, 0, 1, 1), 0);
    NAS_PDU pdu{0, nullptr};
    EXPECT_EQ(nasDecode(&pdu, 1, 1), 0);
    EXPECT_EQ(c.text(), "");
}

// Whole-message mode (0) shows all four results and element list mode (1) shows 0 and 1; a mode
// that is neither, 7 here, gives 3. A message that stops after its first octet, "03", gives 1,
// while "03 00" is complete but has a message type that is not known and gives 2.
TEST(Decode, ResultsOfEachOutcome) {
    Capture c;
    struct Case {
        const char *octets;
        uint32_t mode;
        int result;
    } cases[] = {
        {"03 01 A1", 0, 0}, {"03 01 13 00", 0, 1}, {"03", 0, 1},   {"03 00", 0, 2},
        {"08 07", 0, 2},    {"06 08", 0, 2},       {"09 02", 0, 0}, {"07 01", 0, 3},
        {"A1 A0", 1, 0},    {"13 00", 1, 1},       {"0C 00", 7, 3},
    };
    for (const Case &k : cases) {
        std::vector<unsigned char> m = hex(k.octets);
        EXPECT_EQ(nas::decode(m.data(), m.size(), 1, k.mode), k.result) << k.octets;
    }
}

// The driver reads exactly the octets it is given: the optional part ends at
// the count even when a length octet promises more (the vector has no slack).
TEST(Decode, NeverReadsPastTheCount) {
    Capture c;
    // In the first row the length octet after 03 25 promises five octets and one follows, so the
    // result must be 1.
    for (const char *h : {"03 25 05 80", "05 24 71 03 57 58", "08 01 0A", "0A 41 05 03 0E", "06 1B 00 01 62"}) {
        std::vector<unsigned char> v = hex(h);
        // A block of exactly this size lets a memory checker such as AddressSanitizer catch a read
        // of even one octet too many.
        auto *exact = static_cast<unsigned char *>(malloc(v.size()));
        memcpy(exact, v.data(), v.size());
        EXPECT_EQ(nas::decode(exact, v.size(), 1, 0), 1) << h;
        free(exact);
    }
}

// TI is the upper half of the first octet and N(SD) the top two bits of the second: 93 41 gives 9
// and 0x41 >> 6 = 1, and E1 gives 3. Which of the two is stored depends on the protocol, the lower
// half of the first octet.
TEST(Decode, RecordsTiAndNsdForTheBuilder) {
    Capture c;
    struct Case {
        const char *octets;
        int ti, nsd;  // -1: left as it was
    } cases[] = {
        {"93 41", 9, 1},   // CC: both
        {"B5 E1", -1, 3},  // MM: N(SD) only
        {"AB 7A", 10, 1},  // SS: both
        {"7A 47", 7, -1},  // SM: TI only
        {"C9 04", 12, -1}, // SMS: TI only
        {"F6 13", -1, -1}, // RR: nothing
        {"F8 03", -1, -1}, // GMM: nothing
    };
    for (const Case &k : cases) {
        // TI is at most 15 and N(SD) at most 3, so 0x55 cannot come from a message and still being
        // there means the field was not written.
        nasDataContainer_r.ti = 0x55;
        nasDataContainer_r.nsd = 0x55;
        std::vector<unsigned char> m = hex(k.octets);
        nas::decode(m.data(), m.size(), 0, 0);
        EXPECT_EQ(nasDataContainer_r.ti, k.ti < 0 ? 0x55 : k.ti) << k.octets;
        EXPECT_EQ(nasDataContainer_r.nsd, k.nsd < 0 ? 0x55 : k.nsd) << k.octets;
    }
    // The last row left 0x55 in both fields, so the zeros below come from nasInit.
    nasInit();
    EXPECT_EQ(nasDataContainer_r.ti, 0);
    EXPECT_EQ(nasDataContainer_r.nsd, 0);
}

TEST(Version, ThreeLines) {
    Capture c;
    version();
    std::string t = c.text();
    // rfind with position 0 tests for a prefix only; the build date behind it is left open.
    EXPECT_EQ(t.rfind("Version: 3.0.5\nDate:\t ", 0), 0u) << t;
    EXPECT_NE(t.find("\nTime:\t "), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 3);
}

TEST(NasInit, ContainerValues) {
    memset(&nasDataContainer_r, 0xEE, sizeof nasDataContainer_r);
    nasInit();
    const nasDataContainer_t &c = nasDataContainer_r;
    const uint8_t five[] = {0x01, 0x23, 0x45, 0x67, 0x89};
    EXPECT_EQ(memcmp(c.lai, five, 5), 0);
    EXPECT_EQ(c.bearerCapability.length, 2);
    EXPECT_EQ(c.bearerCapability.value[0], 0x60);
    EXPECT_EQ(c.bearerCapability.value[1], 0x84);
    EXPECT_EQ(c.bearerCapability.value[2], 0xEE);  // beyond the length: left as it was
    EXPECT_EQ(c.facility.length, 5);
    EXPECT_EQ(c.cause.length, 5);
    EXPECT_EQ(memcmp(c.cause.value, five, 5), 0);
    // Each pointer addresses a length octet, and f + 1 reaches the value because it follows
    // without padding. The ten value octets are the same five twice, at f + 1 and f + 6.
    for (const uint8_t *f : {&c.mobileIdentity.length, &c.callingPartyNumber.length, &c.calledPartyNumber.length,
                             &c.callingPartySubaddress.length, &c.calledPartySubaddress.length}) {
        EXPECT_EQ(f[0], 10);
        EXPECT_EQ(memcmp(f + 1, five, 5), 0);
        EXPECT_EQ(memcmp(f + 6, five, 5), 0);
    }
    EXPECT_EQ(c.rejectCause, 0);
    EXPECT_EQ(sizeof c, 138u);
}

// Builder: every name, its octets or its reports and result.
struct Built {
    const char *name;
    int result;
    const char *octets;  // after nasInit
    const char *reports; // perror texts, without the system error part
};

// The length octet and ten value octets that nasInit gives the identity, number and subaddress
// fields, as they appear behind an identifier.
const char *const kTen = "0A 01 23 45 67 89 01 23 45 67 89";

std::string join(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string &p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

// Strips ": <error text>" from each perror line.
std::string reportsOf(const std::string &err) {
    std::string out, line;
    size_t start = 0;
    while (start < err.size()) {
        size_t nl = err.find('\n', start);
        // A last line without a line end is still taken as a line.
        if (nl == std::string::npos) nl = err.size();
        line = err.substr(start, nl - start);
        start = nl + 1;
        // Cuts at the last ": ", which leaves an earlier one inside the report text alone.
        size_t colon = line.rfind(": ");
        if (colon != std::string::npos) line = line.substr(0, colon);
        // A text with its own line end yields two entries: "Cannot encode\n" leaves "Cannot
        // encode" on one line and only ": " with the system text on the next, giving "Cannot
        // encode||".
        out += line + "|";
    }
    return out;
}

// Result 0 comes with octets and no report, 1 means a builder ran but gave no message, and 2 means
// the name was not found. Result 1 need not be reported: IMSIDetachIndication and UserInformation
// fail silently.
TEST(NasEncode, EveryMessageName) {
    const std::string ten = kTen;
    const std::vector<std::pair<std::string, int>> silent = {{"IMSIDetachIndication", 1}, {"UserInformation", 1}};
    struct Row {
        std::string name;
        int result;
        std::string octets;
        std::string reports;
    };
    std::vector<Row> rows = {
        {"PagingResponse", 1, "", "Cannot encode, sent from MS to CN|"},
        {"IMSIDetachIndication", 1, "", ""},
        {"LocationUpdateAccept", 0, join({"05 02 01 23 45 67 89 17", ten}), ""},
        {"LocationUpdateReject", 0, "05 04 00", ""},
        {"LocationUpdateRequest", 1, "", "Cannot encode, sent from MS to CN|"},
        {"CMServiceRequest", 1, "", "Cannot encode, sent from MS to CN|"},
        {"CMServiceAccept", 0, "05 21", ""},
        {"MMNull", 1, "", "Cannot encode||"},  // the text carries its own line end
        {"Alerting", 0, "03 01 1C 05 01 23 45 67 89", ""},
        {"CallProceeding", 0, "03 02 04 02 60 84 1C 05 01 23 45 67 89", ""},
        {"Setup", 0,
         join({"03 05 04 02 60 84 1C 05 01 23 45 67 89 5C", ten, "5D", ten, "5E", ten, "6D", ten}), ""},
        {"Connect", 0, join({"03 07 1C 05 01 23 45 67 89 4C", ten, "4D", ten}), ""},
        {"ConnectAcknowledge", 0, "03 0F", ""},
        {"Disconnect", 0, "03 25 05 01 23 45 67 89", ""},
        {"ReleaseComplete", 0, "03 2A 08 05 01 23 45 67 89", ""},
        {"Release", 0, "03 2D 08 05 01 23 45 67 89", ""},
        {"UserInformation", 1, "", ""},
        {"CallConfirmed", 1, "", "Cannot encode, sent from MS to CN|"},
        {"paging response", 2, "", "Unknown NAS PDU found|Invalid message class received|"},
        {"", 2, "", "Unknown NAS PDU found|Invalid message class received|"},
    };
    // These names are known but have no encoding, and all share one result and one report.
    for (const char *n : {"AuthenticationReject", "AuthenticationRequest", "AuthenticationResponse",
                          "IdentityRequest", "IdentityResponse", "TMSIReallocationCommand",
                          "TMSIReallocationComplete", "AuthenticationFailure", "CMServiceReject", "CMServiceAbort",
                          "CMServicePrompt", "CMReestablishRequest", "Abort", "MMStatus", "MMInfo", "Progress",
                          "EmergencySetup", "ModifyReject", "Modify", "Hold", "HoldAcknowledge", "HoldReject",
                          "Retrieve", "RetrieveAcknowledge", "RetrieveReject", "ModifyComplete", "StopDTMF",
                          "StopDTMFAcknowledge", "StatusEnquiry", "StartDTMF", "StartDTMFAcknowledge",
                          "StartDTMFReject", "CongestionControl", "Facility", "CCStatus", "Notify"})
        rows.push_back({n, 1, "", "Cannot encode|"});

    for (const Row &r : rows) {
        nasInit();
        NAS_PDU pdu{77, reinterpret_cast<unsigned char *>(&pdu)};  // overwritten by every builder
        testing::internal::CaptureStderr();
        int result = nasEncode(r.name.c_str(), &pdu);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, r.result) << r.name;
        EXPECT_EQ(reportsOf(err), r.reports) << r.name;
        // The result then still has length 77 and a pointer to the pdu variable itself, which
        // bytes() would read beyond and free() must not be given.
        if (r.result == 2) continue;  // no builder ran
        EXPECT_EQ(bytes(pdu), r.octets) << r.name;
        EXPECT_EQ(pdu.value == nullptr, r.octets.empty()) << r.name;
        // Rows with result 1 pass null here, which free() ignores.
        free(pdu.value);
    }
}

TEST(NasEncode, HeaderCarriesTheLastDecodedTiAndNsd) {
    Capture c;
    nasInit();
    const std::vector<unsigned char> cc = hex("83 01"), mm = hex("05 A1");
    // 0x83 has TI 8 in its upper half, and it comes back in the 83 that opens the Disconnect
    // below.
    nas::decode(cc.data(), cc.size(), 0, 0);  // TI 8
    NAS_PDU pdu{};
    ASSERT_EQ(nasEncode("Disconnect", &pdu), 0);
    EXPECT_EQ(bytes(pdu), "83 25 05 01 23 45 67 89");
    free(pdu.value);
    // 0xA1 >> 6 is 2. CM Service Accept has type 0x21, and 0x21 + 0x80 gives the A1 expected
    // below. The TI of 8 is still recorded but does not show in an MM header, which stays 05.
    nas::decode(mm.data(), mm.size(), 0, 0);  // N(SD) 2
    ASSERT_EQ(nasEncode("CMServiceAccept", &pdu), 0);
    EXPECT_EQ(bytes(pdu), "05 A1");
    free(pdu.value);
}

// Two header octets, one length octet and the thirty that the field can hold make 33. The length
// octet in the message must say 30 as well, since 200 would promise octets that are not there.
TEST(NasEncode, LengthBeyondCapacityIsCutToTheField) {
    nasInit();
    nasDataContainer_r.cause.length = 200;  // capacity 30
    NAS_PDU pdu{};
    ASSERT_EQ(nasEncode("Disconnect", &pdu), 0);
    ASSERT_EQ(pdu.length, 2u + 1u + 30u);
    EXPECT_EQ(pdu.value[2], 30);
    free(pdu.value);
    // Removes the oversized length, which would otherwise reach later tests that build from the
    // record.
    nasInit();
}

// One capture spans both calls, so the expected string also fixes the order of the reports. The
// length starts at 5 and has to end at 0.
TEST(BuildRRMessage, OnlyPagingResponseIsNamed) {
    NAS_PDU pdu{5, nullptr};
    testing::internal::CaptureStderr();
    buildRRMessage(0x27, &pdu);
    buildRRMessage(0x0D, &pdu);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reportsOf(err), "Cannot encode, sent from MS to CN|Invalid message type received|");
    EXPECT_EQ(pdu.length, 0u);
}

TEST(BuildMessage, UnnamedTypesAreInvalid) {
    NAS_PDU pdu{};
    testing::internal::CaptureStderr();
    buildMMMessage(0x3F, &pdu);
    buildCCMessage(0x00, &pdu);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reportsOf(err), "Invalid message type received|Invalid message type received|");
    EXPECT_EQ(pdu.length, 0u);
    EXPECT_EQ(pdu.value, nullptr);
}

// The two failure values are -1 and 0xFF. The lookup of "Status" also writes a report, which is
// caught only to keep it out of the test log.
TEST(GetNextMessage, Identity) {
    testing::internal::CaptureStderr();
    nasMessageId_t a = getNextMessage("CCStatus"), b = getNextMessage("Status");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.messageClass, 2);
    EXPECT_EQ(a.messageType, 0x3D);
    EXPECT_EQ(b.messageClass, -1);
    EXPECT_EQ(b.messageType, 0xFF);
}

}  // namespace
