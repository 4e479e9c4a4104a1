// The capture reader behind the C interface: the libpcap handle over the
// (possibly decompressed) file, the layers' tables and reassembly buffers,
// the records of the frame being handed out and the damage reports.
#pragma once

#include <pcap/pcap.h>

#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "connections.h"
#include "env.h"
#include "gzipStream.h"
#include "ip.h"
#include "ranapCapture.h"
#include "sctp.h"
#include "segments.h"
#include "table.h"

namespace capture {

class Reader {
  public:
    Reader(const ranap_capture_options *options);
    ~Reader();

    // Opens the capture over the source; false with the reason in error.
    bool open(FILE *source, bool ownSource, const uint8_t *prefix, size_t prefixLength, std::string &error);
    int next(ranap_capture_record &out);

    // Services of the layers.
    void report(const char *text);
    void queue(const Via &via, const Found &f);
    bool transportRecords() const { return options_.flags & RANAP_CAPTURE_TRANSPORT_RECORDS; }
    Asn1Env *ruaEnv();
    Asn1Env *hnbapEnv();
    const char *transportText(const ranap_capture_record &rec, size_t *length);

    ranap_capture_counters counters{};
    std::vector<size_t> damageAt;  // offsets into damageText of this call's reports
    std::string damageText;

    // Layer state.
    Ipv4Reassembly ipv4Fragments;
    SctpKeyCache sctpKeys;
    BoundedTable<TsnWindow> tsnWindows{1024};
    SctpReassembly sctpFragments;
    Segments segments;
    Connections connections;

  private:
    struct Pending {
        Packet packet;
        uint16_t sourcePort, destinationPort, stream;
        uint32_t ppid;
        const char *layer;
        Found found;
        size_t ranapAt, transportAt;  // offsets into octets_
    };
    void readFrame(const struct pcap_pkthdr *h, const uint8_t *d);
    void finish(bool error, const char *pcapError);

    ranap_capture_options options_{};
    FILE *source_ = nullptr;
    bool ownSource_ = false;
    std::unique_ptr<GzipStream> stream_;
    pcap_t *pcap_ = nullptr;
    int dlt_ = 0;
    bool ended_ = false;
    int endResult_ = 0;  // what next() says once at the end: 0, or -1 after a read error
    std::vector<Pending> pending_;
    size_t pendingAt_ = 0;
    std::vector<uint8_t> octets_;
    std::unique_ptr<Asn1Env> rua_, hnbap_;
    bool ruaFailed_ = false, hnbapFailed_ = false;
    std::string text_;
    FILE *textFile_ = nullptr;

    // Transport paths made, by the addresses of their two static parts.
    struct PathEntry {
        const char *layer = nullptr, *message = nullptr;
        char path[sizeof ranap_capture_record::path] = {};
    };
    static constexpr size_t kPaths = 32;
    PathEntry paths_[kPaths];
};

}  // namespace capture

struct ranap_capture_reader {
    capture::Reader reader;
    explicit ranap_capture_reader(const ranap_capture_options *o) : reader(o) {}
};
