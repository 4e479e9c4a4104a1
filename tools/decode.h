// One message through a decoding context, and the reports its result gives.
#pragma once

#include <string>
#include <vector>

#include "batch.h"
#include "options.h"
#include "output.h"
#include "ranapContext.h"

namespace cli {

// Turns a hex line entry into its message, or into a note when it is not
// one; for a capture's message, fills its Batch::captures entry when the
// views or the selection read it. Other entries are left as they are.
void prepareEntry(Batch &b, Entry &e, const Options &o);
// The views' fields of a capture's message from its record (captureInput.cpp).
void fillCaptured(Batch &b, const Entry &e);

// The fields of message e's header line: "NAME:LINE dir=N", or a
// capture's header line; written as snprintf does, the length returned
// (at most size - 1).
size_t headerFields(const Batch &b, const Entry &e, const std::vector<std::string> &names, char *buf, size_t size);
// Appends message e's "### " header line to text, on a line of its own (a
// line end first when text does not end with one; e.breakFirst when text
// is empty, for the writer to decide).
void appendHeader(std::string &text, const Batch &b, Entry &e, const std::vector<std::string> &names);

// One thread's decoding contexts and the text its messages go to.
class Decoder {
public:
    // write/user: the sink of the thread's text (the printout, summary and
    // JSON lines). warm: run the one-time initialisation first, so the
    // first real decode prints no first-call lines. ok() is false without
    // memory.
    Decoder(const Options &o, const std::vector<std::string> &names, ranap_write_fn write, void *user, bool warm);
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;
    bool ok() const { return print_ && (facts_ || !o_.factsApart()); }

    // What comes before a message's output: its facts when a view, the
    // selection or the statistics need them (the JSON line is written
    // then), e.selected, and the results of a decode that printed nothing.
    // The facts the statistics count go to b.facts.
    void select(Batch &b, Entry &e);
    // The message's text when it is selected: the printout as ranap() or,
    // with --nas, nasDecode() gives it, or its summary line.
    void print(const Batch &b, Entry &e);

private:
    void decode(const Batch &b, Entry &e);

    const Options &o_;
    const std::vector<std::string> &names_;
    ranap_context *print_ = nullptr;  // its sink: the thread's text
    ranap_context *facts_ = nullptr;  // facts beside the printout: no text
    ranap_write_fn write_;
    void *user_;
    ranap_facts last_;  // the facts select found, for the summary line
};

// Writes the reports of a batch's entries to standard error and keeps the
// exit status they stand for (the highest: 1 a failed line or message,
// 2 an I/O error).
class Reports {
public:
    Reports(Output &out, const Options &o, const std::vector<std::string> &names)
        : out_(out), o_(o), names_(names) {}
    void note(const Batch &b, const Entry &e);
    // The header line of message e ("### " and its fields), on a line of
    // its own: for --separate, and for every message of a capture.
    void header(const Batch &b, const Entry &e);
    // --extract: message e as a "# " header line and its hex line.
    void extract(const Batch &b, const Entry &e);
    void results(const Entry &e);
    // True when results(e) writes nothing.
    static bool quiet(const Entry &e) {
        return !e.trailing && (e.status == RANAP_STATUS_OK || e.status == RANAP_STATUS_NAS_UNKNOWN);
    }
    void raise(int status) {
        if (status > status_) status_ = status;
    }
    int status() const { return status_; }

private:
    Output &out_;
    const Options &o_;
    const std::vector<std::string> &names_;
    int status_ = 0;
};

}  // namespace cli
