#include "sink.h"

namespace asn1 {

void Sink::writeOut(const char *s, size_t n) {
    if (flushEach) {
        FILE *o = stream();
        fwrite(s, 1, n, o);
        fflush(o);
        return;
    }
    if (n > sizeof buf_ - n_) {
        end();
        if (n > sizeof buf_) {
            fwrite(s, 1, n, stream());
            return;
        }
    }
    memcpy(buf_ + n_, s, n);
    n_ += n;
}

void Sink::vprintf(const char *fmt, va_list ap) {
    char t[512];
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(t, sizeof t, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    if (size_t(n) < sizeof t) {
        write(t, size_t(n));
        return;
    }
    end();
    FILE *o = stream();
    vfprintf(o, fmt, ap);
    if (flushEach) fflush(o);
}

void Sink::printf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
}

}  // namespace asn1
