// Output sink of the runtime: every text the value printer, the trace, the
// error line and the hex dump write goes through one sink. The library's
// entries keep "flush after every write" on, so runtime text and the front
// end's own lines appear in call order; the CLI turns it off and buffers.
#pragma once

#include <cstddef>
#include <cstdarg>
#include <cstdio>

namespace asn1 {

struct Sink {
    FILE *f = nullptr;  // null: standard output
    bool flushEach = true;

    FILE *stream() const { return f ? f : stdout; }
    void write(const char *s, size_t n) {
        FILE *o = stream();
        fwrite(s, 1, n, o);
        if (flushEach) fflush(o);
    }
    void put(const char *s);
    void putc(char c) {
        FILE *o = stream();
        ::putc(c, o);
        if (flushEach) fflush(o);
    }
    void printf(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
    void vprintf(const char *fmt, va_list ap);
};

}  // namespace asn1
