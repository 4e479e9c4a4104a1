// Facts of chosen messages (RANAP IEs by their schema names, the carried NAS
// message through the catalogue), the selection terms over them, and the
// statistics' counters and response times.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ranapContext.h"
#include "ranapTriage.h"
#include "triageCases.h"

namespace {

// A DirectTransfer whose one IE is the NAS-PDU nas (hex, under 100 octets).
std::vector<uint8_t> directTransfer(const std::string &nasHex) {
    const std::vector<uint8_t> nas = triage::hexOctets(nasHex);
    const uint8_t n = uint8_t(nas.size());
    std::vector<uint8_t> v{0x00, 0x14, 0x40, uint8_t(7 + n + 1), 0x00, 0x00, 0x01, 0x00, 0x10, 0x40, uint8_t(n + 1), n};
    for (uint8_t b : nas) v.push_back(b);
    return v;
}

struct Ctx {
    ranap_context *c = ranap_context_new();
    ~Ctx() { ranap_context_free(c); }
    ranap_facts facts(const std::vector<uint8_t> &v, int direction, const ranap_frame_info *info = nullptr) {
        ranap_facts f;
        ranap_decode_facts(c, v.data(), v.size(), direction, info, &f);
        return f;
    }
};

std::string text(const char *s) { return s ? s : "(null)"; }

std::string rabs(const ranap_facts &f) {
    std::string s;
    for (unsigned i = 0; i < f.rab_count && i < RANAP_FACTS_MAX_RABS; ++i) s += (i ? "," : "") + std::to_string(f.rab_ids[i]);
    return s;
}

const std::string kLuRequest = "0508" "70" "62f2241234" "57" "08" "2926102143658709";  // IMSI 262011234567890

TEST(Facts, ChosenMessages) {
    const struct {
        const char *what;
        std::vector<uint8_t> octets;
        int direction;
        int status;
        const char *procedure, *message, *domain, *cause, *rabs;
        const char *nas, *nasMessage, *identityType, *identity, *nasCause;
        int nasCauseCode;
    } cases[] = {
        {"Iu-ReleaseCommand", triage::hexOctets("00010009000001000440020b40"), 0, RANAP_STATUS_OK, "Iu-Release",
         "Iu-ReleaseCommand", "(null)", "radioNetwork:radio-connection-with-UE-Lost", "", "(null)", "(null)", "(null)", "",
         "(null)", -1},
        {"Paging: domain and IMSI (TBCD)", triage::hexOctets("000e40150000020003400180001740095062021012345678f9"), 0,
         RANAP_STATUS_OK, "Paging", "Paging", "ps-domain", "", "", "(null)", "(null)", "IMSI", "262001214365879",
         "(null)", -1},
        {"Paging: IMSI before TMSI", triage::hexOctets("000e402200000400034001000017400840030469508839f5004040050021a662100016400140"), 0,
         RANAP_STATUS_OK, "Paging", "Paging", "cs-domain", "", "", "(null)", "(null)", "IMSI", "3040960588935", "(null)", -1},
        {"RAB-ReleaseRequest: RAB id and the cause inside the list",
         triage::hexOctets("000a40110000010029400a00000100284003360cc0"), 1, RANAP_STATUS_OK, "RAB-ReleaseRequest",
         "RAB-ReleaseRequest", "(null)", "protocol:abstract-syntax-error-reject", "216", "(null)", "(null)", "(null)", "",
         "(null)", -1},
        {"Reset: a cause without a name", triage::hexOctets("0009000d000002000440014c0003000180"), 1, RANAP_STATUS_OK,
         "Reset", "Reset", "ps-domain", "misc:125", "", "(null)", "(null)", "(null)", "", "(null)", -1},
        {"MM location updating request", directTransfer(kLuRequest), 1, RANAP_STATUS_OK, "DirectTransfer",
         "DirectTransfer", "(null)", "", "", "MM", "Location Update Request", "IMSI", "262011234567890", "(null)", -1},
        {"MM location updating accept with a TMSI", directTransfer("0502" "62f2241234" "1705f412345678"), 0,
         RANAP_STATUS_OK, "DirectTransfer", "DirectTransfer", "(null)", "", "", "MM", "Location Updating Accept", "TMSI",
         "12345678", "(null)", -1},
        {"MM location updating reject", directTransfer("05040b"), 0, RANAP_STATUS_OK, "DirectTransfer", "DirectTransfer",
         "(null)", "", "", "MM", "Location Updating Reject", "(null)", "", "PLMN Not Allowed", 11},
        {"CC disconnect", directTransfer("032502e090"), 0, RANAP_STATUS_OK, "DirectTransfer", "DirectTransfer",
         "(null)", "", "", "CC", "Disconnect", "(null)", "", "Normal Call Clearing", 16},
        {"GMM attach reject", directTransfer("080407"), 0, RANAP_STATUS_OK, "DirectTransfer", "DirectTransfer",
         "(null)", "", "", "GMM", "Attach Reject", "(null)", "", "GPRS Services Not Allowed", 7},
        {"SM activate PDP context reject", directTransfer("8a431b"), 0, RANAP_STATUS_OK, "DirectTransfer",
         "DirectTransfer", "(null)", "", "", "SM", "Activate PDP Context Reject", "(null)", "", "Missing Or Unknown APN", 27},
        {"NAS message cut inside its mobile identity", directTransfer(kLuRequest.substr(0, kLuRequest.size() - 4)), 1,
         RANAP_STATUS_NAS_MISMATCH, "DirectTransfer", "DirectTransfer", "(null)", "", "", "MM",
         "Location Update Request", "(null)", "", "(null)", -1},
        {"RANAP message cut", triage::hexOctets("0001000900"), 0, RANAP_STATUS_DECODE_FAILED, "", "(null)", "(null)", "",
         "", "(null)", "(null)", "(null)", "", "(null)", -1},
    };
    Ctx c;
    for (const auto &k : cases) {
        const ranap_facts f = c.facts(k.octets, k.direction);
        EXPECT_EQ(f.result.status, k.status) << k.what;
        EXPECT_EQ(std::string(f.procedure), k.procedure) << k.what;
        EXPECT_EQ(text(f.message), k.message) << k.what;
        EXPECT_EQ(text(f.cn_domain), k.domain) << k.what;
        EXPECT_EQ(std::string(f.cause), k.cause) << k.what;
        EXPECT_EQ(rabs(f), k.rabs) << k.what;
        EXPECT_EQ(text(f.nas_protocol), k.nas) << k.what;
        EXPECT_EQ(text(f.nas_message), k.nasMessage) << k.what;
        EXPECT_EQ(text(f.identity_type), k.identityType) << k.what;
        EXPECT_EQ(std::string(f.identity), k.identity) << k.what;
        EXPECT_EQ(text(f.nas_cause), k.nasCause) << k.what;
        EXPECT_EQ(f.nas_cause_code, k.nasCauseCode) << k.what;
    }
    EXPECT_EQ(c.facts(directTransfer("8a431b"), 0).nas_ti, 0);
    EXPECT_EQ(c.facts(directTransfer("05040b"), 0).nas_ti, -1);  // the MM header has no TI
}

TEST(Facts, BadArguments) {
    ranap_facts f;
    const unsigned char octet = 0;
    EXPECT_EQ(ranap_decode_facts(nullptr, &octet, 1, 0, nullptr, &f), RANAP_STATUS_BAD_ARGUMENT);
    Ctx c;
    EXPECT_EQ(ranap_decode_facts(c.c, nullptr, 3, 0, nullptr, &f), RANAP_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(ranap_decode_json(c.c, nullptr, 3, 0, nullptr, nullptr, &f), RANAP_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(f.procedure[0], '\0');
    EXPECT_EQ(ranap_decode_json_line(c.c, nullptr, 3, 0, nullptr, &f), RANAP_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(ranap_decode_json_line(nullptr, &octet, 1, 0, nullptr, nullptr), RANAP_STATUS_BAD_ARGUMENT);
}

TEST(Summary, LineAndCut) {
    Ctx c;
    ranap_frame_info info{};
    info.number = 42;
    info.has_time = 1;
    info.time_sec = 1700000000;
    info.time_usec = 5;
    const ranap_facts f = c.facts(directTransfer("05040b"), 0, &info);
    char line[400];
    const size_t n = ranap_facts_summary_line(&f, line, sizeof line);
    EXPECT_EQ(n, strlen(line));
    const std::string s = line;
    EXPECT_EQ(s.substr(0, 30), "    42 1700000000.000005 DL  D");
    EXPECT_NE(s.find(" MM  Location Updating Reject "), std::string::npos) << s;
    EXPECT_EQ(s.substr(s.size() - 29), " nas-cause=\"PLMN Not Allowed\"") << s;
    char header[400];
    ranap_summary_header(1, header, sizeof header);
    EXPECT_EQ(std::string(header).find("NAS message"), s.find("Location Updating Reject")) << header;

    char small[10];
    EXPECT_EQ(ranap_facts_summary_line(&f, small, sizeof small), n);  // the whole length, as snprintf
    EXPECT_STREQ(small, "    42 17");
}

TEST(Filter, Terms) {
    Ctx c;
    const ranap_facts luRequest = c.facts(directTransfer(kLuRequest), 1);
    const ranap_facts luReject = c.facts(directTransfer("05040b"), 0);
    const ranap_facts release = c.facts(triage::hexOctets("00010009000001000440020b40"), 0);
    const ranap_facts paging = c.facts(triage::hexOctets("000e40150000020003400180001740095062021012345678f9"), 0);
    const ranap_facts rabRelease = c.facts(triage::hexOctets("000a40110000010029400a00000100284003360cc0"), 1);
    const ranap_facts cut = c.facts(triage::hexOctets("0001000900"), 0);
    const struct {
        const char *filter;
        const ranap_facts &f;
        bool match;
    } cases[] = {
        {"", release, true},
        {"procedure=Iu-Release", release, true},
        {"procedure=iurelease", release, true},
        {"procedure=1", release, true},
        {"procedure=DirectTransfer", release, false},
        {"procedure!=DirectTransfer", release, true},
        {"procedure=Iu-Release*", release, true},
        {"message=Iu-ReleaseCommand", release, true},
        {"kind=initiating", release, true},
        {"kind=successful|unsuccessful", release, false},
        {"cause=radioNetwork:radio-connection-with-UE-Lost", release, true},
        {"cause=radio-connection-with-UE-Lost", release, true},
        {"cause=radioNetwork", release, true},
        {"cause=misc", release, false},
        {"domain=ps", paging, true},
        {"domain=cs-domain", paging, false},
        {"imsi=262001214365879", paging, true},
        {"imsi=26200*", paging, true},
        {"imsi=26201*", paging, false},
        {"identity=262001214365879", paging, true},
        {"rab=216", rabRelease, true},
        {"rab=5|216", rabRelease, true},
        {"rab=5", rabRelease, false},
        {"nas=LocationUpdateRequest", luRequest, true},
        {"nas=location update request", luRequest, true},
        {"nas=MM", luRequest, true},
        {"nas=GMM", luRequest, false},
        {"imsi=262011234567890", luRequest, true},
        {"tmsi=12345678", luRequest, false},
        {"nascause=plmn not allowed", luReject, true},
        {"nas-cause=11", luReject, true},
        {"procedure=DirectTransfer,nas=Location*,kind=initiating", luReject, true},
        {"procedure=DirectTransfer,nascause=12", luReject, false},
        {"failed", cut, true},
        {"failed", release, false},
        {"ok", release, true},
        {"error=D0081S", cut, true},
        {"error=D0081S", release, false},
        {"status=decode-failed", cut, true},
        {" kind = initiating , procedure = 20 ", luRequest, true},
    };
    for (const auto &k : cases) {
        char err[200] = "";
        ranap_filter *filter = ranap_filter_parse(k.filter, err, sizeof err);
        ASSERT_NE(filter, nullptr) << k.filter << ": " << err;
        EXPECT_EQ(ranap_filter_match(filter, &k.f), k.match ? 1 : 0) << k.filter;
        ranap_filter_free(filter);
    }
    // Terms added by several calls must all match.
    ranap_filter *both = ranap_filter_new();
    ASSERT_EQ(ranap_filter_add(both, "procedure=DirectTransfer", nullptr, 0), 0);
    ASSERT_EQ(ranap_filter_add(both, "nas=Location Updating Reject", nullptr, 0), 0);
    EXPECT_EQ(ranap_filter_match(both, &luReject), 1);
    EXPECT_EQ(ranap_filter_match(both, &luRequest), 0);
    ranap_filter_free(both);
    EXPECT_EQ(ranap_filter_match(nullptr, &release), 1);
}

TEST(Filter, Errors) {
    const struct {
        const char *filter;
        const char *reason;
    } cases[] = {
        {"colour=red", "unknown selection key 'colour'"},
        {"procedure=", "has an empty value"},
        {"kind=final", "kind 'final' is none of"},
        {"rab=first", "rab 'first' is not a number"},
        {"procedure=Paging,oops", "'oops' is not a selection term"},
    };
    for (const auto &k : cases) {
        char err[300] = "";
        EXPECT_EQ(ranap_filter_parse(k.filter, err, sizeof err), nullptr) << k.filter;
        EXPECT_NE(std::string(err).find(k.reason), std::string::npos) << k.filter << ": " << err;
    }
    ranap_filter *f = ranap_filter_new();
    char err[100];
    ASSERT_EQ(ranap_filter_add(f, "kind=initiating", err, sizeof err), 0);
    EXPECT_EQ(ranap_filter_add(f, "procedure=Paging,kind=wrong", err, sizeof err), -1);
    // A refused text leaves the filter as it was: the good term before the bad one is not added.
    ranap_facts release;
    Ctx c;
    release = c.facts(triage::hexOctets("00010009000001000440020b40"), 0);
    EXPECT_EQ(ranap_filter_match(f, &release), 1);
    ranap_filter_free(f);
}

// A session on two connections: NAS and RANAP requests answered after known delays.
TEST(Stats, CountsAndResponseTimes) {
    Ctx c;
    ranap_stats *stats = ranap_stats_new();
    auto add = [&](const std::vector<uint8_t> &v, int direction, const char *connection, long long sec, long usec) {
        ranap_frame_info info{};
        info.has_time = 1;
        info.time_sec = sec;
        info.time_usec = usec;
        info.connection = connection;
        ranap_facts f = c.facts(v, direction, &info);
        ranap_stats_add(stats, &f);
    };
    add(directTransfer(kLuRequest), 1, "a", 100, 0);
    add(directTransfer(kLuRequest), 1, "b", 100, 500000);
    add(directTransfer("0502" "62f2241234"), 0, "a", 100, 250000);  // answers a after 250 ms
    add(directTransfer("05040b"), 0, "b", 101, 0);                   // answers b after 500 ms
    add(directTransfer("05040b"), 0, "b", 101, 10);                  // nothing pending: no time
    add(directTransfer("0a41"), 1, "a", 102, 0);                     // SM request, TI 0 (cut: status only)
    add(directTransfer("8a431b"), 0, "a", 102, 40000);               // its reject, TI 0 from the other side
    add(triage::hexOctets("00010009000001000440020b40"), 0, "a", 103, 0);
    add(triage::hexOctets("20010003000000"), 1, "a", 103, 12345);
    add(triage::hexOctets("0001000900"), 0, "a", 104, 0);
    char *report = ranap_stats_text(stats);
    ASSERT_NE(report, nullptr);
    // Columns compared with their blanks squeezed.
    auto squeeze = [](const std::string &t) {
        std::string o;
        for (char ch : t)
            if (ch != ' ' || o.empty() || o.back() != ' ') o += ch;
        return o;
    };
    const std::string r = squeeze(report);
    free(report);
    ranap_stats_free(stats);
    auto has = [&](const char *line) {
        EXPECT_NE(r.find(squeeze(line)), std::string::npos) << "no line: " << line << "\n" << r;
    };
    has("Messages 10, decode failures 1\n");
    has("DirectTransfer                            7            0            0            0\n");
    has("Iu-Release                                1            1            0            0\n");
    has("MM Location Update Request        2\n");
    has("MM Location Updating Reject       2\n");
    has("MM PLMN Not Allowed (11)          2\n");
    has("SM Missing Or Unknown APN (27)    1\n");
    has("D0081S                1\n");
    has("nas-mismatch        1\n");
    has("Iu-Release                          1        12.345        12.345        12.345        12.345\n");
    has("MM Location Update Request          2       250.000       250.000       500.000       500.000\n");
    has("SM Activate PDP Context Request     1        40.000        40.000        40.000        40.000\n");
}

}  // namespace
