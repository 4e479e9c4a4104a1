// Summary lines, statistics and JSON lines of the RANAP golden messages
// against the expected files in tests/triage/expected/ (TRIAGE_UPDATE=1
// rewrites them), and the facts of chosen messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ranapContext.h"
#include "ranapTriage.h"
#include "triageCases.h"

namespace {

const std::string kGolden = std::string(TRIAGE_SOURCE_DIR) + "/tests/golden/ranap";
const std::string kExpected = std::string(TRIAGE_SOURCE_DIR) + "/tests/triage/expected/";

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void compareWithFile(const std::string &name, const std::string &actual) {
    const std::string path = kExpected + name;
    if (std::getenv("TRIAGE_UPDATE")) {
        std::ofstream(path) << actual;
        return;
    }
    const std::string expected = readFile(path);
    ASSERT_FALSE(expected.empty()) << path;
    // Line by line, so a difference names its line.
    std::istringstream a(actual), e(expected);
    std::string la, le;
    for (int n = 1; std::getline(e, le); ++n) {
        ASSERT_TRUE(std::getline(a, la)) << name << ": missing line " << n;
        EXPECT_EQ(la, le) << name << " line " << n;
    }
    EXPECT_FALSE(std::getline(a, la)) << name << ": extra line " << la;
}

struct Context {
    ranap_context *ctx = ranap_context_new();
    Context() { ranap_context_set_memory(ctx); }
    ~Context() { ranap_context_free(ctx); }
    std::string take() {
        size_t n = 0;
        const char *t = ranap_context_text(ctx, &n);
        std::string s(t ? t : "", n);
        ranap_context_clear_text(ctx);
        return s;
    }
};

TEST(Views, GoldenSummaryStatsAndJson) {
    Context c;
    ranap_stats *stats = ranap_stats_new();
    std::string summary, json;
    char line[1024];
    ranap_summary_header(0, line, sizeof line);
    summary = std::string(line) + "\n";
    ranap_frame_info info{};
    for (const auto &m : triage::goldenMessages(kGolden)) {
        ++info.number;
        ranap_facts f;
        ranap_decode_facts(c.ctx, m.octets.data(), m.octets.size(), m.direction, &info, &f);
        const size_t n = ranap_facts_summary_line(&f, line, sizeof line);
        EXPECT_LT(n, sizeof line);
        summary += line;
        summary += '\n';
        ranap_stats_add(stats, &f);

        ranap_facts g;
        EXPECT_EQ(ranap_decode_json(c.ctx, m.octets.data(), m.octets.size(), m.direction, &info, nullptr, &g),
                  f.result.status);
        EXPECT_TRUE(g.selected);
        // The JSON path finds the same facts.
        ranap_facts_summary_line(&g, line, sizeof line);
        EXPECT_EQ(summary.substr(summary.size() - strlen(line) - 1, strlen(line)), line);
        const std::string one = c.take();
        json += one;

        // The line alone (ranap_decode_json_line, or ranap_decode_json with
        // neither filter nor facts) skips the RANAP facts: the same line,
        // status and NAS message.
        ranap_facts h;
        EXPECT_EQ(ranap_decode_json_line(c.ctx, m.octets.data(), m.octets.size(), m.direction, &info, &h),
                  f.result.status);
        EXPECT_TRUE(h.selected);
        EXPECT_STREQ(h.nas_message ? h.nas_message : "-", f.nas_message ? f.nas_message : "-");
        EXPECT_STREQ(h.procedure, "");
        EXPECT_EQ(c.take(), one);
        EXPECT_EQ(ranap_decode_json(c.ctx, m.octets.data(), m.octets.size(), m.direction, &info, nullptr, nullptr),
                  f.result.status);
        EXPECT_EQ(c.take(), one);
    }
    char *report = ranap_stats_text(stats);
    ASSERT_NE(report, nullptr);
    compareWithFile("golden.summary", summary);
    compareWithFile("golden.stats", report);
    compareWithFile("golden.jsonl", json);
    free(report);
    ranap_stats_free(stats);
}

// A filter leaves unselected messages out; header fields are escaped; a
// refused write is reported.
TEST(Views, JsonSelectionFieldsAndWriteError) {
    Context c;
    const std::vector<uint8_t> release = triage::hexOctets("00010009000001000440020b40");
    const char *fields[] = {"path", "a\"b\n", nullptr};
    ranap_frame_info info{};
    info.number = 7;
    info.has_time = 1;
    info.time_sec = 12;
    info.time_usec = 3400;
    info.fields = fields;
    ranap_filter *paging = ranap_filter_parse("procedure=Paging", nullptr, 0);
    ranap_facts f;
    EXPECT_EQ(ranap_decode_json(c.ctx, release.data(), release.size(), 0, &info, paging, &f), RANAP_STATUS_OK);
    EXPECT_FALSE(f.selected);
    EXPECT_EQ(c.take(), "");
    ranap_filter_free(paging);
    EXPECT_EQ(ranap_decode_json(c.ctx, release.data(), release.size(), 0, &info, nullptr, &f), RANAP_STATUS_OK);
    EXPECT_TRUE(f.selected);
    EXPECT_EQ(c.take(),
              "{\"frame\":7,\"time\":12.003400,\"path\":\"a\\\"b\\n\",\"direction\":\"downlink\",\"status\":\"ok\","
              "\"error\":null,\"ranap\":{\"initiatingMessage\":{\"procedureCode\":1,\"criticality\":\"reject\","
              "\"value\":{\"protocolIEs\":[{\"id\":4,\"criticality\":\"ignore\",\"value\":{\"radioNetwork\":46}}]}}},"
              "\"nas\":null}\n");

    // Lines collected without being taken follow each other (the first
    // line hands its buffer to the empty text, the next ones append).
    const char *plain[] = {nullptr};
    info.fields = plain;
    std::string lines;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ranap_decode_json_line(c.ctx, release.data(), release.size(), 0, &info, nullptr), RANAP_STATUS_OK);
        lines = c.take();
        EXPECT_EQ(ranap_decode_json_line(c.ctx, release.data(), release.size(), 1, &info, nullptr), RANAP_STATUS_OK);
        EXPECT_EQ(ranap_decode_json_line(c.ctx, release.data(), release.size(), 0, &info, nullptr), RANAP_STATUS_OK);
        const std::string both = c.take();
        const size_t cut = both.find('\n') + 1;
        EXPECT_EQ(both.substr(cut), lines);
        EXPECT_NE(both.find("\"direction\":\"uplink\""), std::string::npos);
        EXPECT_LT(both.find("\"direction\":\"uplink\""), cut);
    }

    ranap_context_set_writer(
        c.ctx, [](void *, const char *, size_t) { return 1; }, nullptr);
    EXPECT_EQ(ranap_decode_json(c.ctx, release.data(), release.size(), 0, &info, nullptr, &f), RANAP_STATUS_WRITE_ERROR);
    EXPECT_NE(f.result.write_errno, 0);
}

