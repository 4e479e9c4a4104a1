// Cross-checks of the NAS library extras against the message layouts of
// TS 24.008 9.2 / 9.3: the hex-text pairing of nasConvert, the version banner,
// the container image nasInit leaves, message identification and every
// builder outcome with container values other than the test values.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "nas.h"
#include "printCapture.h"

using testing_nas::Capture;
using testing_nas::hex;

namespace {

// Drives the NAS entry points from fixed tables and compares octets, return values and error
// reports with literal expectations. The expected printout for nasConvert comes from nasDecode on
// the same octets, so no decoder wording is stored here. Tests that build messages share the
// global nasDataContainer_r: they call nasInit first, and those that alter its fields call it
// again at the end. Printed text is collected by Capture and error text by the gtest stderr
// capture, which has to be closed before another one is opened.
std::string bytesOf(const NAS_PDU &p) {
    std::string s;
    // Room for a blank, two hex digits and the terminator.
    char b[4];
    // A null value gives an empty string even when length is not zero, so a failed build shows up
    // as a mismatch and not as a crash.
    for (uint32_t i = 0; p.value && i < p.length; ++i) {
        snprintf(b, sizeof b, i ? " %02X" : "%02X", p.value[i]);
        s += b;
    }
    return s;
}

// The standard error text of perror calls with these texts, in order: each
// is the text, ": ", the system error description and a line end.
::testing::AssertionResult perrors(const std::string &err, const std::vector<std::string> &texts) {
    // Start of the report expected next; it moves past one whole report per turn and never beyond
    // err.size(), which compare() would answer with an exception.
    size_t at = 0;
    for (const std::string &t : texts) {
        // The ": " is part of the comparison, so "Cannot encode" does not match a report that goes
        // on with ", sent from MS to CN".
        if (err.compare(at, t.size() + 2, t + ": ") != 0)
            return ::testing::AssertionFailure() << "expected report \"" << t << "\" at " << at << " in \"" << err
                                                 << "\"";
        // The search starts behind the ": ", so a line end inside the text itself, as in "Cannot
        // encode\n", is not taken for the end of the report. The system description is skipped
        // unchecked because it depends on errno.
        size_t nl = err.find('\n', at + t.size() + 2);
        if (nl == std::string::npos) return ::testing::AssertionFailure() << "unterminated report in \"" << err << "\"";
        at = nl + 1;
    }
    // With an empty list the loop does nothing and this check demands that nothing was reported at
    // all.
    if (at != err.size()) return ::testing::AssertionFailure() << "extra text \"" << err.substr(at) << "\"";
    return ::testing::AssertionSuccess();
}

// Returns what nasDecode prints for the octets in whole-message mode (last argument 0). Its error
// text is caught and dropped, which keeps it out of the test log.
std::string decodedOctets(const char *octets, uint32_t dir) {
    std::vector<unsigned char> v = hex(octets);
    Capture c;
    NAS_PDU pdu{uint32_t(v.size()), v.data()};
    testing::internal::CaptureStderr();
    nasDecode(&pdu, dir, 0);
    testing::internal::GetCapturedStderr();
    return c.text();
}

// Each row names the octets that the text must pair into, and both sides are compared as printouts
// for the same direction. A digit left without a partner, like the last one of "03251", adds no
// octet.
TEST(NasConvertAudit, DecodesThePairedOctetsInWholeMessageMode) {
    struct Case {
        const char *text;
        int32_t length;  // -1: the whole text
        uint32_t dir;
        const char *octets;
    } cases[] = {
        {"0325", -1, 1, "03 25"},
        {"0325", -1, 0, "03 25"},
        {"0325", -1, 7, "03 25"},  // any direction but 1 is network to mobile
        {"a1B2", -1, 1, "A1 B2"},
        {"0325x", -1, 1, "03 25"},
        {"03251", -1, 1, "03 25"},
        {"", -1, 1, ""},
        {"03  25", -1, 1, "03 25"},         // two separators keep the pairing
        {"0 325", -1, 1, "32"},             // '0' has no partner; '3' starts the octet again
        {"032580", 4, 1, "03 25"},          // the length, not the text, bounds the walk
        {"0325abcdefABCDEF", -1, 0, "03 25 AB CD EF AB CD EF"},
        {"0524710357 58", -1, 1, "05 24 71 03 57"},  // the blank shifts '5' to bits 1-4 of an uncounted octet
    };
    for (const Case &k : cases) {
        int32_t len = k.length < 0 ? int32_t(strlen(k.text)) : k.length;
        // Has to come before the stderr capture below: decodedOctets opens one of its own, and
        // gtest stops the program when two are open together.
        std::string want = decodedOctets(k.octets, k.dir);
        // exactly the characters counted, no terminator, so a read past them is caught
        auto *text = static_cast<char *>(malloc(len ? size_t(len) : 1));
        // For the empty text this copies nothing, into the one-octet block requested above because
        // malloc(0) may return null.
        memcpy(text, k.text, size_t(len));
        Capture c;
        testing::internal::CaptureStderr();
        EXPECT_EQ(nasConvert(text, len, k.dir), 0) << k.text;
        std::string got = c.text();
        testing::internal::GetCapturedStderr();
        free(text);
        EXPECT_EQ(got, want) << k.text;
    }
}

// regex_match must consume the whole text, so a fourth line or a missing line end fails. The class
// [ 123] admits a day below ten padded with a blank, as __DATE__ writes it.
TEST(VersionAudit, ExactlyThreeLines) {
    Capture c;
    version();
    std::string t = c.text();
    std::regex form("Version: 3\\.0\\.5\n"
                    "Date:\t [A-Z][a-z]{2} [ 123][0-9] [0-9]{4}\n"
                    "Time:\t [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\n");
    EXPECT_TRUE(std::regex_match(t, form)) << t;
}

// The record's image, octet by octet, after nasInit on a record of 0xEE.
TEST(NasInitAudit, ContainerImage) {
    // The size and offsets are pinned first because the image below is compared by plain position.
    // The cause, for example, runs from 35 to 65, one length octet and thirty value octets, which
    // puts mobileIdentity at 66.
    EXPECT_EQ(sizeof(nasDataContainer_t), 138u);
    EXPECT_EQ(offsetof(nasDataContainer_t, nsd), 0u);
    EXPECT_EQ(offsetof(nasDataContainer_t, ti), 1u);
    EXPECT_EQ(offsetof(nasDataContainer_t, lai), 2u);
    EXPECT_EQ(offsetof(nasDataContainer_t, bearerCapability), 7u);
    EXPECT_EQ(offsetof(nasDataContainer_t, facility), 24u);
    EXPECT_EQ(offsetof(nasDataContainer_t, cause), 35u);
    EXPECT_EQ(offsetof(nasDataContainer_t, mobileIdentity), 66u);
    EXPECT_EQ(offsetof(nasDataContainer_t, callingPartyNumber), 77u);
    EXPECT_EQ(offsetof(nasDataContainer_t, calledPartyNumber), 92u);
    EXPECT_EQ(offsetof(nasDataContainer_t, callingPartySubaddress), 107u);
    EXPECT_EQ(offsetof(nasDataContainer_t, calledPartySubaddress), 122u);
    EXPECT_EQ(offsetof(nasDataContainer_t, rejectCause), 137u);

    // Octets that no put() call covers stay 0xEE and so must be left alone by nasInit. The bearer
    // capability, for one, is set at 7 to 9 and has to keep 0xEE from 10 to 23.
    std::vector<uint8_t> want(138, 0xEE);
    auto put = [&](size_t at, std::initializer_list<uint8_t> v) {
        for (uint8_t o : v) want[at++] = o;
    };
    // A length octet of ten followed by the same five octets twice, eleven in all.
    const std::initializer_list<uint8_t> ten = {0x0A, 0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45, 0x67, 0x89};
    // N(SD) and TI are both zero, and the five LAI octets follow with no length octet of their
    // own.
    put(0, {0x00, 0x00, 0x01, 0x23, 0x45, 0x67, 0x89});
    put(7, {0x02, 0x60, 0x84});
    put(24, {0x05, 0x01, 0x23, 0x45, 0x67, 0x89});
    put(35, {0x05, 0x01, 0x23, 0x45, 0x67, 0x89});
    // These eleven octets fill mobileIdentity to its end (66 to 76), while the other four fields
    // keep four untouched octets each, such as 88 to 91.
    for (size_t at : {66u, 77u, 92u, 107u, 122u}) put(at, ten);
    put(137, {0x00});

    memset(&nasDataContainer_r, 0xEE, sizeof nasDataContainer_r);
    nasInit();
    std::vector<uint8_t> got(138);
    memcpy(got.data(), &nasDataContainer_r, 138);
    for (size_t i = 0; i < 138; ++i) EXPECT_EQ(got[i], want[i]) << "octet " << i;
}

// A lookup must match the full name with the same case. "Setu", "SetupX" and "Setup " all miss,
// and so does "Status", although MMStatus and CCStatus exist. A miss gives class -1 and type 0xFF
// together with one report; a hit reports nothing.
TEST(GetNextMessageAudit, ExactWholeNamesOnly) {
    struct Case {
        const char *name;
        int32_t cls;
        uint8_t type;
    } cases[] = {
        {"PagingResponse", 0, 0x27},      {"IMSIDetachIndication", 1, 0x01}, {"MMInfo", 1, 0x32},
        {"CMReestablishRequest", 1, 0x28}, {"Abort", 1, 0x29},               {"MMNull", 1, 0x30},
        {"Alerting", 2, 0x01},            {"EmergencySetup", 2, 0x0E},       {"Notify", 2, 0x3E},
        {"StartDTMFReject", 2, 0x37},     {"Facility", 2, 0x3A},             {"UserInformation", 2, 0x10},
        {"setup", -1, 0xFF},              {"Setup ", -1, 0xFF},              {"Setu", -1, 0xFF},
        {"SetupX", -1, 0xFF},             {"", -1, 0xFF},                    {"Status", -1, 0xFF},
    };
    for (const Case &k : cases) {
        testing::internal::CaptureStderr();
        nasMessageId_t id = getNextMessage(k.name);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(id.messageClass, k.cls) << k.name;
        EXPECT_EQ(id.messageType, k.type) << k.name;
        if (k.cls < 0)
            EXPECT_TRUE(perrors(err, {"Unknown NAS PDU found"})) << k.name;
        else
            EXPECT_EQ(err, "") << k.name;
    }
}

// Container values other than the test values: the header takes N(SD) (MM)
// or TI (CC) from the record, each element its own length.
TEST(NasEncodeAudit, BuildsFromTheContainer) {
    // fill changes only what its row is about; the remaining values come from nasInit, hence the
    // recurring 01 23 45 67 89. In an MM header N(SD) takes the top two bits of the second octet:
    // 3 with type 0x04 gives 0x04 + 0xC0 = 0xC4. In a CC header TI takes the upper half of the
    // first octet: 15 with discriminator 3 gives 0xF3.
    struct Case {
        const char *what;
        void (*fill)(nasDataContainer_t &);
        const char *name;
        const char *octets;
    } cases[] = {
        {"MM header, N(SD) 3", [](nasDataContainer_t &c) { c.nsd = 3; }, "LocationUpdateReject", "05 C4 00"},
        {"MM header, N(SD) 1, TI ignored", [](nasDataContainer_t &c) { c.nsd = 1; c.ti = 9; }, "CMServiceAccept",
         "05 61"},
        {"reject cause", [](nasDataContainer_t &c) { c.rejectCause = 0x0B; }, "LocationUpdateReject", "05 04 0B"},
        {"LAI and a short identity",
         [](nasDataContainer_t &c) {
             // The LAI has a fixed size and follows the header directly, without identifier or
             // length octet.
             const uint8_t lai[] = {0x62, 0xF2, 0x10, 0x12, 0x34};
             memcpy(c.lai, lai, 5);
             // Half of what nasInit stored: only five of the ten value octets may appear after 17
             // 05, and the stale rest must not.
             c.mobileIdentity.length = 5;
             const uint8_t tmsi[] = {0xF4, 0xDE, 0xAD, 0xBE, 0xEF};
             memcpy(c.mobileIdentity.value, tmsi, 5);
         },
         "LocationUpdateAccept", "05 02 62 F2 10 12 34 17 05 F4 DE AD BE EF"},
        {"empty identity still writes identifier and length",
         [](nasDataContainer_t &c) { c.mobileIdentity.length = 0; }, "LocationUpdateAccept",
         "05 02 01 23 45 67 89 17 00"},
        {"CC header, TI 15, N(SD) ignored", [](nasDataContainer_t &c) { c.ti = 15; c.nsd = 3; }, "ConnectAcknowledge",
         "F3 0F"},
        {"CC header, TI 8", [](nasDataContainer_t &c) { c.ti = 8; }, "Alerting", "83 01 1C 05 01 23 45 67 89"},
        {"empty facility", [](nasDataContainer_t &c) { c.facility.length = 0; }, "Alerting", "03 01 1C 00"},
        {"empty cause without identifier", [](nasDataContainer_t &c) { c.cause.length = 0; }, "Disconnect", "03 25 00"},
        {"two-octet cause",
         [](nasDataContainer_t &c) {
             // nasInit left a length of 5 here, so value[2] to value[4] still hold old octets that
             // the expected message does not contain.
             c.cause.length = 2;
             c.cause.value[0] = 0xE0;
             c.cause.value[1] = 0x90;
         },
         "Release", "03 2D 08 02 E0 90"},
        {"full cause", [](nasDataContainer_t &c) { c.cause.length = 30; memset(c.cause.value, 0x11, 30); },
         "ReleaseComplete",
         "03 2A 08 1E 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11"},
        {"setup with every field different",
         [](nasDataContainer_t &c) {
             // Each element gets one octet of its own, A0 to A5, so two swapped fields cannot go
             // unnoticed. The calling number and subaddress follow 5C and 5D, the called ones 5E
             // and 6D.
             c.ti = 1;
             c.bearerCapability.length = 1;
             c.bearerCapability.value[0] = 0xA0;
             c.facility.length = 1;
             c.facility.value[0] = 0xA1;
             c.callingPartyNumber.length = 1;
             c.callingPartyNumber.value[0] = 0xA2;
             c.callingPartySubaddress.length = 1;
             c.callingPartySubaddress.value[0] = 0xA3;
             c.calledPartyNumber.length = 1;
             c.calledPartyNumber.value[0] = 0xA4;
             c.calledPartySubaddress.length = 1;
             c.calledPartySubaddress.value[0] = 0xA5;
         },
         "Setup", "13 05 04 01 A0 1C 01 A1 5C 01 A2 5D 01 A3 5E 01 A4 6D 01 A5"},
        {"connect takes the called party fields",
         [](nasDataContainer_t &c) {
             // An empty facility is still written, as 1C 00.
             c.facility.length = 0;
             c.calledPartyNumber.length = 2;
             c.calledPartyNumber.value[0] = 0x91;
             c.calledPartyNumber.value[1] = 0x21;
             c.calledPartySubaddress.length = 1;
             c.calledPartySubaddress.value[0] = 0xA0;
             // The calling party fields get a length that differs from the called number's, so
             // taking the wrong number would give 4C 01 where 4C 02 is expected.
             c.callingPartyNumber.length = 1;
             c.callingPartySubaddress.length = 1;
         },
         "Connect", "03 07 1C 00 4C 02 91 21 4D 01 A0"},
        {"call proceeding, empty bearer", [](nasDataContainer_t &c) { c.bearerCapability.length = 0; },
         "CallProceeding", "03 02 04 00 1C 05 01 23 45 67 89"},
    };
    for (const Case &k : cases) {
        // Needed for each row, since a fill sets few fields and would otherwise inherit those
        // changed by the row before.
        nasInit();
        k.fill(nasDataContainer_r);
        // The length starts at a wrong value and the pointer at null, so both checks below depend
        // on nasEncode having set them.
        NAS_PDU pdu{99, nullptr};
        testing::internal::CaptureStderr();
        int r = nasEncode(k.name, &pdu);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(r, 0) << k.what;
        EXPECT_EQ(err, "") << k.what;
        EXPECT_EQ(bytesOf(pdu), k.octets) << k.what;
        EXPECT_NE(pdu.value, nullptr) << k.what;
        // The octets of a built message are heap memory that the caller has to free.
        free(pdu.value);
    }
    // Leaves the record at its initial values for the tests that run later.
    nasInit();
}

// Each builder empties the result before anything else; the reports and what
// nasEncode makes of them.
TEST(BuildersAudit, ReportsAndEmptyResults) {
    enum { Rr, Mm, Cc };
    // An empty reports list means the builder stays silent but still gives no message, as for MM
    // 0x01 and CC 0x10. The type must match in full: 0x45 is 0x05 with bit 0x40 added and counts
    // as invalid, not as Setup.
    struct Case {
        int builder;
        uint8_t type;
        std::vector<std::string> reports;
    } cases[] = {
        {Rr, 0x27, {"Cannot encode, sent from MS to CN"}},
        {Rr, 0x00, {"Invalid message type received"}},
        {Rr, 0x01, {"Invalid message type received"}},
        {Mm, 0x01, {}},
        {Mm, 0x08, {"Cannot encode, sent from MS to CN"}},
        {Mm, 0x24, {"Cannot encode, sent from MS to CN"}},
        {Mm, 0x11, {"Cannot encode"}},
        {Mm, 0x29, {"Cannot encode"}},
        {Mm, 0x30, {"Cannot encode\n"}},
        {Mm, 0x00, {"Invalid message type received"}},
        {Mm, 0x03, {"Invalid message type received"}},
        {Mm, 0x42, {"Invalid message type received"}},  // 0x42 AND 0x3F is 0x02, yet not LU Accept
        {Mm, 0xFF, {"Invalid message type received"}},
        {Cc, 0x10, {}},
        {Cc, 0x08, {"Cannot encode, sent from MS to CN"}},
        {Cc, 0x03, {"Cannot encode"}},
        {Cc, 0x3E, {"Cannot encode"}},
        {Cc, 0x00, {"Invalid message type received"}},
        {Cc, 0x04, {"Invalid message type received"}},
        {Cc, 0x45, {"Invalid message type received"}},  // 0x45 is not Setup with N(SD) bits
        {Cc, 0x65, {"Invalid message type received"}},
        {Cc, 0x30, {"Invalid message type received"}},
    };
    nasInit();
    unsigned char dummy = 0;
    for (const Case &k : cases) {
        // Both members start non-empty so that the emptying is visible. The pointer refers to a
        // local variable, so a builder has to drop the old value without freeing it.
        NAS_PDU pdu{42, &dummy};
        testing::internal::CaptureStderr();
        if (k.builder == Rr) buildRRMessage(k.type, &pdu);
        if (k.builder == Mm) buildMMMessage(k.type, &pdu);
        if (k.builder == Cc) buildCCMessage(k.type, &pdu);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(perrors(err, k.reports)) << k.builder << " " << int(k.type);
        EXPECT_EQ(pdu.length, 0u) << k.builder << " " << int(k.type);
        EXPECT_EQ(pdu.value, nullptr) << k.builder << " " << int(k.type);
    }
}

// The name lookup fails before a builder is chosen, so nothing empties the result as the builders
// do. getNextMessage reports first and nasEncode second, and the return value is 2.
TEST(NasEncodeAudit, UnknownNameLeavesTheResultAsItWas) {
    for (const char *name : {"paging response", "Hold ", "MMStatus\n"}) {
        unsigned char dummy = 0;
        NAS_PDU pdu{42, &dummy};
        testing::internal::CaptureStderr();
        EXPECT_EQ(nasEncode(name, &pdu), 2) << name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(perrors(err, {"Unknown NAS PDU found", "Invalid message class received"})) << name;
        EXPECT_EQ(pdu.length, 42u) << name;
        EXPECT_EQ(pdu.value, &dummy) << name;
    }
}

// A built answer decodes as the message it names.
TEST(NasEncodeAudit, BuiltMessagesDecodeAsTheirName) {
    struct Case {
        const char *name;
        const char *line;  // the message type line's name
    } cases[] = {
        {"LocationUpdateAccept", "Location Updating Accept"},
        {"LocationUpdateReject", "Location Updating Reject"},
        {"CMServiceAccept", "CM Service Accept"},
        {"Disconnect", "Disconnect"},
        {"Release", "Release"},
        {"ReleaseComplete", "Release Complete"},
        {"Setup", "Setup"},
        {"Connect", "Connect"},
        {"Alerting", "Alerting"},
        {"CallProceeding", "Call Proceeding"},
        {"ConnectAcknowledge", "Connect Acknowledge"},
    };
    for (const Case &k : cases) {
        // Starting from the initial values gives TI 0 and N(SD) 0, so no row depends on an earlier
        // decode or build.
        nasInit();
        NAS_PDU pdu{};
        // An assertion that ends the test, because without a built message there is nothing to
        // decode.
        ASSERT_EQ(nasEncode(k.name, &pdu), 0) << k.name;
        Capture c;
        testing::internal::CaptureStderr();
        // Direction 0 is network to mobile, the way these messages travel.
        nasDecode(&pdu, 0, 0);
        testing::internal::GetCapturedStderr();
        std::string t = c.text();
        // The label "Message Type" has 12 characters and is padded to column 53, so 41 blanks
        // follow. The line end closes the name, which keeps "Release" from matching a "Release
        // Complete" line.
        EXPECT_NE(t.find(std::string("Message Type") + std::string(53 - 12, ' ') + k.line + "\n"), std::string::npos)
            << k.name << "\n"
            << t;
        free(pdu.value);
    }
    nasInit();
}

}  // namespace
