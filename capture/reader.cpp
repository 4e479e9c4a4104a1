// The capture reader: frames from libpcap through the layers, records out
// one at a time, damage reports collected per call and passed to the
// caller's callback.
#include "reader.h"

#include <arpa/inet.h>

#include <cstdarg>
#include <cstring>

#include "hnbapSchema.h"
#include "link.h"
#include "printer.h"
#include "ruaSchema.h"

extern const asn1::Schema rua_ctrl;
extern const asn1::Schema hnbap_ctrl;

namespace capture {

namespace {

// The text of an address: the captures of one link repeat a few addresses,
// so the last ones seen are kept (inet_ntop per frame was a tenth of reading).
void addressText(int family, const unsigned char *octets, char (&text)[48]) {
    struct Entry {
        int family = 0;
        uint64_t hi, lo;  // the 16 octets
        char text[48];
    };
    static thread_local Entry cache[8];
    static thread_local unsigned next = 0;
    if (family != 4 && family != 6) {
        if (!inet_ntop(AF_INET, octets, text, sizeof text)) text[0] = '\0';
        return;
    }
    // The record's octets past an IPv4 address are zero, so all 16 compare.
    uint64_t hi, lo;
    memcpy(&hi, octets, 8);
    memcpy(&lo, octets + 8, 8);
    for (const Entry &e : cache)
        if (e.family == family && e.hi == hi && e.lo == lo) {
            memcpy(text, e.text, sizeof text);
            return;
        }
    Entry &e = cache[next++ % 8];
    e.family = family;
    e.hi = hi;
    e.lo = lo;
    if (!inet_ntop(family == 6 ? AF_INET6 : AF_INET, octets, e.text, sizeof e.text)) e.text[0] = '\0';
    memcpy(text, e.text, sizeof text);
}

}  // namespace

namespace {
constexpr size_t kKeptReports = 256;
constexpr unsigned kDecodeFlags = asn1::kAutoDecode | asn1::kNoConstraints;

ssize_t appendText(void *cookie, const char *buf, size_t n) {
    static_cast<std::string *>(cookie)->append(buf, n);
    return ssize_t(n);
}
}  // namespace

// ---- services of the layers ----

void damage(Reader &r, const Packet &p, const char *layer, const char *fmt, ...) {
    char line[512];
    int k = snprintf(line, sizeof line, "frame %llu: %s: ", static_cast<unsigned long long>(p.frame), layer);
    if (k < 0) k = 0;
    if (size_t(k) < sizeof line) {
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(line + k, sizeof line - size_t(k), fmt, ap);
        va_end(ap);
    }
    r.report(line);
}
void skipped(Reader &r) { ++r.counters.skipped; }
void duplicate(Reader &r) { ++r.counters.duplicates; }
void found(Reader &r, const Via &via, const Found &f) { r.queue(via, f); }
bool transportRecords(const Reader &r) { return r.transportRecords(); }

// ---- the reader ----

Reader::Reader(const ranap_capture_options *options) {
    if (options) options_ = *options;
    pending_.reserve(16);
    octets_.reserve(64 * 1024);
    damageText.reserve(4096);
}

Reader::~Reader() {
    if (pcap_) pcap_close(pcap_);  // closes the FILE over the stream, not the source
    if (ownSource_ && source_) fclose(source_);
    if (textFile_) fclose(textFile_);
}

bool Reader::open(FILE *source, bool ownSource, const uint8_t *prefix, size_t prefixLength, std::string &error) {
    source_ = source;
    ownSource_ = ownSource;
    stream_ = std::make_unique<GzipStream>(source, prefix, prefixLength);
    FILE *fp = stream_->open();
    if (!fp) {
        error = "cannot set up reading the capture";
        return false;
    }
    char why[PCAP_ERRBUF_SIZE] = {};
    pcap_ = pcap_fopen_offline_with_tstamp_precision(fp, PCAP_TSTAMP_PRECISION_MICRO, why);
    if (!pcap_) {
        fclose(fp);
        if (stream_->problem()) error = std::string("gzip: ") + stream_->problem();
        else error = std::string("not a pcap or pcapng capture (") + why + ")";
        return false;
    }
    dlt_ = pcap_datalink(pcap_);
    if (!knownLinkType(dlt_)) {
        const char *name = pcap_datalink_val_to_name(dlt_);
        error = "link type " + std::to_string(dlt_) + (name ? std::string(" (") + name + ")" : std::string()) +
                " is not Ethernet, Linux cooked, raw IP or loopback";
        return false;
    }
    return true;
}

void Reader::report(const char *text) {
    ++counters.damaged;
    if (damageAt.size() < kKeptReports) {
        damageAt.push_back(damageText.size());
        damageText.append(text);
        damageText.push_back('\0');
    }
    if (options_.damage) options_.damage(options_.damage_user, text);
}

void Reader::queue(const Via &via, const Found &f) {
    Pending q;
    q.packet = *via.packet;
    q.sourcePort = via.sourcePort;
    q.destinationPort = via.destinationPort;
    q.stream = via.stream;
    q.ppid = via.ppid;
    q.layer = via.layer;
    q.found = f;
    q.ranapAt = octets_.size();
    if (f.ranap) octets_.insert(octets_.end(), f.ranap, f.ranap + f.ranapLength);
    q.transportAt = octets_.size();
    if (f.transportPdu) octets_.insert(octets_.end(), f.transportPdu, f.transportPdu + f.transportLength);
    pending_.push_back(q);
    if (f.ranap) ++counters.ranap_messages;
}

void Reader::readFrame(const struct pcap_pkthdr *h, const uint8_t *d) {
    Packet p;
    p.frame = ++counters.frames;
    p.seconds = int64_t(h->ts.tv_sec);
    p.microseconds = uint32_t(h->ts.tv_usec);
    if (h->caplen < h->len) {
        p.cut = true;
        damage(*this, p, "pcap", "packet cut to %u of %u octets by the snapshot length", h->caplen, h->len);
    }
    linkFrame(*this, p, dlt_, d, h->caplen);
}

void Reader::finish(bool error, const char *pcapError) {
    Packet at;
    at.frame = counters.frames + 1;
    endResult_ = 0;
    if (const char *problem = stream_->problem()) {
        damage(*this, at, "gzip", "%s", problem);
        if (strncmp(problem, "corrupt", 7) == 0) endResult_ = -1;
    } else if (error) {
        damage(*this, at, "pcap", "%s", pcapError ? pcapError : "read error");
        if (!pcapError || !strstr(pcapError, "truncated")) endResult_ = -1;
    }
    ipv4Fragments.flush(*this);
    sctpFragments.flush(*this);
    segments.flush(*this);
    ended_ = true;
}

int Reader::next(ranap_capture_record &out) {
    damageAt.clear();
    damageText.clear();
    while (pendingAt_ >= pending_.size()) {
        if (ended_) {
            int rc = endResult_;
            endResult_ = 0;
            return rc;
        }
        pending_.clear();
        pendingAt_ = 0;
        octets_.clear();
        struct pcap_pkthdr *h = nullptr;
        const u_char *d = nullptr;
        int rc = pcap_next_ex(pcap_, &h, &d);
        if (rc == 1) readFrame(h, d);
        else if (rc == PCAP_ERROR_BREAK) finish(false, nullptr);
        else finish(true, pcap_geterr(pcap_));
    }
    const Pending &q = pending_[pendingAt_++];
    const Found &f = q.found;
    memset(&out, 0, sizeof out);
    out.frame = q.packet.frame;
    out.seconds = q.packet.seconds;
    out.microseconds = q.packet.microseconds;
    out.address_family = q.packet.source.family;
    memcpy(out.source, q.packet.source.octets, 16);
    memcpy(out.destination, q.packet.destination.octets, 16);
    addressText(out.address_family, out.source, out.source_text);
    addressText(out.address_family, out.destination, out.destination_text);
    out.source_port = q.sourcePort;
    out.destination_port = q.destinationPort;
    out.sctp_stream = q.stream;
    out.ppid = q.ppid;
    {
        // "SCTP/M3UA/SCCP" " " "DT1", cut to the field; both parts are
        // static texts, so the paths made are kept by their addresses.
        const uintptr_t k = (uintptr_t(q.layer) >> 2) * 31 + (uintptr_t(f.message) >> 2);
        PathEntry &c = paths_[k % kPaths];
        if (c.layer != q.layer || c.message != f.message) {
            size_t n = 0;
            for (const char *t : {q.layer, " ", f.message})
                for (; t && *t && n + 1 < sizeof c.path; ++t) c.path[n++] = *t;
            memset(c.path + n, 0, sizeof c.path - n);
            c.layer = q.layer;
            c.message = f.message;
        }
        memcpy(out.path, c.path, sizeof out.path);
    }
    out.has_connection = f.hasConnection;
    out.connection = f.connection;
    out.connection_id = f.connectionId;
    out.direction = f.direction;
    out.direction_source = f.directionSource;
    out.pdu_kind = f.pduKind;
    out.procedure_code = f.procedureCode;
    if (f.ranap) {
        out.ranap = octets_.data() + q.ranapAt;
        out.ranap_length = f.ranapLength;
    }
    out.transport = f.transport;
    if (f.transportPdu) {
        out.transport_pdu = octets_.data() + q.transportAt;
        out.transport_length = f.transportLength;
    }
    return 1;
}

Asn1Env *Reader::ruaEnv() {
    if (!rua_ && !ruaFailed_) {
        rua_ = std::make_unique<Asn1Env>();
        if (asn1::init(*rua_, &rua_ctrl) != 0) {
            rua_.reset();
            ruaFailed_ = true;
            return nullptr;
        }
        asn1::setFlags(*rua_, kDecodeFlags);
        rua_->asn1chop = 0;
    }
    return rua_.get();
}

Asn1Env *Reader::hnbapEnv() {
    if (!hnbap_ && !hnbapFailed_) {
        hnbap_ = std::make_unique<Asn1Env>();
        if (asn1::init(*hnbap_, &hnbap_ctrl) != 0) {
            hnbap_.reset();
            hnbapFailed_ = true;
            return nullptr;
        }
        asn1::setFlags(*hnbap_, kDecodeFlags);
        hnbap_->asn1chop = 0;
    }
    return hnbap_.get();
}

const char *Reader::transportText(const ranap_capture_record &rec, size_t *length) {
    *length = 0;
    if (!rec.transport_pdu || rec.transport_length > 0x7fffffff) return nullptr;
    bool isRua = rec.transport == RANAP_CAPTURE_RUA;
    if (!isRua && rec.transport != RANAP_CAPTURE_HNBAP) return nullptr;
    Asn1Env *env = isRua ? ruaEnv() : hnbapEnv();
    int pduNumber = isRua ? RUA_PDU_RUA_PDU : HNBAP_PDU_HNBAP_PDU;
    if (!env) return nullptr;
    if (!textFile_) {
        cookie_io_functions_t io{};
        io.write = appendText;
        textFile_ = fopencookie(&text_, "w", io);
        if (!textFile_) return nullptr;
    }
    asn1::Buffer in{int32_t(rec.transport_length), rec.transport_pdu};
    asn1::Value *v = nullptr;
    if (asn1::decode(*env, pduNumber, &in, &v) != 0) return nullptr;
    text_.clear();
    env->sink.f = textFile_;
    env->sink.flushEach = false;
    asn1::printPdu(*env, pduNumber, v);
    asn1::freePdu(*env, pduNumber, v);
    fflush(textFile_);
    *length = text_.size();
    return text_.data();
}

}  // namespace capture
