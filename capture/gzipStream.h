// The octets of a capture file as libpcap reads them: the caller's prefix
// (octets it already read), then the rest of the FILE, decompressed when
// they start with the gzip magic (RFC 1952; members one after the other),
// handed over as a FILE of their own (fopencookie).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace capture {

class GzipStream {
  public:
    GzipStream(FILE *source, const uint8_t *prefix, size_t prefixLength);
    ~GzipStream();
    GzipStream(const GzipStream &) = delete;
    GzipStream &operator=(const GzipStream &) = delete;

    // The FILE to give libpcap; null when it cannot be made. Closing it
    // leaves the source open.
    FILE *open();
    bool compressed() const { return gzip_; }
    // What went wrong in the compressed stream, or null: corrupt data, or
    // the file ends inside a member.
    const char *problem() const { return problem_; }

  private:
    static ssize_t readHook(void *cookie, char *buf, size_t n);
    ssize_t read(uint8_t *out, size_t n);
    size_t rawRead(uint8_t *out, size_t n);
    bool refill();

    FILE *source_;
    std::vector<uint8_t> prefix_;
    size_t prefixAt_ = 0;
    std::vector<uint8_t> in_;
    std::vector<char> buffer_;  // the FILE's buffer
    size_t inAt_ = 0, inEnd_ = 0;  // unread input octets in_[inAt_, inEnd_)
    bool eof_ = false;
    bool gzip_ = false;
    bool zReady_ = false;
    bool memberOpen_ = false;
    bool done_ = false;
    const char *problem_ = nullptr;
    char message_[96] = {};
    z_stream z_{};
};

// The first octets of a gzip member inflated into out (up to n); the count.
size_t inflatePrefix(const uint8_t *in, size_t inLength, uint8_t *out, size_t n);

}  // namespace capture
