// Corpus replay for builds without libFuzzer: runs every file named on the
// command line (directories are walked) through LLVMFuzzerTestOneInput.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzzSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static int runFile(const std::filesystem::path &p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        fprintf(fuzzsink::report(), "replay: cannot read %s\n", p.c_str());
        return 1;
    }
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(d.data(), d.size());
    return 0;
}

int main(int argc, char **argv) {
    int bad = 0;
    size_t n = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (auto &e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file()) bad |= runFile(e.path()), ++n;
        } else {
            bad |= runFile(p), ++n;
        }
    }
    fflush(stdout);
    fprintf(fuzzsink::report(), "replay: %zu inputs\n", n);
    return bad;
}
