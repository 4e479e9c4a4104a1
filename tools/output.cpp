#include "output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {
namespace {

constexpr size_t kBlock = 1 << 20;
constexpr size_t kDirect = 64 << 10;  // text at least this long is written without a copy

// Worth a writer thread: the kernel copies what is written (a file, a pipe,
// a socket). A terminal is written in line, so its lines appear as they are
// decoded; a device such as /dev/null costs nothing to write.
bool copiedByKernel(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

}  // namespace

Output::Output(int fd) : fd_(fd) {
    const int blocks = copiedByKernel(fd) ? kBlocks : 1;
    for (int i = 0; i < blocks; ++i)
        if (!(blocks_[i] = static_cast<char *>(malloc(kBlock)))) {
            error_ = ENOMEM;
            return;
        }
    buf_ = blocks_[0];
    if (blocks > 1) {
        try {
            thread_ = std::thread(&Output::writer, this);
            async_ = true;
        } catch (...) {  // no thread: written in line
        }
    }
}

Output::~Output() {
    if (async_) {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    for (char *b : blocks_) free(b);
}

// The decoders read errno (their perror lines), so it is kept across the
// tool's own writes.
void Output::writeOut(const char *p, size_t n) {
    const int saved = errno;
    while (n && !failed()) {
        ssize_t k = ::write(fd_, p, n);
        if (k < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        p += k;
        n -= size_t(k);
    }
    errno = saved;
}

void Output::writer() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        wake_.wait(l, [&] { return queued_ > 0 || stop_; });
        if (queued_ == 0) return;  // stopped, all written
        const int b = head_;
        const size_t n = length_[b];
        l.unlock();
        writeOut(blocks_[b], n);  // after an error: dropped
        l.lock();
        head_ = (head_ + 1) % kBlocks;
        --queued_;
        done_.notify_one();
    }
}

void Output::handOff() {
    if (!used_) return;
    if (!async_) {
        writeOut(buf_, used_);
        used_ = 0;
        return;
    }
    std::unique_lock<std::mutex> l(m_);
    length_[current_] = used_;
    ++queued_;
    wake_.notify_one();
    // The next block is free once the writer has taken every block queued
    // before it: wait while all blocks are queued.
    done_.wait(l, [&] { return queued_ < kBlocks; });
    current_ = (current_ + 1) % kBlocks;
    buf_ = blocks_[current_];
    used_ = 0;
}

void Output::append(const char *text, size_t n) {
    if (!n || failed()) return;
    last_ = text[n - 1];
    if (n >= kDirect) {
        flush();
        writeOut(text, n);
        return;
    }
    if (n > kBlock - used_) handOff();
    memcpy(buf_ + used_, text, n);
    used_ += n;
}

bool Output::flush() {
    handOff();
    if (async_) {
        std::unique_lock<std::mutex> l(m_);
        done_.wait(l, [&] { return queued_ == 0; });
    }
    return !failed();
}

int Output::write(void *self, const char *text, size_t n) {
    static_cast<Output *>(self)->append(text, n);
    return 0;
}

void report(Output &out, const char *fmt, ...) {
    const int saved = errno;
    out.flush();
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(line, sizeof line - 1, fmt, ap);
    va_end(ap);
    if (n < 0) n = 0;
    if (size_t(n) > sizeof line - 2) n = int(sizeof line - 2);
    line[n++] = '\n';
    for (const char *p = line; n > 0;) {
        ssize_t k = ::write(2, p, size_t(n));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        p += k;
        n -= int(k);
    }
    errno = saved;
}

}  // namespace cli
