// Output sink shared by the fuzz targets, the corpus replay and the sweeps.
// Everything the decoder prints (stdout, the NAS sink, a decoding context's
// callback or FILE) is counted and discarded. One input may print at most
// kOutPerOctet * size + kOutBase octets; the first write past that bound
// aborts with a report, so a printer that loops without consuming input
// shows up at once instead of as a timeout. The decoder's own diagnostics
// (perror) are discarded too; sanitizer reports still reach file 2.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "nasPrint.h"

namespace fuzzsink {

// The richest element prints about 70 octets per bit (a frequency bit map:
// one ARFCN line per set bit); the RANAP value notation a few hundred
// octets per octet at most. The constant covers banners, headers and the
// failed-decoding trace of an empty input.
constexpr size_t kOutPerOctet = 1024;
constexpr size_t kOutBase = 64 * 1024;

struct State {
    size_t printed = 0;
    size_t limit = kOutBase;
    size_t input = 0;
};
inline State &state() {
    static State s;
    return s;
}

// The harness's own reports: the standard error the program started with.
inline FILE *report() {
    static FILE *f = [] {
        FILE *r = fdopen(dup(2), "w");
        setvbuf(r, nullptr, _IONBF, 0);  // reaches the log before an abort
        return r;
    }();
    return f;
}

// Counts n octets of text against the input's bound.
inline void count(size_t n) {
    State &s = state();
    s.printed += n;
    if (s.printed > s.limit) {
        fprintf(report(), "output bound exceeded: %zu octets printed for an input of %zu octets (bound %zu)\n",
                s.printed, s.input, s.limit);
        abort();
    }
}

inline ssize_t countWrite(void *, const char *, size_t n) {
    count(n);
    return ssize_t(n);
}

// The same count as a decoding context's write callback (ranap_write_fn).
inline int countText(void *, const char *, size_t n) {
    count(n);
    return 0;
}

inline FILE *sink() {
    static FILE *f = [] {
        cookie_io_functions_t io{nullptr, countWrite, nullptr, nullptr};
        return fopencookie(nullptr, "w", io);
    }();
    return f;
}

// Starts one input: every later write is counted against its bound.
inline void begin(size_t inputSize) {
    FILE *f = sink();
    static FILE *quiet = fopen("/dev/null", "w");
    report();
    fflush(f);
    // Fully buffered at the start of every input, as a program's own FILE
    // is; nasDecode sets line buffering itself, as it does on stdout.
    setvbuf(f, nullptr, _IOFBF, 0);
    stdout = f;
    stderr = quiet;
    nas::setOut(f);
    State &s = state();
    s.printed = 0;
    s.input = inputSize;
    s.limit = kOutPerOctet * inputSize + kOutBase;
}

// One more decode of the same input (the same text again, another way):
// counted against a bound of its own.
inline void again() { state().printed = 0; }

// Ends one input; returns the octets it printed.
inline size_t end() {
    fflush(sink());
    return state().printed;
}

}  // namespace fuzzsink
