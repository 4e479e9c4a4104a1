// Capture input: the RANAP messages of a pcap or pcapng file, each with the
// capture reader's record (its header line is made from it where the
// message is decoded) and its inferred direction (--direction overrides
// it), the reader's damage reports as notes in their place.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "decode.h"
#include "input.h"

namespace cli {
namespace {

// The record's facts for the triage views. The connection key names the
// input, the SCTP association (both endpoints, the lower first) and the
// reader's number of the connection, which the messages of both sides
// share (an SCCP or SUA connection has one reference per side).
Captured captured(const ranap_capture_record &r, uint32_t file) {
    Captured c;
    c.seconds = r.seconds;
    c.microseconds = r.microseconds;
    memcpy(c.source, r.source_text, sizeof c.source);
    memcpy(c.destination, r.destination_text, sizeof c.destination);
    c.source[sizeof c.source - 1] = c.destination[sizeof c.destination - 1] = '\0';
    c.sourcePort = r.source_port;
    c.destinationPort = r.destination_port;
    memcpy(c.path, r.path, sizeof c.path);
    c.path[sizeof c.path - 1] = '\0';
    c.hasConnection = r.has_connection;
    c.reference = r.connection;
    c.directionSource = r.direction_source;
    if (r.connection_id) {
        int order = memcmp(r.source, r.destination, sizeof r.source);
        if (!order) order = r.source_port < r.destination_port ? -1 : 1;
        const bool up = order < 0;
        // "FILE A:PORT B:PORT #ID", the lower endpoint first; by hand, as it
        // is made for every message of a capture.
        size_t n = 0;
        auto put = [&](const char *t) {
            for (; *t && n + 1 < sizeof c.connection; ++t) c.connection[n++] = *t;
        };
        auto num = [&](unsigned long long v) {
            char d[24];
            int k = 0;
            do d[k++] = char('0' + v % 10); while (v /= 10);
            while (k && n + 1 < sizeof c.connection) c.connection[n++] = d[--k];
        };
        num(file);
        put(" ");
        put(up ? c.source : c.destination);
        put(":");
        num(up ? c.sourcePort : c.destinationPort);
        put(" ");
        put(up ? c.destination : c.source);
        put(":");
        num(up ? c.destinationPort : c.sourcePort);
        put(" #");
        num(r.connection_id);
        c.connection[n] = '\0';
    }
    return c;
}

}  // namespace

void fillCaptured(Batch &b, const Entry &e) {
    if (b.captures.size() < b.records.size()) b.captures.resize(b.records.size());
    b.captures[e.capture] = captured(b.records[e.capture], e.file);
}

void Input::closeCapture() {
    if (capture_) ranap_capture_close(capture_);
    capture_ = nullptr;
    if (captureFile_ && captureFile_ != stdin) {
        fclose(captureFile_);  // closes fd_ too
        fd_ = -1;
    }
    captureFile_ = nullptr;
}

Input::Step Input::captureStep(Batch &b) {
    if (!capture_) {
        // The octets read already (the magic number) are handed over first.
        const int saved = errno;
        captureFile_ = stdin_ ? stdin : fdopen(fd_, "rb");
        if (!captureFile_) {
            note(b, 2, 0, ": %s", strerror(errno));
            errno = saved;
            return Step::FileDone;
        }
        ranap_capture_options opts{};
        if (o_.transport) opts.flags = RANAP_CAPTURE_TRANSPORT_RECORDS;
        char why[256] = "";
        capture_ = ranap_capture_open_file(captureFile_, reinterpret_cast<const unsigned char *>(buf_.data() + begin_),
                                           end_ - begin_, &opts, why, sizeof why);
        begin_ = end_ = 0;
        errno = saved;
        if (!capture_) {
            note(b, 2, 0, ": %s", why);
            return Step::FileDone;
        }
    }
    const int saved = errno;
    ranap_capture_record r;
    const int got = ranap_capture_next(capture_, &r);
    errno = saved;
    for (size_t i = 0, n = ranap_capture_damage_count(capture_); i < n; ++i)
        note(b, 1, 0, ": %s", ranap_capture_damage(capture_, i));
    if (got != 1) return Step::FileDone;

    if (o_.directionGiven) {
        r.direction = o_.direction == 1;
        r.direction_source = RANAP_CAPTURE_GIVEN;
    }
    if (r.ranap) addMessage(b, r.ranap, r.ranap_length, o_.directionGiven ? o_.direction : r.direction, r.frame);
    else addMessage(b, 0, o_.directionGiven ? o_.direction : r.direction, r.frame);
    Entry &e = b.entries.back();
    e.captured = true;
    e.noRanap = !r.ranap;
    // The record as it is (its octets are in the batch): the header line
    // and the views' fields are made from it where the message is decoded.
    e.capture = uint32_t(b.records.size());
    b.records.push_back(r);
    b.records.back().ranap = b.records.back().transport_pdu = nullptr;
    if (o_.transport) {
        size_t len;
        if (const char *text = ranap_capture_transport_text(capture_, &r, &len)) {
            e.transportOff = b.transport.size();
            e.transportLen = len;
            b.transport.append(text, len);
        }
    }
    return Step::Done;
}

}  // namespace cli
