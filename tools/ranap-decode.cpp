// ranap-decode: decodes RANAP (or, with --nas, NAS) messages given as hex
// lines and prints exactly what the library's entries print.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "nasCodec.h"
#include "ranapFrontEnd.h"
#include "ranapdecoder.h"

namespace {

struct Options {
    bool nas = false;
    bool debug = false;
    long direction = 0;
    long mode = 0;
};

void usage(FILE *f) {
    fputs("usage: ranap-decode [--nas] [--direction=N] [--mode=N] [--debug] [FILE...]\n"
          "Decodes one message per line of hex text (blanks allowed; empty lines and\n"
          "lines starting with '#' are skipped) from the files or standard input.\n"
          "  --nas          lines are NAS messages (nasDecode), not RANAP messages\n"
          "  --direction=N  1 = mobile to network, otherwise network to mobile (default 0)\n"
          "  --mode=N       NAS mode: 0 whole message, 1 call-control element list (default 0)\n"
          "  --debug        RANAP front-end trace lines and hex dump\n"
          "  --help         this text\n",
          f);
}

bool parseNumber(const char *s, long *v) {
    char *e = nullptr;
    errno = 0;
    long x = strtol(s, &e, 0);
    if (errno || e == s || *e) return false;
    *v = x;
    return true;
}

// Value of a hex digit, -1 for a blank (as isspace in the C locale), -2 for
// anything else.
struct HexTable {
    signed char v[256];
    constexpr HexTable() : v() {
        for (int c = 0; c < 256; ++c) v[c] = -2;
        for (int c = '0'; c <= '9'; ++c) v[c] = char(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) v[c] = char(c - 'a' + 10), v[c - 'a' + 'A'] = char(c - 'a' + 10);
        for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) v[static_cast<unsigned char>(c)] = -1;
    }
};
constexpr HexTable kHex;

// Hex text to octets; blanks are allowed between digits. Returns false with
// a reason on anything else or an odd digit count. Two digits in a row (the
// usual case) make an octet in one step.
bool parseHex(const char *text, size_t n, std::vector<uint8_t> &out, const char **why) {
    out.resize(n / 2);
    uint8_t *o = out.data();
    size_t k = 0;
    int hi = -1;
    for (size_t i = 0; i < n;) {
        if (hi < 0 && n - i >= 2) {
            int a = kHex.v[static_cast<unsigned char>(text[i])];
            int b = kHex.v[static_cast<unsigned char>(text[i + 1])];
            if ((a | b) >= 0) {
                o[k++] = uint8_t(a << 4 | b);
                i += 2;
                continue;
            }
        }
        int v = kHex.v[static_cast<unsigned char>(text[i++])];
        if (v == -1) continue;
        if (v < 0) { *why = "not a hex digit"; return false; }
        if (hi < 0) hi = v;
        else { o[k++] = uint8_t(hi << 4 | v); hi = -1; }
    }
    out.resize(k);
    if (hi >= 0) { *why = "odd number of hex digits"; return false; }
    return true;
}

// Exactly what ranap() prints; the front end is told once (in main) that
// this program buffers standard output itself.
void decodeRanap(const Options &o, std::vector<uint8_t> &msg) {
    ranap(msg.data(), int(msg.size()), int(o.direction), int(o.mode), o.debug ? 1 : 0);
}

bool decodeStream(FILE *f, const char *name, const Options &o) {
    bool ok = true;
    std::vector<uint8_t> msg;
    char *buf = nullptr;
    size_t cap = 0;
    long lineNo = 0;
    ssize_t n;
    while ((n = getline(&buf, &cap, f)) >= 0) {
        ++lineNo;
        size_t first = 0;
        while (first < size_t(n) && kHex.v[static_cast<unsigned char>(buf[first])] == -1) ++first;
        if (first == size_t(n) || buf[first] == '#') continue;
        const char *why = nullptr;
        if (!parseHex(buf, size_t(n), msg, &why)) {
            fflush(stdout);
            fprintf(stderr, "ranap-decode: %s:%ld: %s\n", name, lineNo, why);
            ok = false;
            continue;
        }
        if (o.nas)
            nas::decode(msg.data(), msg.size(), uint32_t(o.direction), uint32_t(o.mode));
        else
            decodeRanap(o, msg);
    }
    free(buf);
    return ok;
}

}  // namespace

int main(int argc, char **argv) {
    Options o;
    std::vector<const char *> files;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (!strcmp(a, "--nas")) o.nas = true;
        else if (!strcmp(a, "--debug")) o.debug = true;
        else if (!strncmp(a, "--direction=", 12) && parseNumber(a + 12, &o.direction)) {}
        else if (!strncmp(a, "--mode=", 7) && parseNumber(a + 7, &o.mode)) {}
        else if (!strcmp(a, "--help") || !strcmp(a, "-h")) { usage(stdout); return 0; }
        else if (!strcmp(a, "-")) files.push_back(a);
        else if (a[0] == '-') {
            fprintf(stderr, "ranap-decode: unknown option '%s'\n", a);
            usage(stderr);
            return 2;
        } else files.push_back(a);
    }
    static char obuf[1 << 16];
    setvbuf(stdout, obuf, _IOFBF, sizeof obuf);
    ranapfe::setBufferedOutput(true);

    bool ok = true;
    if (files.empty()) files.push_back("-");
    for (const char *name : files) {
        FILE *f = strcmp(name, "-") ? fopen(name, "r") : stdin;
        if (!f) {
            fflush(stdout);
            fprintf(stderr, "ranap-decode: %s: %s\n", name, strerror(errno));
            ok = false;
            continue;
        }
        ok &= decodeStream(f, strcmp(name, "-") ? name : "<stdin>", o);
        if (f != stdin) fclose(f);
    }
    fflush(stdout);
    return ok ? 0 : 1;
}
