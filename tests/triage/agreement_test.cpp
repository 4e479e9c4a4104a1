// The quiet decoding of the triage views reports what the printout reports:
// the same status, PDU kind, procedure code, NAS result, error number and
// line, trailing octets; over every RANAP golden message, every prefix and
// every single-bit flip of it. And the NAS facts walk, with or without its
// details, ends as the NAS driver does, over every NAS golden message and
// its prefixes (the walk takes the catalogue's element forms, the driver
// the printers' counts: they part only where a damaged element's printer
// covers other octets).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "nasCodec.h"
#include "nasNames.h"
#include "nasPrint.h"
#include "ranapContext.h"
#include "ranapTriage.h"
#include "triageCases.h"

namespace {

const std::string kSource = TRIAGE_SOURCE_DIR;

void expectSame(const ranap_result &printed, const ranap_result &quiet, const std::string &what) {
    EXPECT_EQ(printed.status, quiet.status) << what;
    EXPECT_EQ(printed.pdu_kind, quiet.pdu_kind) << what;
    EXPECT_EQ(printed.procedure_code, quiet.procedure_code) << what;
    EXPECT_EQ(printed.nas_result, quiet.nas_result) << what;
    EXPECT_EQ(printed.trailing, quiet.trailing) << what;
    EXPECT_STREQ(printed.error_number, quiet.error_number) << what;
    EXPECT_STREQ(printed.error_line, quiet.error_line) << what;
}

TEST(Agreement, RanapFactsAndPrintout) {
    ranap_context *printing = ranap_context_new(), *quiet = ranap_context_new();
    FILE *null = fopen("/dev/null", "w");
    ranap_context_set_file(printing, null);
    size_t checked = 0;
    auto check = [&](const std::vector<uint8_t> &v, int direction, const std::string &what) {
        ranap_result r;
        ranap_decode(printing, v.data(), v.size(), direction, 0, 0, &r);
        ranap_facts f;
        ranap_decode_facts(quiet, v.data(), v.size(), direction, nullptr, &f);
        expectSame(r, f.result, what);
        ++checked;
    };
    for (const auto &m : triage::goldenMessages(kSource + "/tests/golden/ranap")) {
        check(m.octets, m.direction, m.file);
        for (size_t n = 0; n < m.octets.size(); ++n)
            check(std::vector<uint8_t>(m.octets.begin(), m.octets.begin() + n), m.direction,
                  m.file + " prefix " + std::to_string(n));
        for (size_t bit = 0; bit < m.octets.size() * 8; ++bit) {
            std::vector<uint8_t> v = m.octets;
            v[bit / 8] ^= uint8_t(0x80 >> (bit % 8));
            check(v, m.direction, m.file + " flip " + std::to_string(bit));
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(checked, 10000u);
    ranap_context_free(printing);
    ranap_context_free(quiet);
    fclose(null);
}

TEST(Agreement, NasWalkAndDriver) {
    FILE *null = fopen("/dev/null", "w");
    FILE *outer = nas::out();
    nas::setOut(null);
    size_t checked = 0;
    for (const auto &e : std::filesystem::recursive_directory_iterator(kSource + "/tests/golden/nas")) {
        if (e.path().extension() != ".in") continue;
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            const size_t first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos || line[first] == '#') continue;
            std::istringstream s(line);
            int direction = 0, mode = 0;
            std::string hex, part;
            s >> direction >> mode;
            if (mode != 0) continue;  // the bare element lists have no message
            while (s >> part) hex += part;
            const std::vector<uint8_t> msg = triage::hexOctets(hex);
            auto check = [&](const std::vector<uint8_t> &v, size_t n, const std::string &what) {
                const int driver = nas::decode(v.data(), n, uint32_t(direction), 0);
                nas::MessageFacts f, lean;
                nas::messageFacts(v.data(), n, uint32_t(direction), f);
                EXPECT_EQ(f.result, driver) << e.path().filename() << ": " << hex << what;
                // Without details: the same walk, name and header, no identity or cause.
                nas::messageFacts(v.data(), n, uint32_t(direction), lean, false);
                EXPECT_EQ(lean.result, f.result) << hex << what;
                EXPECT_EQ(lean.name, f.name) << hex << what;
                EXPECT_EQ(lean.pd, f.pd) << hex << what;
                EXPECT_EQ(lean.type, f.type) << hex << what;
                EXPECT_EQ(lean.ti, f.ti) << hex << what;
                EXPECT_EQ(lean.identityType, nullptr) << hex << what;
                EXPECT_EQ(lean.cause, nullptr) << hex << what;
                ++checked;
            };
            for (size_t n = 0; n <= msg.size(); ++n) check(msg, n, " prefix " + std::to_string(n));
        }
    }
    nas::setOut(outer);
    fclose(null);
    EXPECT_GT(checked, 1000u);
}

}  // namespace
