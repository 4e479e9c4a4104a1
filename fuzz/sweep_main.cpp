// Damaged-capture sweep: every prefix and every single-bit flip of every
// message of the golden cases, run through LLVMFuzzerTestOneInput of the
// target it is linked with. The target's output sink aborts when an input
// prints past the output bound; the sanitizer build catches memory faults.
//   sweep_<target> FIELDS DIR...   (FIELDS: leading numbers of a case line,
//                                   2 for NAS cases, 3 for RANAP cases)
// The input form is the targets' own: a flag octet (bit 0 direction 1,
// bit 1 mode 1, bit 2 debug) and the message octets; flipping a bit of the
// flag octet runs the message with other arguments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fuzzSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

using Msg = std::vector<uint8_t>;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The messages of one case file, each with its flag octet in front. The
// leading numbers of the first line apply to the whole case.
void readCase(const std::filesystem::path &p, int fields, std::set<Msg> &out) {
    std::ifstream f(p);
    std::string line;
    std::vector<long> lead;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string tok;
        std::vector<std::string> t;
        while (in >> tok) t.push_back(tok);
        if (t.empty() || t[0][0] == '#' || int(t.size()) <= fields) continue;
        if (lead.empty())
            for (int i = 0; i < fields; ++i) lead.push_back(strtol(t[i].c_str(), nullptr, 10));
        std::string hex;
        for (size_t i = fields; i < t.size(); ++i) hex += t[i];
        if (hex.size() % 2) continue;
        Msg m{uint8_t((lead[0] == 1) | (lead[1] == 1) << 1 | (fields > 2 && lead[2] != 0) << 2)};
        bool ok = true;
        for (size_t i = 0; i < hex.size() && ok; i += 2) {
            int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            ok = hi >= 0 && lo >= 0;
            m.push_back(uint8_t(hi << 4 | lo));
        }
        if (ok) out.insert(m);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s FIELDS DIR...\n", argv[0]);
        return 2;
    }
    int fields = atoi(argv[1]);
    std::set<Msg> msgs;
    for (int i = 2; i < argc; ++i)
        for (auto &e : std::filesystem::recursive_directory_iterator(argv[i]))
            if (e.is_regular_file() && e.path().extension() == ".in") readCase(e.path(), fields, msgs);

    size_t runs = 0, most = 0, mostIn = 0, ratio = 0, ratioIn = 0;
    auto run = [&](const Msg &m, size_t n) {
        LLVMFuzzerTestOneInput(m.data(), n);
        size_t printed = fuzzsink::end();
        if (printed > most) most = printed, mostIn = n;
        if (printed / n > ratio) ratio = printed / n, ratioIn = n;
        ++runs;
    };
    for (const Msg &m : msgs) {
        for (size_t n = 1; n <= m.size(); ++n) run(m, n);  // the flag octet and every prefix
        Msg f = m;
        for (size_t i = 0; i < f.size(); ++i)  // the flag octet too: the other arguments
            for (int b = 0; b < 8; ++b) {
                f[i] ^= uint8_t(1 << b);
                run(f, f.size());
                f[i] ^= uint8_t(1 << b);
            }
    }
    fprintf(fuzzsink::report(), "sweep: %zu messages, %zu inputs; largest output %zu octets (input of %zu); "
            "most per input octet %zu (input of %zu); bound %zu per octet + %zu\n", msgs.size(), runs, most,
            mostIn, ratio, ratioIn, fuzzsink::kOutPerOctet, fuzzsink::kOutBase);
    return msgs.empty() ? 1 : 0;
}
