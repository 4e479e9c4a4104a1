// Entries of the triage views that decode: facts without any text, and one
// JSON Lines object per message (header fields, status, the RANAP value in
// JER, the carried NAS message's name) written to the context's sink.
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "decodingContext.h"
#include "jer.h"
#include "nasJson.h"
#include "nasPrint.h"
#include "printer.h"
#include "ranapFacts.h"
#include "ranapTriage.h"
#include "textBuffer.h"

extern const asn1::Schema ranap_ctrl;

namespace {

struct Job {
    ranap_context &c;
    ranap_facts &f;
    int direction;
    const ranap_filter *filter;
    bool json;   // write the JSON line of a selected message
    bool ranap;  // the RANAP facts too (for selection, statistics, the caller); else the line's alone
    bool visited = false;
};

// Literal text at d (room made before); returns the end.
template <size_t N>
inline char *put(char *d, const char (&s)[N]) {
    memcpy(d, s, N - 1);
    return d + N - 1;
}

// The first n characters of text at o's end. The whole buffer is copied:
// a copy of a fixed size takes fewer instructions.
template <size_t N>
inline void copyFirst(asn1::JsonText &o, const char (&text)[N], size_t n) {
    o.room(N);
    memcpy(o.p, text, N);
    o.p += n;
}

// The NAS member's opening, up to its breakdown, for a catalogue name of
// static storage (null: none): escaped once per thread and then copied, the
// same few names come on every line.
void nasOpening(asn1::JsonText &o, const char *name) {
    if (!name) {
        o.literal(",\"nas\":{\"message\":null,\"breakdown\":");
        return;
    }
    struct Slot {
        const char *name;
        uint8_t n;
        char text[151];
    };
    static thread_local Slot slots[128];
    Slot &s = slots[(reinterpret_cast<uintptr_t>(name) >> 3) & 127];
    if (s.name != name) {
        const size_t at = o.size();
        o.literal(",\"nas\":{\"message\":");
        asn1::jsonText(o, name);
        o.literal(",\"breakdown\":");
        const size_t n = o.size() - at;
        if (n <= sizeof s.text) {
            memcpy(s.text, o.begin + at, n);
            s.n = uint8_t(n);
            s.name = name;
        }
        return;
    }
    copyFirst(o, s.text, s.n);
}

// The direction and status members, and "error":null but for a failed
// decode.
void statusMembers(asn1::JsonText &o, int direction, int status) {
    if (direction == 1) o.literal(",\"direction\":\"uplink\",\"status\":");
    else o.literal(",\"direction\":\"downlink\",\"status\":");
    asn1::jsonText(o, ranap_status_keyword(status));
    if (status != RANAP_STATUS_DECODE_FAILED) o.literal(",\"error\":null");
}

// Those of each direction and status (RANAP_STATUS_OK to
// RANAP_STATUS_BAD_ARGUMENT), built once; n 0: too long to keep.
struct StatusTexts {
    static constexpr int kCount = RANAP_STATUS_BAD_ARGUMENT + 1;
    uint8_t n[2][kCount] = {};
    char text[2][kCount][64];
    StatusTexts() {
        asn1::JsonText t;
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < kCount; ++s) {
                t.clear();
                statusMembers(t, d, s);
                if (t.size() > sizeof text[d][s]) continue;
                n[d][s] = uint8_t(t.size());
                memcpy(text[d][s], t.begin, t.size());
            }
    }
    bool kept(int direction, int status) const { return status >= 0 && status < kCount && n[direction][status]; }
};

// The frame number's digits at d (room for 20); returns the end. Numbers
// come one after another: the last one's digits are kept per thread and
// counted up in place for the next.
char *frameNumber(char *d, uint64_t n) {
    static thread_local struct {
        uint64_t n;
        size_t len;
        char text[20];
    } last;
    if (last.len && n == last.n + 1) {
        size_t k = last.len;
        while (k && last.text[k - 1] == '9') last.text[--k] = '0';
        if (k) {
            ++last.text[k - 1];
        } else {  // 99 to 100: below INT64_MAX, so at most 19 digits
            memmove(last.text + 1, last.text, last.len++);
            last.text[0] = '1';
        }
    } else if (!last.len || n != last.n) {
        last.len = size_t(asn1::decimalText(int64_t(n), last.text) - last.text);
    }
    last.n = n;
    memcpy(d, last.text, sizeof last.text);
    return d + last.len;
}

