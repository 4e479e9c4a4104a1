#include "decode.h"

#include <cstdio>
#include <cstring>

#include "hexLine.h"
#include "ranapCapture.h"

namespace cli {

void prepareEntry(Batch &b, Entry &e, const Options &o) {
    if (e.captured) {
        if (!o.nas && (o.view != View::Print || o.factsApart())) fillCaptured(b, e);
        return;
    }
    if (e.kind != Entry::Line) return;
    const char *p = b.lines.data() + e.off;
    size_t n = e.len;
    const int dir = directionPrefix(p, n);
    const size_t before = b.octets.size();
    e.why = parseHexOctets(p, n, b.octets);
    if (!e.why && b.octets.size() == before) e.why = "no octets after the direction";
    if (e.why) {
        e.kind = Entry::Note;
        e.noteStatus = 1;
        return;
    }
    e.kind = Entry::Message;
    if (dir >= 0) e.direction = dir;
    e.off = before;
    e.len = b.octets.size() - before;
}

namespace {

const unsigned char kNone[1] = {0};

int discard(void *, const char *, size_t) { return 0; }

const unsigned char *octetsOf(const Batch &b, const Entry &e) { return e.len ? b.octets.data() + e.off : kNone; }

void keep(Entry &e, const ranap_result &r) {
    e.status = r.status;
    e.trailing = r.trailing;
    memcpy(e.errorNumber, r.error_number, sizeof e.errorNumber);
    e.errorNumber[sizeof e.errorNumber - 1] = '\0';
}

const char *directionSource(int source) {
    switch (source) {
    case RANAP_CAPTURE_BY_CONNECTION: return "by connection";
    case RANAP_CAPTURE_BY_PROCEDURE: return "by procedure";
    case RANAP_CAPTURE_BY_ENDPOINT: return "by endpoint";
    case RANAP_CAPTURE_GIVEN: return "given";
    }
    return "not inferred";
}

}  // namespace

Decoder::Decoder(const Options &o, const std::vector<std::string> &names, ranap_write_fn write, void *user, bool warm)
    : o_(o), names_(names), write_(write), user_(user) {
    print_ = ranap_context_new();
    if (print_ && warm) {
        ranap_context_set_writer(print_, discard, nullptr);
        ranap_decode(print_, kNone, 0, 0, 0, 0, nullptr);
    }
    if (print_) ranap_context_set_writer(print_, write, user);
    if (o.factsApart() && (facts_ = ranap_context_new())) ranap_context_set_writer(facts_, discard, nullptr);
}

Decoder::~Decoder() {
    ranap_context_free(print_);
    ranap_context_free(facts_);
}

void Decoder::decode(const Batch &b, Entry &e) {
    ranap_result r;
    if (o_.nas) ranap_decode_nas(print_, octetsOf(b, e), e.len, e.direction, o_.mode, &r);
    else ranap_decode(print_, octetsOf(b, e), e.len, e.direction, o_.mode, o_.debug ? 1 : 0, &r);
    keep(e, r);
}

void Decoder::select(Batch &b, Entry &e) {
    e.selected = true;
    if (e.kind != Entry::Message) return;
    if (e.noRanap) {  // a transport message alone: no RANAP facts to select it by
        e.selected = !o_.filter;
        return;
    }
    if (o_.nas || (o_.view == View::Print && !o_.factsApart())) return;

    // The frame: its number, and for a capture its time, connection and header fields.
    ranap_frame_info info{};
    info.number = e.line;
    const char *fields[20];  // set up to the null that ends them
    fields[0] = "file";
    fields[1] = names_[e.file].c_str();
    size_t k = 2;
    char sport[8], dport[8], ref[16];
    if (e.captured) {
        const Captured &c = b.captures[e.capture];
        info.has_time = 1;
        info.time_sec = c.seconds;
        info.time_usec = long(c.microseconds);
        if (c.connection[0]) info.connection = c.connection;
        snprintf(sport, sizeof sport, "%u", unsigned(c.sourcePort));
        snprintf(dport, sizeof dport, "%u", unsigned(c.destinationPort));
        const char *more[] = {"source", c.source, "source_port", sport, "destination", c.destination,
                              "destination_port", dport, "path", c.path};
        for (const char *m : more) fields[k++] = m;
        if (c.hasConnection) {
            snprintf(ref, sizeof ref, "0x%06x", unsigned(c.reference));
            fields[k++] = "reference";
            fields[k++] = ref;
        }
        fields[k++] = "direction_source";
        fields[k++] = directionSource(c.directionSource);
    }
    fields[k] = nullptr;
    info.fields = fields;

    ranap_facts &f = last_;
    const unsigned char *p = octetsOf(b, e);
    if (o_.view == View::Json) {
        // Without selection or statistics the line's own facts do.
        if (o_.filter || o_.stats) ranap_decode_json(print_, p, e.len, e.direction, &info, o_.filter.get(), &f);
        else ranap_decode_json_line(print_, p, e.len, e.direction, &info, &f);
        e.selected = f.selected;
    } else {
        ranap_decode_facts(o_.view == View::Print ? facts_ : print_, p, e.len, e.direction, &info, &f);
        e.selected = ranap_filter_match(o_.filter.get(), &f);
    }
    keep(e, f.result);
    if (o_.stats && e.selected) {
        e.facts = uint32_t(b.facts.size());
        b.facts.push_back(f);
    }
}

void Decoder::print(const Batch &b, Entry &e) {
    if (!e.selected || e.kind != Entry::Message || e.noRanap || o_.extract) return;
    if (o_.view == View::Print) {
        decode(b, e);
    } else if (o_.view == View::Summary) {
        char line[1024];
        size_t n = ranap_facts_summary_line(&last_, line, sizeof line - 1);
        if (n > sizeof line - 2) n = sizeof line - 2;
        line[n++] = '\n';
        write_(user_, line, n);
    }
}

void Reports::note(const Batch &b, const Entry &e) {
    if (e.why)
        report(out_, "ranap-decode: %s:%llu: %s", names_[e.file].c_str(), static_cast<unsigned long long>(e.line),
               e.why);
    else
        report(out_, "%.*s", int(e.len), b.notes.data() + e.off);
    raise(e.noteStatus);
}

size_t headerFields(const Batch &b, const Entry &e, const std::vector<std::string> &names, char *buf, size_t size) {
    if (e.captured) {
        const size_t n = ranap_capture_format_header(&b.records[e.capture], buf, size);
        return n < size ? n : size - 1;
    }
    int n = snprintf(buf, size, "%s:%llu dir=%d", names[e.file].c_str(), static_cast<unsigned long long>(e.line),
                     e.direction);
    return n < 0 ? 0 : size_t(n) < size ? size_t(n) : size - 1;
}

void appendHeader(std::string &text, const Batch &b, Entry &e, const std::vector<std::string> &names) {
    char line[600];
    if (text.empty()) e.breakFirst = true;
    else if (text.back() != '\n') text.push_back('\n');
    text.append("### ", 4);
    text.append(line, headerFields(b, e, names, line, sizeof line));
    text.push_back('\n');
}

void Reports::header(const Batch &b, const Entry &e) {
    char line[600];
    if (!out_.atLineStart()) out_.append("\n", 1);
    out_.append("### ", 4);
    out_.append(line, headerFields(b, e, names_, line, sizeof line));
    out_.append("\n", 1);
}

void Reports::extract(const Batch &b, const Entry &e) {
    static const char kDigits[] = "0123456789abcdef";
    char line[600];
    out_.append("# ", 2);
    out_.append(line, headerFields(b, e, names_, line, sizeof line));
    out_.append(e.direction == 1 ? "\nul " : "\ndl ", 4);
    const uint8_t *p = b.octets.data() + e.off;
    for (size_t i = 0; i < e.len;) {
        size_t k = 0;
        for (; i < e.len && k + 2 <= sizeof line; ++i) {
            line[k++] = kDigits[p[i] >> 4];
            line[k++] = kDigits[p[i] & 15];
        }
        out_.append(line, k);
    }
    out_.append("\n", 1);
}

void Reports::results(const Entry &e) {
    const char *name = names_[e.file].c_str();
    const unsigned long long line = e.line;
    if (e.trailing)
        report(out_, "ranap-decode: %s:%llu: %zu octet%s after the RANAP-PDU", name, line, e.trailing,
               e.trailing == 1 ? "" : "s");
    switch (e.status) {
    case RANAP_STATUS_OK:
    case RANAP_STATUS_NAS_UNKNOWN: break;  // an unknown message type is printed as such
    case RANAP_STATUS_DECODE_FAILED:
        if (e.errorNumber[0])
            report(out_, "ranap-decode: %s:%llu: %s (%s)", name, line, ranap_status_text(e.status), e.errorNumber);
        else
            report(out_, "ranap-decode: %s:%llu: %s", name, line, ranap_status_text(e.status));
        raise(1);
        break;
    case RANAP_STATUS_NAS_MISMATCH:
    case RANAP_STATUS_NAS_NOT_DECODED:
        report(out_, "ranap-decode: %s:%llu: %s", name, line, ranap_status_text(e.status));
        raise(1);
        break;
    default:  // out of memory, or a sink error (the writers here never refuse)
        report(out_, "ranap-decode: %s:%llu: %s", name, line, ranap_status_text(e.status));
        raise(2);
        break;
    }
}

}  // namespace cli
