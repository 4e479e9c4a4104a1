// The RANAP front end over arbitrary octets: decoding, value printout, NAS
// hand-off, and for a failed decoding the retry with the runtime's trace.
// The first octet picks the arguments: bit 0 the direction, bit 1 the mode,
// bit 2 the debug flag (trace lines and hex dump). With bit 3 set the rest
// is a NAS message, carried to the front end in a DirectTransfer built here
// (so every NAS input reaches the hand-off). Bits 4 and 5 pick the entry,
// each printing into the bounded sink:
//   0  ranap() as the library runs it (every runtime write flushed, the
//      hand-off through nasDecode);
//   1  ranap() with the CLI's buffered output;
//   2  ranap_decode on a context writing through a callback;
//   3  ranap_decode on a context writing to a FILE;
// with bit 6 set, entries 2 and 3 take the triage views instead: the JSON
// line (RANAP value in JER, NAS breakdown from the printers' marked text)
// and the summary line of the message's facts.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzzSink.h"
#include "jsonSyntax.h"
#include "ranapContext.h"
#include "ranapTriage.h"
#include "ranapFrontEnd.h"
#include "ranapdecoder.h"

namespace {

// Aligned-PER length determinant (X.691 10.9) for counts below 16384.
void length(std::vector<unsigned char> &v, size_t n) {
    if (n >= 128) v.push_back(uint8_t(0x80 | n >> 8));
    v.push_back(uint8_t(n));
}

// DirectTransfer (initiating message, procedure code 20) with the IEs
// NAS-PDU and SAPI 0.
std::vector<unsigned char> directTransfer(const uint8_t *nas, size_t n) {
    std::vector<unsigned char> pdu, ie{0x00, 0x10, 0x40}, os, value{0x00, 0x00, 0x02};
    length(os, n);
    os.insert(os.end(), nas, nas + n);
    length(ie, os.size());
    ie.insert(ie.end(), os.begin(), os.end());
    value.insert(value.end(), ie.begin(), ie.end());
    value.insert(value.end(), {0x00, 0x3b, 0x40, 0x01, 0x00});
    pdu = {0x00, 0x14, 0x40};
    length(pdu, value.size());
    pdu.insert(pdu.end(), value.begin(), value.end());
    return pdu;
}

// What the writer context was handed for the current input.
std::string &written() {
    static std::string s;
    return s;
}
int keepText(void *, const char *s, size_t n) {
    fuzzsink::count(n);
    written().append(s, n);
    return 0;
}

// The contexts of entries 2 and 3, kept across inputs as a program keeps
// its own.
ranap_context *context(bool file) {
    static ranap_context *writer = [] {
        ranap_context *c = ranap_context_new();
        ranap_context_set_writer(c, keepText, nullptr);
        return c;
    }();
    static ranap_context *stream = [] {
        ranap_context *c = ranap_context_new();
        ranap_context_set_file(c, fuzzsink::sink());
        return c;
    }();
    return file ? stream : writer;
}

// A context's report must agree with itself: a sink that takes every text
// never fails a write, and a failed decoding, and only that, names its error.
void checkResult(int status, const ranap_result &r) {
    bool failed = status == RANAP_STATUS_DECODE_FAILED;
    if (status == r.status && status != RANAP_STATUS_WRITE_ERROR && status != RANAP_STATUS_BAD_ARGUMENT &&
        failed == (r.error_number[0] != '\0'))
        return;
    fprintf(fuzzsink::report(), "ranap_decode: status %d, result status %d, error number \"%s\"\n", status, r.status,
            r.error_number);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const int flags = data[0], direction = flags & 1, mode = (flags >> 1) & 1, debug = (flags >> 2) & 1;
    std::vector<unsigned char> wrapped;
    const unsigned char *msg = data + 1;
    size_t n = size - 1;
    if ((flags & 8) && size < 16000) {
        wrapped = directTransfer(data + 1, size - 1);
        msg = wrapped.data();
        n = wrapped.size();
    }
    // An exact-size copy, so that a read past the message is caught.
    unsigned char *buf = n ? new unsigned char[n] : nullptr;
    if (n) memcpy(buf, msg, n);
    fuzzsink::begin(1 + n);
    switch ((flags >> 4) & 3) {
    case 0: ranap(buf, int(n), direction, mode, debug); break;
    case 1:
        ranapfe::setBufferedOutput(true);
        ranap(buf, int(n), direction, mode, debug);
        ranapfe::setBufferedOutput(false);
        break;
    default: {
        ranap_context *c = context((flags >> 4) & 1);
        if (flags & 0x40) {
            ranap_facts f;
            written().clear();
            const int all = ranap_decode_json(c, buf, n, direction, nullptr, nullptr, &f);
            const std::string line = written();
            char summary[512];
            ranap_facts_summary_line(&f, summary, sizeof summary);
            if (flags & 0x80) {
                // The line's own facts (the lean NAS walk) agree with the full
                // facts on what the line shows, and so does the line.
                ranap_facts g;
                written().clear();
                const int own = ranap_decode_json_line(c, buf, n, direction, nullptr, &g);
                if (own != all || g.result.status != f.result.status || g.nas_message != f.nas_message ||
                    written() != line) {
                    fprintf(fuzzsink::report(), "JSON entries differ: status %d/%d, NAS %s/%s, lines alike %d\n",
                            own, all, g.nas_message ? g.nas_message : "-", f.nas_message ? f.nas_message : "-",
                            written() == line);
                    abort();
                }
            }
            // The writer context's line: one valid JSON object and its line end.
            const std::string_view text(line);
            if (!((flags >> 4) & 1) && (text.empty() || text.find('\n') != text.size() - 1 ||
                                        !jsonsyntax::valid(text.substr(0, text.size() - 1)))) {
                fprintf(fuzzsink::report(), "the JSON line is no valid JSON: %s\n", line.c_str());
                abort();
            }
            break;
        }
        ranap_result r;
        int status = ranap_decode(c, buf, n, direction, mode, debug, &r);
        checkResult(status, r);
        break;
    }
    }
    fuzzsink::end();
    delete[] buf;
    return 0;
}
