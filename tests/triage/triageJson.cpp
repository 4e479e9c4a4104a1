// JSON lines of every RANAP golden message, of every prefix of it and of
// every single-bit flip of it, on standard output (for tests/cli/views/check-json.py --case).
#include <cstdio>

#include "ranapContext.h"
#include "ranapTriage.h"
#include "triageCases.h"

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: triage-json GOLDEN-DIR\n");
        return 2;
    }
    ranap_context *ctx = ranap_context_new();
    ranap_context_set_file(ctx, stdout);
    ranap_frame_info info{};
    const char *fields[] = {"case", nullptr, nullptr};
    info.fields = fields;
    auto line = [&](const std::vector<uint8_t> &v, int direction) {
        ++info.number;
        ranap_decode_json(ctx, v.data(), v.size(), direction, &info, nullptr, nullptr);
    };
    for (const auto &m : triage::goldenMessages(argv[1])) {
        fields[1] = m.file.c_str();
        line(m.octets, m.direction);
        for (size_t n = 0; n < m.octets.size(); ++n) line(std::vector<uint8_t>(m.octets.begin(), m.octets.begin() + n), m.direction);
        for (size_t bit = 0; bit < m.octets.size() * 8; ++bit) {
            std::vector<uint8_t> v = m.octets;
            v[bit / 8] ^= uint8_t(0x80 >> (bit % 8));
            line(v, m.direction);
        }
    }
    ranap_context_free(ctx);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
