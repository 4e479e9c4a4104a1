#include <cstdarg>
#include <cstring>

#include "sink.h"

namespace asn1 {

void Sink::put(const char *s) { write(s, strlen(s)); }

void Sink::vprintf(const char *fmt, va_list ap) {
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
