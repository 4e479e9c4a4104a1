// Capture octets through zlib when they are gzip-compressed (RFC 1952).
#include "gzipStream.h"

#include <cstring>

namespace capture {

namespace {
constexpr size_t kInput = 64 * 1024;
constexpr size_t kBuffer = 256 * 1024;
bool gzipMagic(const uint8_t *p) { return p[0] == 0x1f && p[1] == 0x8b; }
}  // namespace

GzipStream::GzipStream(FILE *source, const uint8_t *prefix, size_t prefixLength)
    : source_(source), prefix_(prefix, prefix + prefixLength), in_(kInput) {}

GzipStream::~GzipStream() {
    if (zReady_) inflateEnd(&z_);
}

size_t GzipStream::rawRead(uint8_t *out, size_t n) {
    size_t got = 0;
    if (prefixAt_ < prefix_.size()) {
        got = std::min(n, prefix_.size() - prefixAt_);
        memcpy(out, prefix_.data() + prefixAt_, got);
        prefixAt_ += got;
    }
    while (got < n && !eof_ && source_) {
        size_t k = fread(out + got, 1, n - got, source_);
        got += k;
        if (k == 0) eof_ = true;
    }
    return got;
}

// More input behind what is unread; false at the end of the file.
bool GzipStream::refill() {
    if (inAt_ > 0) {
        memmove(in_.data(), in_.data() + inAt_, inEnd_ - inAt_);
        inEnd_ -= inAt_;
        inAt_ = 0;
    }
    size_t k = rawRead(in_.data() + inEnd_, in_.size() - inEnd_);
    inEnd_ += k;
    return k > 0;
}

FILE *GzipStream::open() {
    while (inEnd_ < 2 && refill()) {
    }
    gzip_ = inEnd_ >= 2 && gzipMagic(in_.data());
    if (gzip_) {
        if (inflateInit2(&z_, 15 + 16) != Z_OK) return nullptr;
        zReady_ = true;
    }
    cookie_io_functions_t io{};
    io.read = readHook;
    FILE *f = fopencookie(this, "r", io);
    // libpcap reads a record at a time; a large buffer makes the reads
    // below it few and large (the source's fread then goes straight into
    // it). The buffer is the stream's: it outlives the FILE.
    buffer_.resize(kBuffer);
    if (f) setvbuf(f, buffer_.data(), _IOFBF, buffer_.size());
    return f;
}

ssize_t GzipStream::readHook(void *cookie, char *buf, size_t n) {
    return static_cast<GzipStream *>(cookie)->read(reinterpret_cast<uint8_t *>(buf), n);
}

ssize_t GzipStream::read(uint8_t *out, size_t n) {
    if (!gzip_) {
        // Octets already looked at first, then straight from the source.
        size_t got = 0;
        if (inAt_ < inEnd_) {
            got = std::min(n, inEnd_ - inAt_);
            memcpy(out, in_.data() + inAt_, got);
            inAt_ += got;
        }
        if (got < n) got += rawRead(out + got, n - got);
        return ssize_t(got);
    }
    size_t produced = 0;
    while (produced < n && !done_) {
        if (inAt_ == inEnd_ && !refill()) {
            // The file ends: fine between members, not inside one.
            if (memberOpen_) {
                problem_ = "the compressed stream ends inside a member";
            }
            done_ = true;
            break;
        }
        if (!memberOpen_) {
            if (inEnd_ - inAt_ < 2 && !refill() && inEnd_ - inAt_ < 2) {
                done_ = true;  // a stray octet after the last member
                break;
            }
            if (!gzipMagic(in_.data() + inAt_)) {
                done_ = true;  // not another member: the rest is not ours
                break;
            }
            inflateReset(&z_);
            memberOpen_ = true;
        }
        z_.next_in = in_.data() + inAt_;
        z_.avail_in = unsigned(std::min<size_t>(inEnd_ - inAt_, 1u << 30));
        z_.next_out = out + produced;
        z_.avail_out = unsigned(std::min<size_t>(n - produced, 1u << 30));
        int rc = inflate(&z_, Z_NO_FLUSH);
        produced = size_t(z_.next_out - out);
        inAt_ = size_t(z_.next_in - in_.data());
        if (rc == Z_STREAM_END) {
            memberOpen_ = false;
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            snprintf(message_, sizeof message_, "corrupt compressed data (%s)", z_.msg ? z_.msg : "inflate failed");
            problem_ = message_;
            done_ = true;
        }
    }
    return ssize_t(produced);
}

size_t inflatePrefix(const uint8_t *in, size_t inLength, uint8_t *out, size_t n) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return 0;
    z.next_in = const_cast<uint8_t *>(in);
    z.avail_in = unsigned(std::min<size_t>(inLength, 1u << 30));
    z.next_out = out;
    z.avail_out = unsigned(n);
    inflate(&z, Z_SYNC_FLUSH);
    size_t got = n - z.avail_out;
    inflateEnd(&z);
    return got;
}

}  // namespace capture
