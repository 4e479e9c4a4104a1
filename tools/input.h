// Input of ranap-decode: the files (or standard input) read in order, in
// the chosen form, into batches of messages and reading problems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "batch.h"
#include "options.h"
#include "ranapCapture.h"

namespace cli {

class Input {
public:
    explicit Input(const Options &o);
    ~Input();
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    enum class Fill { Some, WouldBlock, End };
    // Adds the next messages and notes to b (up to a batch's worth). With
    // mayBlock false it stops before a read that would wait (a pipe or a
    // terminal with nothing ready): WouldBlock when b got nothing then.
    Fill fill(Batch &b, bool mayBlock);

    // Display names of the inputs ("<stdin>" for standard input).
    const std::vector<std::string> &names() const { return names_; }

private:
    enum class Step { Done, NeedData, FileDone };
    bool openNext(Batch &b);
    void closeFile();
    bool readMore(Batch &b);
    bool wouldBlock() const;
    bool nextLine(const char *&p, size_t &n);
    void note(Batch &b, int status, uint64_t line, const char *fmt, ...) __attribute__((format(printf, 5, 6)));
    void addMessage(Batch &b, size_t n, int direction, uint64_t line);
    void addMessage(Batch &b, const uint8_t *octets, size_t n, int direction, uint64_t line);

    Step captureCheck(Batch &b);
    Step hexStep(Batch &b);
    Step xxdStep(Batch &b);
    void endXxdBlock(Batch &b);
    Step binaryStep(Batch &b);
    Step lengthPrefixedStep(Batch &b);
    Step captureStep(Batch &b);
    void closeCapture();

    const Options &o_;
    Format format_ = Format::Hex;  // the open input's form (a capture is found by its magic number)
    ranap_capture_reader *capture_ = nullptr;
    FILE *captureFile_ = nullptr;
    std::vector<std::string> names_;
    size_t next_ = 0;       // the next input to open
    uint32_t file_ = 0;     // the open input's index
    int fd_ = -1;
    bool stdin_ = false;
    bool regular_ = false;
    bool eof_ = false;
    bool checked_ = false;  // the capture-file check is done
    bool skipLf_ = false;   // a CR ended the last line: an LF right after it is part of that end
    bool skipLine_ = false; // discarding the rest of an overlong line
    uint64_t line_ = 0;     // lines (or messages) read from the open input
    std::vector<char> buf_;
    size_t begin_ = 0, end_ = 0;
    size_t scanned_ = 0;    // octets from begin_ known to hold no line end

    // The xxd block being joined.
    Octets block_;
    uint64_t blockLine_ = 0;
    int blockDir_ = -1;
    bool blockOpen_ = false, blockBad_ = false;
};

}  // namespace cli
