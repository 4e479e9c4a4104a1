// SCTP (RFC 9260): common header, then every chunk of the packet (chunks
// are bundled); DATA (RFC 9260 3.3.1) and I-DATA (RFC 8260 2.1) carry user
// messages, the other chunks are passed over. A TSN seen before in the
// same direction is a retransmission and is not decoded again. Fragments
// (B/E flags) are reassembled per association direction and stream: DATA
// fragments have consecutive TSNs, I-DATA fragments share a message
// identifier and count their fragment sequence numbers from 0.
#include "sctp.h"

#include <algorithm>
#include <cstring>

#include "layers.h"
#include "reader.h"

namespace capture {

namespace {

constexpr uint8_t kData = 0, kIData = 64;
constexpr uint8_t kUnordered = 0x04, kBegin = 0x02, kEnd = 0x01;
constexpr uint32_t kPpidM3ua = 3, kPpidSua = 4, kPpidRua = 19, kPpidHnbap = 20;
constexpr uint16_t kPortM3ua = 2905, kPortSua = 14001, kPortIuh = 29169;

int compareEndpoint(const Address &a, uint16_t ap, const Address &b, uint16_t bp) {
    if (a.family != b.family) return a.family < b.family ? -1 : 1;
    if (int c = memcmp(a.octets, b.octets, 16)) return c;
    return ap == bp ? 0 : ap < bp ? -1 : 1;
}

uint64_t endpointKey(uint64_t h, const Address &a, uint16_t port) {
    uint64_t hi, lo;
    memcpy(&hi, a.octets, 8);
    memcpy(&lo, a.octets + 8, 8);
    return mix(mix(mix(h, hi), lo), uint64_t(a.family) << 16 | port);
}

// The upper layer by payload protocol identifier, or by port when it is 0.
void userMessage(Reader &r, const Via &via, const uint8_t *d, size_t n) {
    uint32_t ppid = via.ppid;
    if (ppid == 0) {
        auto port = [&](uint16_t p) { return via.sourcePort == p || via.destinationPort == p; };
        if (port(kPortM3ua)) ppid = kPpidM3ua;
        else if (port(kPortSua)) ppid = kPpidSua;
        else if (port(kPortIuh)) ppid = kPpidRua;
    }
    switch (ppid) {
    case kPpidM3ua: m3ua(r, via, d, n); break;
    case kPpidSua: sua(r, via, d, n); break;
    case kPpidRua: rua(r, via, d, n); break;
    case kPpidHnbap: hnbap(r, via, d, n); break;
    default: skipped(r); break;
    }
}

bool sameAddress(const Address &a, const Address &b) {
    return a.family == b.family && memcmp(a.octets, b.octets, sizeof a.octets) == 0;
}

}  // namespace

const SctpKeys &SctpKeyCache::get(const Packet &p, uint16_t sourcePort, uint16_t destinationPort, uint32_t tag) {
    uint32_t s, t;
    memcpy(&s, p.source.octets + 12, 4);  // the address's last octets tell the hosts of a link apart
    memcpy(&t, p.destination.octets + 12, 4);
    uint32_t s4, t4;
    memcpy(&s4, p.source.octets, 4);
    memcpy(&t4, p.destination.octets, 4);
    const uint64_t h = (uint64_t(s ^ s4) * 0x9e3779b1u + uint64_t(t ^ t4) * 0x85ebca77u + sourcePort * 31u +
                        destinationPort) ^ tag;
    Entry &e = entries_[(h ^ h >> 17 ^ h >> 31) % kEntries];
    if (e.used && e.tag == tag && e.sourcePort == sourcePort && e.destinationPort == destinationPort &&
        sameAddress(e.source, p.source) && sameAddress(e.destination, p.destination))
        return e.keys;
    const bool sourceLower = compareEndpoint(p.source, sourcePort, p.destination, destinationPort) <= 0;
    e.used = true;
    e.source = p.source;
    e.destination = p.destination;
    e.sourcePort = sourcePort;
    e.destinationPort = destinationPort;
    e.tag = tag;
    e.keys.side = sourceLower ? 0 : 1;
    e.keys.association = sourceLower
                             ? endpointKey(endpointKey(1, p.source, sourcePort), p.destination, destinationPort)
                             : endpointKey(endpointKey(1, p.destination, destinationPort), p.source, sourcePort);
    e.keys.direction = mix(endpointKey(endpointKey(2, p.source, sourcePort), p.destination, destinationPort), tag);
    return e.keys;
}

// The window is a ring: TSN t is bit t % kWindow. Moving the top up
// clears the bits of the TSNs passed over (they left the window at the
// bottom), so an in-order TSN costs a bit or two, not a shift of the whole
// window.
bool TsnWindow::seen(uint32_t tsn) {
    auto bit = [](uint32_t t) { return uint64_t(1) << (t % 64); };
    auto word = [this](uint32_t t) -> uint64_t & { return bits[t % kWindow / 64]; };
    if (!started) {
        started = true;
        top = tsn;
        word(tsn) |= bit(tsn);
        return false;
    }
    int32_t ahead = int32_t(tsn - top);
    if (ahead > 0) {
        if (uint32_t(ahead) >= kWindow) {
            memset(bits, 0, sizeof bits);
        } else {
            for (uint32_t t = top + 1; t != tsn; ++t) word(t) &= ~bit(t);
        }
        top = tsn;
        word(tsn) |= bit(tsn);
        return false;
    }
    uint32_t back = uint32_t(-int64_t(ahead));
    if (back >= kWindow) return false;  // older than the window: taken as new
    uint64_t &w = word(tsn);
    if (w & bit(tsn)) return true;
    w |= bit(tsn);
    return false;
}

void sctp(Reader &r, const Packet &p, const uint8_t *d, size_t n) {
    if (n < 12) {
        if (!p.cut) damage(r, p, "SCTP", "common header past the packet (%zu octets)", n);
        return;
    }
    Via via;
    via.packet = &p;
    via.sourcePort = be16(d);
    via.destinationPort = be16(d + 2);
    via.layer = "SCTP";
    const SctpKeys &keys = r.sctpKeys.get(p, via.sourcePort, via.destinationPort, be32(d + 4));
    via.side = keys.side;
    via.association = keys.association;
    const uint64_t direction = keys.direction;

    size_t at = 12;
    while (n - at >= 4) {
        const uint8_t *c = d + at;
        uint8_t type = c[0], flags = c[1];
        size_t length = be16(c + 2);
        if (length < 4) {
            damage(r, p, "SCTP", "chunk length %zu below 4", length);
            return;
        }
        if (length > n - at) {
            if (!p.cut) damage(r, p, "SCTP", "chunk length %zu past the packet (%zu octets left)", length, n - at);
            return;
        }
        at += std::min(n - at, (length + 3) & ~size_t(3));
        if (type != kData && type != kIData) continue;
        size_t header = type == kData ? 16 : 20;
        if (length < header) {
            damage(r, p, "SCTP", "%s chunk length %zu below %zu", type == kData ? "DATA" : "I-DATA", length, header);
            continue;
        }
        SctpReassembly::Fragment f;
        f.direction = direction;
        f.tsn = be32(c + 4);
        f.stream = be16(c + 8);
        f.flags = flags & (kUnordered | kBegin | kEnd);
        f.idata = type == kIData;
        if (f.idata) {
            f.mid = be32(c + 12);
            if (flags & kBegin) f.ppid = be32(c + 16);
            else f.fsn = be32(c + 16);
        } else {
            f.ppid = be32(c + 12);
        }
        const uint8_t *payload = c + header;
        size_t payloadLength = length - header;
        if (payloadLength == 0) continue;  // no user data: nothing to decode
        if (r.tsnWindows.insert(direction, p.frame).seen(f.tsn)) {
            duplicate(r);
            continue;
        }
        via.stream = f.stream;
        if ((flags & (kBegin | kEnd)) == (kBegin | kEnd)) {
            via.ppid = f.ppid;
            userMessage(r, via, payload, payloadLength);
            continue;
        }
        f.frame = p.frame;
        f.seconds = p.seconds;
        uint32_t ppid = 0;
        if (r.sctpFragments.add(r, p, f, payload, payloadLength, &ppid)) {
            via.ppid = ppid;
            const std::vector<uint8_t> &m = r.sctpFragments.message();
            userMessage(r, via, m.data(), m.size());
        }
    }
}

bool SctpReassembly::sameMessage(const Fragment &a, const Fragment &b) const {
    if (a.direction != b.direction || a.stream != b.stream || a.idata != b.idata) return false;
    if (!a.idata) return true;
    return (a.flags & kUnordered) == (b.flags & kUnordered) && a.mid == b.mid;
}

const SctpReassembly::Fragment *SctpReassembly::neighbour(const Fragment &f, bool before) const {
    for (size_t i = first_; i < frags_.size(); ++i) {
        const Fragment &g = frags_[i];
        if (!g.live || !sameMessage(f, g)) continue;
        if (f.idata ? g.fsn == (before ? f.fsn - 1 : f.fsn + 1) : g.tsn == (before ? f.tsn - 1 : f.tsn + 1))
            return &g;
    }
    return nullptr;
}

void SctpReassembly::dropMessageOf(Reader &r, size_t index, const char *why) {
    Fragment f = frags_[index];
    Packet at;
    at.frame = f.frame;
    at.seconds = f.seconds;
    damage(r, at, "SCTP", "fragmented user message on stream %u (%s %u) %s, dropped", unsigned(f.stream),
           f.idata ? "MID" : "TSN", unsigned(f.idata ? f.mid : f.tsn), why);
    for (size_t i = index; i < frags_.size(); ++i)
        if (frags_[i].live && sameMessage(f, frags_[i])) frags_[i].live = false, --live_;
    compact();
}

void SctpReassembly::compact(bool force) {
    while (first_ < frags_.size() && !frags_[first_].live) ++first_;
    if (live_ == 0) {
        frags_.clear();
        pool_.clear();
        first_ = 0;
        return;
    }
    if (!force && live_ * 2 > frags_.size() && pool_.size() < kMaxOctets / 2) return;
    // Move the live fragments and their octets to the front.
    size_t to = 0, octets = 0;
    for (size_t i = first_; i < frags_.size(); ++i) {
        Fragment g = frags_[i];
        if (!g.live) continue;
        memmove(pool_.data() + octets, pool_.data() + g.offset, g.length);
        g.offset = octets;
        octets += g.length;
        frags_[to++] = g;
    }
    frags_.resize(to);
    pool_.resize(octets);
    first_ = 0;
}

bool SctpReassembly::add(Reader &r, const Packet &p, const Fragment &in, const uint8_t *d, size_t n,
                         uint32_t *ppid) {
    // Age and room first: the oldest waiting message goes.
    while (live_ && p.seconds - frags_[first_].seconds > kTimeoutSeconds)
        dropMessageOf(r, first_, "not complete after 60 seconds");
    if (n > kMaxOctets) {
        damage(r, p, "SCTP", "fragment of %zu octets over the reassembly limit", n);
        return false;
    }
    if (frags_.size() >= kMaxFragments || pool_.size() + n > kMaxOctets) compact(true);
    while (live_ && (live_ >= kMaxFragments || pool_.size() + n > kMaxOctets)) {
        dropMessageOf(r, first_, "not complete within the reassembly limit");
        compact(true);
    }

    Fragment f = in;
    f.offset = pool_.size();
    f.length = n;
    f.live = true;
    pool_.insert(pool_.end(), d, d + n);
    frags_.push_back(f);
    ++live_;

    // Walk back to the first fragment and on to the last.
    parts_.clear();
    const Fragment *cur = &frags_.back();
    size_t guard = kMaxParts;
    while (!(cur->flags & kBegin)) {
        cur = neighbour(*cur, true);
        if (!cur || (cur->flags & kEnd) || --guard == 0) return false;  // a gap, or another message's end
        parts_.push_back(size_t(cur - frags_.data()));
    }
    std::reverse(parts_.begin(), parts_.end());
    parts_.push_back(frags_.size() - 1);
    cur = &frags_.back();
    guard = kMaxParts - parts_.size();
    while (!(cur->flags & kEnd)) {
        cur = neighbour(*cur, false);
        if (!cur || (cur->flags & kBegin) || --guard == 0) return false;
        parts_.push_back(size_t(cur - frags_.data()));
    }
    message_.clear();
    for (size_t i : parts_) {
        Fragment &g = frags_[i];
        message_.insert(message_.end(), pool_.data() + g.offset, pool_.data() + g.offset + g.length);
        g.live = false;
        --live_;
    }
    *ppid = frags_[parts_.front()].ppid;
    compact();
    return true;
}

void SctpReassembly::flush(Reader &r) {
    while (live_) dropMessageOf(r, first_, "not complete at the end of the capture");
}

}  // namespace capture
