#include "input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "hexLine.h"

namespace cli {
namespace {

constexpr size_t kBatchEntries = 256;
constexpr size_t kBatchOctets = 64 << 10;
constexpr size_t kReadBlock = 256 << 10;
constexpr size_t kMaxMessage = 64 << 20;  // octets of one message, and of one text line
constexpr const char kMaxText[] = "64 MiB";

// Capture files by their first octets: pcap (both byte orders, micro- and
// nanosecond), pcapng's section header block, gzip. With fewer octets than
// a magic number, *more tells whether they could still start one.
bool looksLikeCapture(const unsigned char *p, size_t n, bool *more) {
    static const struct {
        unsigned char m[4];
        size_t n;
    } kMagic[] = {
        {{0xa1, 0xb2, 0xc3, 0xd4}, 4}, {{0xd4, 0xc3, 0xb2, 0xa1}, 4}, {{0xa1, 0xb2, 0x3c, 0x4d}, 4},
        {{0x4d, 0x3c, 0xb2, 0xa1}, 4}, {{0x0a, 0x0d, 0x0d, 0x0a}, 4}, {{0x1f, 0x8b}, 2},
    };
    *more = false;
    for (const auto &k : kMagic) {
        if (!memcmp(p, k.m, n < k.n ? n : k.n)) {
            if (n >= k.n) return true;
            *more = true;
        }
    }
    return false;
}

}  // namespace

Input::Input(const Options &o) : o_(o), buf_(kReadBlock) {
    if (o.files.empty()) names_.push_back("<stdin>");
    for (const char *f : o.files) names_.push_back(strcmp(f, "-") ? f : "<stdin>");
}

Input::~Input() { closeFile(); }

void Input::note(Batch &b, int status, uint64_t line, const char *fmt, ...) {
    Entry e;
    e.kind = Entry::Note;
    e.noteStatus = uint8_t(status);
    e.file = file_;
    e.line = line;
    e.off = b.notes.size();
    char text[600];
    int n = snprintf(text, sizeof text, "ranap-decode: %s", names_[file_].c_str());
    if (n < 0) n = 0;
    if (size_t(n) >= sizeof text) n = int(sizeof text - 1);
    if (line) {
        int k = snprintf(text + n, sizeof text - size_t(n), ":%llu", static_cast<unsigned long long>(line));
        if (k > 0) n = size_t(n + k) < sizeof text ? n + k : int(sizeof text - 1);
    }
    va_list ap;
    va_start(ap, fmt);
    int k = vsnprintf(text + n, sizeof text - size_t(n), fmt, ap);
    va_end(ap);
    if (k > 0) n = size_t(n + k) < sizeof text ? n + k : int(sizeof text - 1);
    b.notes.append(text, size_t(n));
    e.len = size_t(n);
    b.entries.push_back(e);
}

// A message whose octets are the last n of b.octets.
void Input::addMessage(Batch &b, size_t n, int direction, uint64_t line) {
    Entry e;
    e.direction = direction < 0 ? o_.direction : direction;
    e.file = file_;
    e.line = line;
    e.off = b.octets.size() - n;
    e.len = n;
    b.entries.push_back(e);
}

void Input::addMessage(Batch &b, const uint8_t *octets, size_t n, int direction, uint64_t line) {
    b.octets.append(octets, n);
    addMessage(b, n, direction, line);
}

bool Input::openNext(Batch &b) {
    if (next_ >= names_.size()) return false;
    file_ = uint32_t(next_++);
    const char *path = o_.files.empty() ? "-" : o_.files[file_];
    const int saved = errno;
    stdin_ = !strcmp(path, "-");
    fd_ = stdin_ ? 0 : open(path, O_RDONLY | O_CLOEXEC);
    struct stat st;
    const bool known = fd_ >= 0 && fstat(fd_, &st) == 0;
    regular_ = known && S_ISREG(st.st_mode);
    if (fd_ < 0) {
        note(b, 2, 0, ": %s", strerror(errno));
    } else if (known && S_ISDIR(st.st_mode)) {  // said before any reader (the capture's too) tries it
        note(b, 2, 0, ": %s", strerror(EISDIR));
        closeFile();
    }
    errno = saved;
    format_ = o_.format;
    eof_ = checked_ = skipLf_ = skipLine_ = false;
    line_ = 0;
    begin_ = end_ = scanned_ = 0;
    blockOpen_ = blockBad_ = false;
    return true;
}

void Input::closeFile() {
    closeCapture();
    if (fd_ >= 0 && !stdin_) close(fd_);
    fd_ = -1;
}

bool Input::wouldBlock() const {
    if (regular_ || eof_ || fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    const int saved = errno;
    int r = poll(&p, 1, 0);
    errno = saved;
    return r == 0;
}

// Reads more of the open input behind what is left in the buffer; false at
// the end of the input or after a read error (noted, the input closed).
bool Input::readMore(Batch &b) {
    if (begin_ > 0) {
        memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
    const int saved = errno;
    ssize_t k;
    do k = read(fd_, buf_.data() + end_, buf_.size() - end_);
    while (k < 0 && errno == EINTR);
    if (k < 0) {
        note(b, 2, 0, ": %s", strerror(errno));
        errno = saved;
        closeFile();
        return false;
    }
    errno = saved;
    if (k == 0) eof_ = true;
    end_ += size_t(k);
    return k > 0;
}

// The next whole line (without its end: LF, CRLF or a lone CR); at the end
// of the input the last line even without an end. False when more input is
// needed, or at the end.
bool Input::nextLine(const char *&p, size_t &n) {
    for (;;) {
        if (skipLf_ && begin_ < end_) {
            if (buf_[begin_] == '\n') ++begin_;
            skipLf_ = false;
        }
        if (begin_ == end_) return false;
        const char *s = buf_.data() + begin_;
        const size_t avail = end_ - begin_;
        // The first scanned_ octets hold no line end: a long line is searched once.
        const char *from = s + scanned_;
        const char *stop = lineEnd(from, avail - scanned_);
        if (!stop && skipLine_) {  // still inside the overlong line
            begin_ = end_;
            scanned_ = 0;
            if (eof_) skipLine_ = false;
            return false;
        }
        if (!stop) {
            scanned_ = avail;
            if (!eof_) return false;
            stop = s + avail;
        }
        scanned_ = 0;
        n = size_t(stop - s);
        begin_ += stop < s + avail ? n + 1 : n;
        skipLf_ = stop < s + avail && *stop == '\r';
        if (skipLine_) {  // the end of an overlong line already counted
            skipLine_ = false;
            continue;
        }
        ++line_;
        p = s;
        return true;
    }
}

// Text forms: a capture file is read as one when no form was asked for,
// and named as such when hex was.
Input::Step Input::captureCheck(Batch &b) {
    const auto *p = reinterpret_cast<const unsigned char *>(buf_.data() + begin_);
    const size_t n = end_ - begin_;
    bool more;
    const bool magic = looksLikeCapture(p, n, &more);
    // A gzip member's first 64 octets tell what it holds.
    if (!eof_ && (more || (magic && p[0] == 0x1f && n < 64))) return Step::NeedData;
    checked_ = true;
    if (!magic) return Step::Done;
    if (!o_.formatGiven && ranap_capture_magic(p, n)) {
        format_ = Format::Capture;
        return Step::Done;
    }
    note(b, 2, 0, " looks like a capture file; use --format=capture");
    closeFile();
    return Step::FileDone;
}

// A line longer than the limit is reported and skipped up to its end.
#define LINE_OR_WAIT(p, n)                                                                   \
    if (!nextLine(p, n)) {                                                                   \
        if (eof_) return Step::FileDone;                                                     \
        if (end_ - begin_ >= kMaxMessage) {                                                  \
            note(b, 1, line_ + 1, ": line longer than %s", kMaxText);                        \
            ++line_;                                                                         \
            begin_ = end_;                                                                   \
            scanned_ = 0;                                                                    \
            skipLine_ = true;                                                                \
            return Step::Done;                                                               \
        }                                                                                    \
        return Step::NeedData;                                                               \
    }

Input::Step Input::hexStep(Batch &b) {
    const char *p;
    size_t n;
    LINE_OR_WAIT(p, n)
    if (skippedLine(p, n)) return Step::Done;
    Entry &e = b.entries.emplace_back();
    e.kind = Entry::Line;
    e.direction = o_.direction;
    e.file = file_;
    e.line = line_;
    e.off = b.lines.size();
    e.len = n;
    b.lines.append(p, n);
    return Step::Done;
}

void Input::endXxdBlock(Batch &b) {
    if (blockOpen_ && !blockBad_) {
        if (block_.empty()) note(b, 1, blockLine_, ": no octets after the direction");
        else addMessage(b, block_.data(), block_.size(), blockDir_, blockLine_);
    }
    blockOpen_ = blockBad_ = false;
    block_.clear();
}

// xxd -p: the lines of a block (up to a blank line or the end of the
// input) make one message; '#' lines are skipped inside and between blocks.
Input::Step Input::xxdStep(Batch &b) {
    const char *p;
    size_t n;
    if (!nextLine(p, n)) {
        if (eof_) {
            endXxdBlock(b);
            return Step::FileDone;
        }
        if (end_ - begin_ >= kMaxMessage) {
            note(b, 1, line_ + 1, ": line longer than %s", kMaxText);
            ++line_;
            begin_ = end_;
            scanned_ = 0;
            skipLine_ = true;
            blockBad_ = blockOpen_;
            return Step::Done;
        }
        return Step::NeedData;
    }
    if (skippedLine(p, n)) {
        size_t i = 0;
        while (i < n && p[i] != '#') ++i;
        if (i == n) endXxdBlock(b);  // a blank line
        return Step::Done;
    }
    if (!blockOpen_) {
        blockOpen_ = true;
        blockLine_ = line_;
        blockDir_ = directionPrefix(p, n);
    }
    if (blockBad_) return Step::Done;
    if (const char *why = parseHexOctets(p, n, block_)) {
        note(b, 1, line_, ": %s", why);
        blockBad_ = true;
    } else if (block_.size() > kMaxMessage) {
        note(b, 1, blockLine_, ": message longer than %s", kMaxText);
        blockBad_ = true;
    }
    return Step::Done;
}

// The whole input is one raw message.
Input::Step Input::binaryStep(Batch &b) {
    if (!eof_) {
        if (end_ - begin_ > kMaxMessage) {
            note(b, 1, 1, ": message longer than %s", kMaxText);
            closeFile();
            return Step::FileDone;
        }
        return Step::NeedData;
    }
    line_ = 1;
    addMessage(b, reinterpret_cast<const uint8_t *>(buf_.data() + begin_), end_ - begin_, -1, 1);
    begin_ = end_;
    return Step::FileDone;
}

// Raw messages, each after its octet count (32 bits, big-endian).
Input::Step Input::lengthPrefixedStep(Batch &b) {
    const size_t avail = end_ - begin_;
    if (avail < 4) {
        if (!eof_) return Step::NeedData;
        if (avail) note(b, 1, line_ + 1, ": %zu octets at the end, too few for a length prefix", avail);
        return Step::FileDone;
    }
    const auto *p = reinterpret_cast<const uint8_t *>(buf_.data() + begin_);
    const size_t count = size_t(p[0]) << 24 | size_t(p[1]) << 16 | size_t(p[2]) << 8 | p[3];
    if (count > kMaxMessage) {
        note(b, 1, line_ + 1, ": length prefix %zu is over the limit of %s", count, kMaxText);
        closeFile();
        return Step::FileDone;
    }
    if (avail - 4 < count) {
        if (!eof_) {
            if (buf_.size() < count + 4) buf_.resize(count + 4);
            return Step::NeedData;
        }
        note(b, 1, line_ + 1, ": length prefix %zu runs past the end of the input (%zu octets follow)", count,
             avail - 4);
        return Step::FileDone;
    }
    ++line_;
    addMessage(b, p + 4, count, -1, line_);
    begin_ += 4 + count;
    return Step::Done;
}

Input::Fill Input::fill(Batch &b, bool mayBlock) {
    while (b.entries.size() < kBatchEntries && b.octets.size() + b.lines.size() < kBatchOctets) {
        if (fd_ < 0) {
            if (!openNext(b)) break;
            continue;
        }
        Step s = Step::FileDone;
        const bool text = format_ == Format::Hex || format_ == Format::Xxd;
        if (text && !checked_) s = captureCheck(b);
        else switch (format_) {
            case Format::Hex: s = hexStep(b); break;
            case Format::Xxd: s = xxdStep(b); break;
            case Format::Binary: s = binaryStep(b); break;
            case Format::LengthPrefixed: s = lengthPrefixedStep(b); break;
            case Format::Capture: s = captureStep(b); break;
            }
        if (s == Step::FileDone) {
            closeFile();
        } else if (s == Step::NeedData && fd_ >= 0) {
            if ((!mayBlock || !b.entries.empty()) && wouldBlock())
                return b.entries.empty() ? Fill::WouldBlock : Fill::Some;
            readMore(b);
        }
    }
    return b.entries.empty() ? Fill::End : Fill::Some;
}

}  // namespace cli