// The frame and time members at d (room for kFrameAndTime characters:
// '{"frame":', the number's 20, ',"time":', the seconds' 20, '.' and six
// digits); returns the end.
constexpr size_t kFrameAndTime = 9 + 20 + 8 + 20 + 7;
char *frameAndTime(char *d, const ranap_frame_info &info) {
    d = put(d, "{\"frame\":");
    d = info.number ? frameNumber(d, info.number & INT64_MAX) : put(d, "null");
    if (!info.has_time) return put(d, ",\"time\":null");
    d = asn1::decimalText(info.time_sec, put(d, ",\"time\":"));
    long usec = info.time_usec < 0 ? 0 : info.time_usec > 999999 ? 999999 : info.time_usec;
    *d = '.';
    for (int k = 6; k > 0; --k, usec /= 10) d[k] = char('0' + usec % 10);
    return d + 7;
}

// True when s is the n characters at text.
inline bool sameText(const char *s, const char *text, size_t n) { return strncmp(s, text, n) == 0 && s[n] == '\0'; }

// A header field as a member: ',' name ':' value. The same fields come on
// every line (the file name): each place of the list keeps the last member
// it wrote whose strings needed no escape, and copies it while the pointers
// and the strings are unchanged.
__attribute__((always_inline)) inline void fieldMember(asn1::JsonText &o, size_t place, const char *name,
                                                       const char *value) {
    struct Slot {
        const char *name, *value;
        uint8_t nameN, valueN, n;
        char text[125];  // ',"' name '":"' value '"'
    };
    static thread_local Slot slots[12];
    Slot *t = place < 12 ? &slots[place] : nullptr;
    if (t && t->name == name && t->value == value && sameText(name, t->text + 2, t->nameN) &&
        sameText(value, t->text + 5 + t->nameN, t->valueN)) {
        o.write(t->text, t->n);
        return;
    }
    const size_t at = o.size(), nameN = strlen(name), valueN = strlen(value);
    o.putc(',');
    asn1::jsonText(o, name, nameN);
    o.putc(':');
    asn1::jsonText(o, value, valueN);
    const size_t n = o.size() - at;
    if (t && n <= sizeof t->text && n == nameN + valueN + 6) {  // nothing escaped
        memcpy(t->text, o.begin + at, n);
        t->name = name;
        t->value = value;
        t->nameN = uint8_t(nameN);
        t->valueN = uint8_t(valueN);
        t->n = uint8_t(n);
    }
}

// The line to the sink. When the sink collects text and holds none yet,
// the line's buffer and the sink's trade places (both from malloc) instead
// of the line being copied.
void handOver(asn1::Sink &sink, asn1::JsonText &o) {
    asn1::TextBuffer *t = sink.text;
    if (!t || t->n || t->failed) {
        sink.write(o.begin, o.size());
        return;
    }
    char *const spare = t->p;
    const size_t spareCap = t->cap;
    t->p = o.begin;
    t->n = o.size();
    t->cap = size_t(o.end - o.begin);
    o.begin = o.p = spare;
    o.end = spare ? spare + spareCap : nullptr;
}

