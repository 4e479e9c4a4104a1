// The C interface of the capture reader (include/ranapCapture.h).
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "gzipStream.h"
#include "ranapCapture.h"
#include "reader.h"

namespace {

void setError(char *error, size_t size, const std::string &text) {
    if (error && size) snprintf(error, size, "%s", text.c_str());
}

ranap_capture_reader *openOn(FILE *f, bool own, const unsigned char *prefix, size_t prefixLength,
                             const ranap_capture_options *options, char *error, size_t errorSize) {
    auto *r = new (std::nothrow) ranap_capture_reader(options);
    if (!r) {
        if (own) fclose(f);
        setError(error, errorSize, "out of memory");
        return nullptr;
    }
    std::string why;
    if (!r->reader.open(f, own, prefix, prefixLength, why)) {
        setError(error, errorSize, why);
        delete r;  // closes an owned source
        return nullptr;
    }
    return r;
}

const char *sourceText(int source) {
    switch (source) {
    case RANAP_CAPTURE_BY_CONNECTION: return "by connection";
    case RANAP_CAPTURE_BY_PROCEDURE: return "by procedure";
    case RANAP_CAPTURE_BY_ENDPOINT: return "by endpoint";
    case RANAP_CAPTURE_GIVEN: return "given";
    default: return "not inferred";
    }
}

int plainMagic(const unsigned char *p, size_t n) {
    if (n < 4) return 0;
    uint32_t m = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    switch (m) {
    case 0xa1b2c3d4: case 0xd4c3b2a1:  // microseconds, either byte order
    case 0xa1b23c4d: case 0x4d3cb2a1:  // nanoseconds
        return RANAP_CAPTURE_PCAP;
    case 0x0a0d0d0a:  // pcapng section header block
        return RANAP_CAPTURE_PCAPNG;
    default:
        return 0;
    }
}

// A header line being written, cut at 511 characters.
struct Line {
    char b[512];
    size_t n = 0;
    void put(const char *t, size_t len) {
        if (len > sizeof b - 1 - n) len = sizeof b - 1 - n;
        memcpy(b + n, t, len);
        n += len;
    }
    template <size_t N> void lit(const char (&t)[N]) { put(t, N - 1); }
    void text(const char *t, size_t field) { put(t, strnlen(t, field)); }
    void num(unsigned long long v) {
        char d[24];
        size_t k = sizeof d;
        do d[--k] = char('0' + v % 10); while (v /= 10);
        put(d + k, sizeof d - k);
    }
    void hex(unsigned v, size_t width) {
        static const char digits[] = "0123456789abcdef";
        char d[8];
        size_t k = sizeof d;
        do d[--k] = digits[v & 15]; while (v >>= 4);
        while (sizeof d - k < width) d[--k] = '0';
        put(d + k, sizeof d - k);
    }
};

}  // namespace

