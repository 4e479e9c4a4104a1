// SCTP (RFC 9260, I-DATA of RFC 8260): the chunks of a packet, user
// messages reassembled, retransmissions recognised, the upper layer picked.
#pragma once

#include <vector>

#include "capture.h"
#include "table.h"

namespace capture {

void sctp(Reader &r, const Packet &p, const uint8_t *d, size_t n);

// TSNs seen in one direction of an association: the highest and a window
// of 4096 below it.
struct TsnWindow {
    static constexpr uint32_t kWindow = 4096;
    bool started = false;
    uint32_t top = 0;
    uint64_t bits[kWindow / 64] = {};  // TSN t (top - kWindow < t <= top) seen: bit t % kWindow
    // True when tsn was seen before (a retransmission); else records it.
    bool seen(uint32_t tsn);
};

// The keys of an association direction, from its packets' addresses,
// ports and verification tag: a link carries few associations, so the
// keys made last are kept (direct-mapped) rather than hashed per packet.
struct SctpKeys {
    uint64_t association = 0;  // both endpoints, the same in both directions
    uint64_t direction = 0;    // the addresses and ports in order, and the tag
    uint8_t side = 0;          // 0: the source is the lower endpoint
};
class SctpKeyCache {
  public:
    const SctpKeys &get(const Packet &p, uint16_t sourcePort, uint16_t destinationPort, uint32_t tag);

  private:
    struct Entry {
        bool used = false;
        Address source, destination;
        uint16_t sourcePort = 0, destinationPort = 0;
        uint32_t tag = 0;
        SctpKeys keys;
    };
    static constexpr size_t kEntries = 64;
    Entry entries_[kEntries];
};

// Fragments of user messages waiting for the rest, for every association
// and stream at once: bounded in count, octets and capture time; a message
// that cannot complete is dropped and reported.
class SctpReassembly {
  public:
    static constexpr size_t kMaxFragments = 1024;
    static constexpr size_t kMaxParts = 256;  // fragments of one message (a RANAP message needs a few dozen)
    static constexpr size_t kMaxOctets = 4 * 1024 * 1024;
    static constexpr int64_t kTimeoutSeconds = 60;

    struct Fragment {
        uint64_t direction = 0;  // association direction (addresses, ports, verification tag)
        uint32_t tsn = 0;
        uint32_t mid = 0;  // I-DATA message identifier
        uint32_t fsn = 0;  // I-DATA fragment sequence number (0 for the first)
        uint32_t ppid = 0;
        uint16_t stream = 0;
        uint8_t flags = 0;  // chunk flags: U, B, E
        bool idata = false;
        bool live = true;
        uint64_t frame = 0;
        int64_t seconds = 0;
        size_t offset = 0, length = 0;  // in the pool
    };

    // Adds a fragment; true with the whole message in message() (valid
    // until the next call) and its payload protocol identifier in *ppid.
    bool add(Reader &r, const Packet &p, const Fragment &f, const uint8_t *d, size_t n, uint32_t *ppid);
    const std::vector<uint8_t> &message() const { return message_; }
    void flush(Reader &r);  // reports and drops what is still waiting

  private:
    const Fragment *neighbour(const Fragment &f, bool before) const;
    bool sameMessage(const Fragment &a, const Fragment &b) const;
    void dropMessageOf(Reader &r, size_t index, const char *why);
    void compact(bool force = false);
    std::vector<Fragment> frags_;
    std::vector<uint8_t> pool_;
    std::vector<size_t> parts_;
    std::vector<uint8_t> message_;
    size_t live_ = 0;
    size_t first_ = 0;  // no live fragment below this index
};

}  // namespace capture
