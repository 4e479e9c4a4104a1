// Standard output of ranap-decode: text collected in large blocks and
// written with write(2), the first write error kept; reports on standard
// error after the text written before them. Into a regular file, a pipe or
// a socket a writer thread does the write(2) calls, so the kernel's copy of
// one block overlaps the decoding of the next (a few blocks at most are in
// flight: memory stays flat); a terminal or a device is written in line.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace cli {

class Output {
public:
    explicit Output(int fd);
    ~Output();
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    void append(const char *text, size_t n);
    // Writes the buffered text and waits until it is written; false once a
    // write has failed.
    bool flush();
    bool failed() const { return error_.load(std::memory_order_relaxed) != 0; }
    int error() const { return error_.load(std::memory_order_relaxed); }
    // True when nothing was written yet or the text ends with a line end.
    bool atLineStart() const { return last_ == '\n'; }

    // Writer callback of a decoding context (ranap_write_fn) appending here.
    static int write(void *self, const char *text, size_t n);

private:
    static constexpr int kBlocks = 3;
    void writeOut(const char *p, size_t n);
    void handOff();  // the current block to the writer thread; the next free block becomes current
    void writer();

    int fd_;
    char *blocks_[kBlocks] = {};
    char *buf_ = nullptr;  // the block being filled
    size_t used_ = 0;
    std::atomic<int> error_{0};
    char last_ = '\n';

    // Writer thread: blocks queued in order (a ring of kBlocks), and how
    // many of them are waiting or being written.
    bool async_ = false;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    int head_ = 0, queued_ = 0, current_ = 0;
    size_t length_[kBlocks] = {};
    bool stop_ = false;
};

// One line on standard error (printf-style, the line end added), written
// after the text buffered in out; errno is kept.
void report(Output &out, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace cli