void writeJson(ranap_context &c, const ranap_facts &f, const asn1::Value *pdu, const asn1::Value *nas) {
    // The line is built in memory and handed to the sink in one write.
    static thread_local asn1::JsonText line;
    asn1::JsonText &o = line;
    o.clear();
    o.room(kFrameAndTime);
    o.p = frameAndTime(o.p, f.info);
    if (const char *const *p = f.info.fields)
        for (size_t k = 0; p[k] && p[k + 1]; k += 2) fieldMember(o, k / 2, p[k], p[k + 1]);
    static const StatusTexts statuses;
    const int status = f.result.status, uplink = f.direction == 1;
    if (statuses.kept(uplink, status)) copyFirst(o, statuses.text[uplink][status], statuses.n[uplink][status]);
    else statusMembers(o, uplink, status);
    if (status == RANAP_STATUS_DECODE_FAILED) {
        o.literal(",\"error\":{\"number\":");
        asn1::jsonText(o, f.result.error_number);
        o.literal(",\"line\":");
        asn1::jsonText(o, f.result.error_line);
        o.putc('}');
    }
    if (f.result.trailing) {
        o.literal(",\"trailing\":");
        asn1::jsonInteger(o, int64_t(f.result.trailing));
    }
    o.literal(",\"ranap\":");
    if (pdu) asn1::writeJer(o, c.env, *pdu);
    else o.literal("null");
    if (nas) {
        nasOpening(o, f.nas_message);
        nas::writeJsonBreakdown(o, nas->os.value, nas->os.length, uint32_t(f.direction), 0, c.record);
        o.literal("}}\n");
    } else {
        o.literal(",\"nas\":null}\n");
    }
    handOver(c.env.sink, o);
}

void done(Job &j, const asn1::Value *pdu, const ranap_result &r) {
    const asn1::Value *nas = j.ranap ? ranapfe::factsOf(pdu, r, j.direction, j.f)
                                     : ranapfe::lineFactsOf(pdu, r, j.direction, j.f);
    if (!j.json) return;
    j.f.selected = ranap_filter_match(j.filter, &j.f);
    if (j.f.selected) writeJson(j.c, j.f, pdu, nas);
}

// Decodes into job.f; the JSON line is written while the tree is alive.
void run(const unsigned char *octets, size_t length, Job &job) {
    const int n = length > size_t(INT32_MAX) ? INT32_MAX : int(length);
    // The decode's result goes straight into the facts (the facts keep it
    // where it is): nothing writes it once the tree is visited.
    ranap_result &r = job.f.result;
    auto visit = [](void *user, const asn1::Value *pdu, ranap_result &res) {
        Job &j = *static_cast<Job *>(user);
        j.visited = true;
        done(j, pdu, res);
    };
    ranapfe::decodeTree(job.c, octets, n, r, visit, &job);
    if (!job.visited) done(job, nullptr, r);
}

void badArgument(ranap_facts &f, int direction) {
    ranap_result r{};
    r.status = RANAP_STATUS_BAD_ARGUMENT;
    r.procedure_code = -1;
    r.nas_result = -1;
    ranapfe::factsOf(nullptr, r, direction, f);
}

}  // namespace

extern "C" {

int ranap_decode_facts(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                       const ranap_frame_info *info, ranap_facts *facts) {
    ranap_facts local;
    ranap_facts &f = facts ? *facts : local;
    f.info = info ? *info : ranap_frame_info{};
    if (!ctx || (!octets && length)) {
        badArgument(f, direction);
        return f.result.status;
    }
    Job job{*ctx, f, direction, nullptr, false, true};
    run(octets, length, job);
    f.selected = 1;
    return f.result.status;
}

// The JSON line of a message; ranap: with the RANAP facts (the selection
// and the caller's facts need them), otherwise the line's own.
static int decodeJson(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                      const ranap_frame_info *info, const ranap_filter *filter, ranap_facts *facts, bool ranap) {
    ranap_facts local;
    ranap_facts &f = facts ? *facts : local;
    f.info = info ? *info : ranap_frame_info{};
    if (!ctx || (!octets && length)) {
        badArgument(f, direction);
        return f.result.status;
    }
    asn1::Sink &sink = ctx->env.sink;
    sink.text = &ctx->text;
    Job job{*ctx, f, direction, filter, true, ranap};
    run(octets, length, job);
    sink.text = nullptr;
    ranapfe::deliver(*ctx, f.result);
    return f.result.status;
}

int ranap_decode_json(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                      const ranap_frame_info *info, const ranap_filter *filter, ranap_facts *facts) {
    // Without a filter and without facts for the caller, nothing needs the RANAP facts.
    return decodeJson(ctx, octets, length, direction, info, filter, facts, filter || facts);
}

int ranap_decode_json_line(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                           const ranap_frame_info *info, ranap_facts *facts) {
    return decodeJson(ctx, octets, length, direction, info, nullptr, facts, false);
}

}  // extern "C"