// The line's header: frame numbers in and out of order (each line keeps
// the last one's digits), times, and field strings changed in place under
// the same pointers (each place keeps the last string it wrote).
TEST(Views, JsonHeaderNumbersTimesAndFields) {
    Context c;
    const std::vector<uint8_t> release = triage::hexOctets("00010009000001000440020b40");
    char name[8], value[8];
    const char *fields[] = {name, value, "file", "f", nullptr};
    static const struct {
        unsigned long long number;
        int hasTime;
        long long sec;
        long usec;
        const char *name, *value;  // written into name and value before the line
        const char *head;          // the line up to "file"
    } kLines[] = {
        {9, 0, 0, 0, "path", "a", "{\"frame\":9,\"time\":null,\"path\":\"a\""},
        {10, 0, 0, 0, "path", "a", "{\"frame\":10,\"time\":null,\"path\":\"a\""},
        {11, 1, 5, 7, "path", "ab", "{\"frame\":11,\"time\":5.000007,\"path\":\"ab\""},
        {11, 1, -3, 999999, "pat", "ab", "{\"frame\":11,\"time\":-3.999999,\"pat\":\"ab\""},
        {99, 1, 0, 1000000, "path", "a\"", "{\"frame\":99,\"time\":0.999999,\"path\":\"a\\\"\""},
        {100, 1, 1234567890123LL, -1, "path", "a\"", "{\"frame\":100,\"time\":1234567890123.000000,\"path\":\"a\\\"\""},
        {0, 0, 0, 0, "path", "", "{\"frame\":null,\"time\":null,\"path\":\"\""},
        {1, 0, 0, 0, "pa\tth", "b", "{\"frame\":1,\"time\":null,\"pa\\tth\":\"b\""},
        {999999, 0, 0, 0, "path", "b", "{\"frame\":999999,\"time\":null,\"path\":\"b\""},
        {1000000, 0, 0, 0, "path", "b", "{\"frame\":1000000,\"time\":null,\"path\":\"b\""},
        {7, 0, 0, 0, "path", "bb", "{\"frame\":7,\"time\":null,\"path\":\"bb\""},
        {9223372036854775807ULL, 0, 0, 0, "path", "b", "{\"frame\":9223372036854775807,\"time\":null,\"path\":\"b\""},
        {9223372036854775808ULL, 0, 0, 0, "path", "b", "{\"frame\":0,\"time\":null,\"path\":\"b\""},
        {9223372036854775809ULL, 0, 0, 0, "path", "b", "{\"frame\":1,\"time\":null,\"path\":\"b\""},
    };
    for (const auto &l : kLines) {
        snprintf(name, sizeof name, "%s", l.name);
        snprintf(value, sizeof value, "%s", l.value);
        ranap_frame_info info{};
        info.number = l.number;
        info.has_time = l.hasTime;
        info.time_sec = l.sec;
        info.time_usec = l.usec;
        info.fields = fields;
        EXPECT_EQ(ranap_decode_json_line(c.ctx, release.data(), release.size(), 0, &info, nullptr), RANAP_STATUS_OK);
        const std::string line = c.take();
        EXPECT_EQ(line.substr(0, line.find(",\"file\":\"f\",\"direction\"")), l.head) << l.number;
    }
}

}  // namespace
