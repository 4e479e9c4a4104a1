// nasDecode over arbitrary octets. The first octet picks the arguments:
// bit 0 the direction (1 mobile to network), bit 1 the mode (1 element
// list); with bit 2 set the direction is the whole first octet (any value
// but 1 means network to mobile) and the mode 2 or 3 (taken as 0); bit 3
// adds the front end's octet listing of the same NAS-PDU (print_nas); bit 4
// decodes it once more the way a decoding context does, straight into a
// text buffer, once through a stream, and once into a text buffer taking
// the JSON breakdown's marks, and requires the same text each time; then
// writes the JSON breakdown.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzzSink.h"
#include "nas.h"
#include "nasCodec.h"
#include "nasDirect.h"
#include "jsonSyntax.h"
#include "nasJson.h"
#include "../asn1/runtime/sink.h"
#include "ranapVersion.h"

namespace {

// The text of one decode through a stream, and through a text buffer.
void sameTextBothWays(const NAS_PDU &pdu, uint32_t direction, uint32_t mode) {
    char *streamed = nullptr;
    size_t streamedLen = 0;
    FILE *f = open_memstream(&streamed, &streamedLen);
    if (!f) return;
    asn1::TextBuffer buf, marked;
    nas::fmt::Marks marks;
    int a, b, c;
    {
        nas::Scope scope(f, nullptr, nullptr);
        a = nas::decode(pdu.value, pdu.length, direction, mode);
    }
    fclose(f);
    {
        nas::Scope scope(fuzzsink::sink(), &buf, nullptr);
        b = nas::decode(pdu.value, pdu.length, direction, mode);
    }
    {
        nas::Scope scope(fuzzsink::sink(), &marked, nullptr);
        nas::fmt::setMarks(&marks);
        c = nas::decode(pdu.value, pdu.length, direction, mode);
        nas::fmt::setMarks(nullptr);
    }
    fuzzsink::again();
    fuzzsink::count(buf.n);
    if (a != b || buf.n != streamedLen || (buf.n && memcmp(buf.p, streamed, buf.n) != 0)) {
        fprintf(fuzzsink::report(), "text buffer and stream differ (results %d, %d; %zu and %zu octets)\n", b, a,
                buf.n, streamedLen);
        abort();
    }
    // With marks the labels stand alone: the same result, the marks in
    // order and inside the text.
    if (c != b || marked.n > buf.n) {
        fprintf(fuzzsink::report(), "text with and without marks differ (results %d, %d)\n", c, b);
        abort();
    }
    for (size_t i = 0; i < marks.n; ++i) {
        const nas::fmt::Mark &m = marks.p[i];
        if (m.label + m.labelLength > m.value || m.value > marked.n || m.depth < 0 ||
            (i && m.label < marks.p[i - 1].value)) {
            fprintf(fuzzsink::report(), "mark %zu out of place\n", i);
            abort();
        }
    }
    asn1::TextBuffer json;
    asn1::Sink sink;
    sink.text = &json;
    if (nas::writeJsonBreakdown(sink, pdu.value, pdu.length, direction, mode, nullptr) != b) abort();
    if (!jsonsyntax::valid(std::string_view(json.p ? json.p : "", json.n))) {
        fprintf(fuzzsink::report(), "the JSON breakdown is no valid JSON: %.*s\n", int(json.n), json.p ? json.p : "");
        abort();
    }
    free(streamed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    uint32_t direction = data[0] & 1, mode = (data[0] >> 1) & 1;
    if (data[0] & 4) direction = data[0], mode += 2;
    NAS_PDU pdu{uint32_t(size - 1), const_cast<unsigned char *>(data + 1)};
    fuzzsink::begin(size);
    int status = nasDecode(&pdu, direction, mode);
    if (status < 0 || status > 3) abort();  // the four results of nasDecode
    if (data[0] & 8) print_nas(&pdu);
    if (data[0] & 16) sameTextBothWays(pdu, direction, mode);
    fuzzsink::end();
    return 0;
}