extern "C" {

ranap_capture_reader *ranap_capture_open(const char *path, const ranap_capture_options *options, char *error,
                                         size_t error_size) {
    if (!path) {
        setError(error, error_size, "no capture path");
        return nullptr;
    }
    if (strcmp(path, "-") == 0) return openOn(stdin, false, nullptr, 0, options, error, error_size);
    FILE *f = fopen(path, "rb");
    if (!f) {
        setError(error, error_size, std::string(path) + ": " + strerror(errno));
        return nullptr;
    }
    return openOn(f, true, nullptr, 0, options, error, error_size);
}

ranap_capture_reader *ranap_capture_open_file(FILE *file, const unsigned char *prefix, size_t prefix_length,
                                              const ranap_capture_options *options, char *error,
                                              size_t error_size) {
    if (!file) {
        setError(error, error_size, "no capture file");
        return nullptr;
    }
    return openOn(file, false, prefix, prefix ? prefix_length : 0, options, error, error_size);
}

int ranap_capture_next(ranap_capture_reader *reader, ranap_capture_record *record) {
    if (!reader || !record) return -1;
    return reader->reader.next(*record);
}

size_t ranap_capture_damage_count(const ranap_capture_reader *reader) {
    return reader ? reader->reader.damageAt.size() : 0;
}

const char *ranap_capture_damage(const ranap_capture_reader *reader, size_t index) {
    if (!reader || index >= reader->reader.damageAt.size()) return nullptr;
    return reader->reader.damageText.c_str() + reader->reader.damageAt[index];
}

void ranap_capture_counters_get(const ranap_capture_reader *reader, ranap_capture_counters *counters) {
    if (!counters) return;
    if (reader) *counters = reader->reader.counters;
    else memset(counters, 0, sizeof *counters);
}

void ranap_capture_close(ranap_capture_reader *reader) { delete reader; }

size_t ranap_capture_format_header(const ranap_capture_record *record, char *buffer, size_t size) {
    if (!record) {
        if (buffer && size) buffer[0] = '\0';
        return 0;
    }
    // Written by hand, in pieces copied whole: the header is made for every
    // message of a capture, and a formatted print per field cost more than
    // decoding the message.
    Line l;
    l.lit("frame ");
    l.num(record->frame);
    l.lit(" ");
    // "YYYY-MM-DDTHH:MM:SS" changes once a second at most: kept for the
    // second last seen (the date computed once per day).
    static thread_local long long day = -1, second = -1;
    static thread_local char date[16], stamp[32];
    static thread_local size_t stampLength = 0;
    const long long secs = record->seconds;
    const long long d = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    if (d != day) {
        time_t t = time_t(secs);
        struct tm tm;
        second = -1;
        if (gmtime_r(&t, &tm)) {
            snprintf(date, sizeof date, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
            day = d;
        } else {
            day = -1;
        }
    }
    if (day == d) {
        if (secs != second) {
            const long long inDay = secs - d * 86400;
            const int h = int(inDay / 3600), m = int(inDay / 60 % 60), s = int(inDay % 60);
            const size_t n = strlen(date);
            memcpy(stamp, date, n);
            const char hms[] = {'T', char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10),
                                char('0' + m % 10), ':', char('0' + s / 10), char('0' + s % 10), '.'};
            memcpy(stamp + n, hms, sizeof hms);
            stampLength = n + sizeof hms;
            second = secs;
        }
        char us[7];
        unsigned v = record->microseconds % 1000000;
        for (int i = 5; i >= 0; --i, v /= 10) us[i] = char('0' + v % 10);
        us[6] = 'Z';
        l.put(stamp, stampLength);
        l.put(us, sizeof us);
    } else {
        l.lit("?");
    }
    const bool v6 = record->address_family == 6;
    l.lit(" ");
    if (v6) l.lit("[");
    l.text(record->source_text, sizeof record->source_text);
    if (v6) l.lit("]:");
    else l.lit(":");
    l.num(record->source_port);
    l.lit(" -> ");
    if (v6) l.lit("[");
    l.text(record->destination_text, sizeof record->destination_text);
    if (v6) l.lit("]:");
    else l.lit(":");
    l.num(record->destination_port);
    l.lit(" ");
    l.text(record->path, sizeof record->path);
    if (record->has_connection) {
        l.lit(" ref 0x");
        l.hex(unsigned(record->connection), 6);
    }
    if (record->direction) l.lit(" ul (");
    else l.lit(" dl (");
    const char *source = sourceText(record->direction_source);
    l.put(source, strlen(source));
    l.lit(")");
    l.b[l.n] = '\0';
    if (buffer && size) {
        size_t k = l.n < size - 1 ? l.n : size - 1;
        memcpy(buffer, l.b, k);
        buffer[k] = '\0';
    }
    return l.n;
}

const char *ranap_capture_transport_text(ranap_capture_reader *reader, const ranap_capture_record *record,
                                         size_t *length) {
    size_t dummy;
    if (!length) length = &dummy;
    *length = 0;
    if (!reader || !record) return nullptr;
    return reader->reader.transportText(*record, length);
}

int ranap_capture_magic(const unsigned char *octets, size_t length) {
    if (!octets) return 0;
    if (length >= 2 && octets[0] == 0x1f && octets[1] == 0x8b) {
        unsigned char inner[4];
        size_t got = capture::inflatePrefix(octets, length, inner, sizeof inner);
        int m = plainMagic(inner, got);
        return m ? m | RANAP_CAPTURE_GZIP : 0;
    }
    return plainMagic(octets, length);
}

}  // extern "C"
