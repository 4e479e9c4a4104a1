// The capture cases: each a small capture built with captureWriter.h and
// what the reader must find in it (records with their path, connection
// reference, direction and RANAP octets; damage reports). The unit tests
// run them in memory; capture_samples writes them out for the tshark
// comparison and as fuzz seeds.
#pragma once

#include <string>
#include <vector>

#include "captureWriter.h"
#include "ranapCapture.h"

namespace capcases {

using namespace capwrite;

struct Expect {
    uint64_t frame;
    std::string path;
    long ref;  // -1: no connection reference
    int direction;
    int source;  // enum ranap_capture_direction_source
    Bytes ranap;
};

struct Case {
    std::string name;  // also the sample's file name
    Bytes capture;
    std::vector<Expect> records;
    std::vector<std::string> damage;  // each report must contain its text, in this order
    unsigned flags = 0;
    bool oracle = true;  // tshark extracts the same RANAP octets
};

constexpr int NI = RANAP_CAPTURE_NOT_INFERRED, CO = RANAP_CAPTURE_BY_CONNECTION, PR = RANAP_CAPTURE_BY_PROCEDURE,
              EP = RANAP_CAPTURE_BY_ENDPOINT;

// One SCTP association between an RNC (a) and a core network node (b):
// frames of single DATA chunks with running TSNs.
struct Association {
    uint32_t a = v4(10, 0, 0, 1), b = v4(10, 0, 0, 2);
    uint16_t portA = 2905, portB = 2905;
    uint32_t ppid = 3;
    uint32_t tagAB = 0x1111, tagBA = 0x2222;
    uint32_t tsnAB = 1, tsnBA = 5001;
    int64_t seconds = 1700000000;
    uint32_t micro = 0;

    Frame frame(bool fromA, const Bytes &sctpPacket) {
        Frame f;
        f.data = ethernet(fromA ? ipv4(a, b, sctpPacket) : ipv4(b, a, sctpPacket));
        f.seconds = seconds;
        f.microseconds = micro;
        micro += 1000;
        return f;
    }
    Bytes packet(bool fromA, std::initializer_list<Bytes> chunks) {
        return fromA ? sctp(portA, portB, tagAB, chunks) : sctp(portB, portA, tagBA, chunks);
    }
    Bytes chunk(bool fromA, const Bytes &user, uint16_t stream = 1) {
        return dataChunk(fromA ? tsnAB++ : tsnBA++, stream, ppid, user);
    }
    Frame up(const Bytes &user) { return frame(true, packet(true, {chunk(true, user)})); }
    Frame down(const Bytes &user) { return frame(false, packet(false, {chunk(false, user)})); }
};

namespace r = capwrite::ranap;

// Iu-CS over M3UA/SCCP: one location update from CR to RLC, then paging and
// resets. The first Reset follows the association's learnt RNC side; on a
// fresh association nothing tells.
inline Case iuCsSccp() {
    Association s;
    Case c{"iucs-m3ua-sccp.pcap", {}, {}, {}};
    std::vector<Frame> f = {
        s.up(m3uaData(cr(0x000101, r::initialUe()))),
        s.down(m3uaData(cc(0x000101, 0x000202))),
        s.down(m3uaData(dt1(0x000101, r::authRequest()))),
        s.up(m3uaData(dt1(0x000202, r::authResponse()))),
        s.down(m3uaData(dt1(0x000101, r::securityModeCommand()))),
        s.up(m3uaData(dt1(0x000202, r::securityModeComplete()))),
        s.down(m3uaData(dt1(0x000101, r::commonId()))),
        s.down(m3uaData(dt1(0x000101, r::luAccept()))),
        s.up(m3uaData(dt1(0x000202, r::tmsiComplete()))),
        s.down(m3uaData(dt1(0x000101, r::iuReleaseCommand()))),
        s.up(m3uaData(dt1(0x000202, r::iuReleaseComplete()))),
        s.down(m3uaData(rlsd(0x000101, 0x000202))),
        s.up(m3uaData(rlc(0x000202, 0x000101))),
        s.down(m3uaData(udt(r::paging()))),
        s.up(m3uaData(udt(r::reset()))),
        s.up(m3uaAspUp()),
    };
    Association fresh;
    fresh.a = v4(10, 0, 0, 3);
    fresh.tagAB = 0x3333;
    f.push_back(fresh.up(m3uaData(udt(r::reset()))));
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {1, "SCTP/M3UA/SCCP CR", 0x000101, 1, PR, r::initialUe()},
        {3, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::authRequest()},
        {4, "SCTP/M3UA/SCCP DT1", 0x000202, 1, CO, r::authResponse()},
        {5, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::securityModeCommand()},
        {6, "SCTP/M3UA/SCCP DT1", 0x000202, 1, CO, r::securityModeComplete()},
        {7, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::commonId()},
        {8, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::luAccept()},
        {9, "SCTP/M3UA/SCCP DT1", 0x000202, 1, CO, r::tmsiComplete()},
        {10, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::iuReleaseCommand()},
        {11, "SCTP/M3UA/SCCP DT1", 0x000202, 1, CO, r::iuReleaseComplete()},
        {14, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()},
        {15, "SCTP/M3UA/SCCP UDT", -1, 1, EP, r::reset()},
        {17, "SCTP/M3UA/SCCP UDT", -1, 0, NI, r::reset()},
    };
    return c;
}

// A connection whose start is not in the capture: the Security Mode Command
// (CN to RNC by procedure) teaches the connection, the DirectTransfers after
// it follow the connection. A Relocation Request in a CR from the CN makes
// the CR's receiver the RNC.
inline Case iuCsMidway() {
    Association s;
    Case c{"iucs-connection-midway.pcap", {}, {}, {}};
    std::vector<Frame> f = {
        s.up(m3uaData(dt1(0x000202, r::authResponse()))),
        s.down(m3uaData(dt1(0x000101, r::securityModeCommand()))),
        s.down(m3uaData(dt1(0x000101, r::luAccept()))),
        s.up(m3uaData(dt1(0x000202, r::securityModeComplete()))),
        s.up(m3uaData(dt1(0x000202, r::tmsiComplete()))),
        s.down(m3uaData(cr(0x000303, r::relocationRequest()))),
        s.up(m3uaData(cc(0x000303, 0x000404))),
        s.up(m3uaData(dt1(0x000303, r::tmsiComplete()))),
        s.down(m3uaData(dt1(0x000404, r::luAccept()))),
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {1, "SCTP/M3UA/SCCP DT1", 0x000202, 0, NI, r::authResponse()},
        {2, "SCTP/M3UA/SCCP DT1", 0x000101, 0, PR, r::securityModeCommand()},
        {3, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::luAccept()},
        {4, "SCTP/M3UA/SCCP DT1", 0x000202, 1, PR, r::securityModeComplete()},
        {5, "SCTP/M3UA/SCCP DT1", 0x000202, 1, CO, r::tmsiComplete()},
        {6, "SCTP/M3UA/SCCP CR", 0x000303, 0, PR, r::relocationRequest()},
        {8, "SCTP/M3UA/SCCP DT1", 0x000303, 1, CO, r::tmsiComplete()},
        {9, "SCTP/M3UA/SCCP DT1", 0x000404, 0, CO, r::luAccept()},
    };
    return c;
}

// Bundling: one packet with a SACK and three DATA chunks on two streams;
// SCCP of another subsystem (BSSAP, 254) passed over, and the DT1 of its
// connection too.
inline Case bundled() {
    Association s;
    Case c{"iucs-bundled.pcap", {}, {}, {}};
    std::vector<Frame> f = {
        s.frame(false, s.packet(false, {sackChunk(7), s.chunk(false, m3uaData(udt(r::paging()))),
                                        s.chunk(false, m3uaData(udt(r::commonId(), 254, 254)), 2),
                                        s.chunk(false, m3uaData(dt1(0x000101, r::authRequest())), 3)})),
        s.up(m3uaData(cr(0x000909, hex("0001020304"), 254))),
        s.down(m3uaData(dt1(0x000909, hex("0001020304")))),
        s.up(m3uaData(udt(r::reset()))),
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {1, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()},
        {1, "SCTP/M3UA/SCCP DT1", 0x000101, 0, EP, r::authRequest()},
        {4, "SCTP/M3UA/SCCP UDT", -1, 1, EP, r::reset()},
    };
    c.oracle = false;  // tshark, told to take SCCP payloads as RANAP, takes BSSAP's too
    return c;
}

// Segmented SCCP: XUDT in three segments, DT1 with the M bit over two.
inline Case sccpSegments() {
    Association s;
    Case c{"iucs-sccp-segments.pcap", {}, {}, {}};
    Bytes big = r::rabAssignment();
    Bytes a(big.begin(), big.begin() + 30), b(big.begin() + 30, big.begin() + 60), d(big.begin() + 60, big.end());
    std::vector<Frame> f = {
        s.down(m3uaData(xudt(a, 1, 2))),
        s.down(m3uaData(xudt(b, 0, 1))),
        s.down(m3uaData(xudt(d, 0, 0))),
        s.down(m3uaData(dt1(0x000101, Bytes(big.begin(), big.begin() + 40), true))),
        s.down(m3uaData(dt1(0x000101, Bytes(big.begin() + 40, big.end())))),
        s.down(m3uaData(xudt(r::paging()))),
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {3, "SCTP/M3UA/SCCP XUDT", -1, 0, PR, big},
        {5, "SCTP/M3UA/SCCP DT1", 0x000101, 0, PR, big},
        {6, "SCTP/M3UA/SCCP XUDT", -1, 0, PR, r::paging()},
    };
    return c;
}

// SCTP: a user message in three DATA fragments (the middle one late, after
// a retransmission of the first), I-DATA fragments of two messages
// interleaved on two streams, and a DATA chunk retransmitted whole.
inline Case sctpFragments() {
    Association s;
    Case c{"iups-sctp-fragments.pcap", {}, {}, {}};
    Bytes big = m3uaData(dt1(0x000101, r::rabAssignment()));
    Bytes p1(big.begin(), big.begin() + 40), p2(big.begin() + 40, big.begin() + 80), p3(big.begin() + 80, big.end());
    auto frag = [&](uint32_t tsn, const Bytes &d, uint8_t flags) {
        return s.frame(false, s.packet(false, {dataChunk(tsn, 1, 3, d, flags)}));
    };
    Bytes m1 = m3uaData(dt1(0x000101, r::securityModeCommand())), m2 = m3uaData(udt(r::paging()));
    Bytes m1a(m1.begin(), m1.begin() + 30), m1b(m1.begin() + 30, m1.end());
    Bytes m2a(m2.begin(), m2.begin() + 20), m2b(m2.begin() + 20, m2.end());
    auto idata = [&](uint32_t tsn, uint16_t stream, uint32_t mid, uint32_t ppidOrFsn, const Bytes &d, uint8_t flags) {
        return s.frame(false, s.packet(false, {idataChunk(tsn, stream, mid, ppidOrFsn, d, flags)}));
    };
    Frame again = s.up(m3uaData(dt1(0x000202, r::authResponse())));
    std::vector<Frame> f = {
        frag(100, p1, kB),
        frag(100, p1, kB),  // retransmitted
        frag(102, p3, kE),
        frag(101, p2, 0),
        idata(103, 1, 7, 3, m1a, kB),
        idata(104, 2, 9, 3, m2a, kB),
        idata(105, 2, 9, 1, m2b, kE),
        idata(106, 1, 7, 1, m1b, kE),
        again,
        again,  // retransmitted whole
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {4, "SCTP/M3UA/SCCP DT1", 0x000101, 0, PR, r::rabAssignment()},
        {7, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()},
        {8, "SCTP/M3UA/SCCP DT1", 0x000101, 0, CO, r::securityModeCommand()},
        {9, "SCTP/M3UA/SCCP DT1", 0x000202, 1, EP, r::authResponse()},
    };
    return c;
}

// SCTP retransmissions at the edges of the 4096-TSN window, which moves up
// in steps of one, of a hundred (over TSNs a window below, whose marks must
// not count) and of more than the window: a TSN 4095 below the highest is
// still known, 4096 below is taken as new; TSNs passed over are new; TSNs
// wrap at 2^32. The frames between carry no RANAP (M3UA ASP Up), only TSNs.
inline Case sctpTsnWindow() {
    Association s;
    Case c{"iups-sctp-tsn-window.pcap", {}, {}, {}};
    const Bytes paging = m3uaData(udt(r::paging()));
    const Bytes aspUp = {1, 0, 3, 1, 0, 0, 0, 8};
    auto at = [&](uint32_t tsn, const Bytes &d) { return s.frame(false, s.packet(false, {dataChunk(tsn, 1, 3, d)})); };
    std::vector<Frame> f = {
        at(10, paging),                // 1
        at(10, paging),                // 2: seen
        at(11, aspUp),                 // 3
        at(80, aspUp),                 // 4: 12..79 passed over
        at(40, paging),                // 5: new
        at(40, paging),                // 6: seen
        at(4106, aspUp),               // 7: 10 is 4096 below
        at(10, paging),                // 8: out of the window, new
        at(11, paging),                // 9: 4095 below, seen
        at(4206, aspUp),               // 10: over 4107..4205, where 40 and 80 were marked
        at(4176, paging),              // 11: new (80's mark is gone)
        at(4176, paging),              // 12: seen
        at(20000, aspUp),              // 13: more than the window
        at(20000 - 4095, paging),      // 14: new
        at(20000 - 4095, paging),      // 15: seen
        at(20000 + 0x7fffffff, aspUp), // 16: as far ahead as a TSN goes
        at(0xfffffffe, aspUp),         // 17
        at(1, aspUp),                  // 18: past 2^32, 3 ahead
        at(0xffffffff, paging),        // 19: passed over, new
        at(0xfffffffe, paging),        // 20: seen
    };
    c.capture = pcapFile(kEthernet, f);
    c.oracle = false;  // tshark keeps every TSN seen, not a window: it takes frame 8 as a retransmission
    for (uint64_t n : {1, 5, 8, 11, 14, 19}) c.records.push_back({n, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()});
    return c;
}

// SUA: a connection from CORE to RELCO, connectionless paging and reset.
inline Case iuPsSua() {
    Association s;
    s.ppid = 4;
    s.portA = s.portB = 14001;
    Case c{"iups-sua.pcap", {}, {}, {}};
    std::vector<Frame> f = {
        s.up(core(0x1001, r::initialUe())),
        s.down(coak(0x1001, 0x2002)),
        s.down(codt(0x1001, r::authRequest())),
        s.up(codt(0x2002, r::authResponse())),
        s.down(relre(0x1001, 0x2002, r::iuReleaseCommand())),
        s.up(relco(0x2002, 0x1001)),
        s.down(cldt(r::paging())),
        s.up(cldt(r::reset())),
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {1, "SCTP/SUA CORE", 0x1001, 1, PR, r::initialUe()},
        {3, "SCTP/SUA CODT", 0x1001, 0, CO, r::authRequest()},
        {4, "SCTP/SUA CODT", 0x2002, 1, CO, r::authResponse()},
        {5, "SCTP/SUA RELRE", 0x1001, 0, CO, r::iuReleaseCommand()},
        {7, "SCTP/SUA CLDT", -1, 0, PR, r::paging()},
        {8, "SCTP/SUA CLDT", -1, 1, EP, r::reset()},
    };
    return c;
}

// SUA segments: CODT data over two messages (more-data bit of the sequence
// number), a CLDT in two segments (segmentation parameter); and a connection
// of another subsystem (254), whose data is passed over.
inline Case iuPsSuaSegments() {
    Association s;
    s.ppid = 4;
    s.portA = s.portB = 14001;
    Case c{"iups-sua-segments.pcap", {}, {}, {}};
    Bytes big = r::rabAssignment();
    std::vector<Frame> f = {
        s.down(codt(0x1001, Bytes(big.begin(), big.begin() + 50), true)),
        s.down(codt(0x1001, Bytes(big.begin() + 50, big.end()))),
        s.down(cldt(Bytes(big.begin(), big.begin() + 20), 1, 1)),
        s.down(cldt(Bytes(big.begin() + 20, big.end()), 0, 0)),
        s.down(core(0x1003, r::initialUe(), 254)),
        s.up(codt(0x1003, r::authRequest())),
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {2, "SCTP/SUA CODT", 0x1001, 0, PR, big},
        {4, "SCTP/SUA CLDT", -1, 0, PR, big},
    };
    c.oracle = false;  // tshark leaves SUA segments unassembled, takes the CODT as RANAP
    return c;
}

// Iuh: RUA Connect / DirectTransfer / Disconnect, ConnectionlessTransfer
// (Paging), an RUA ErrorIndication and HNBAP passed over. The home NodeB
// (a) uses an ephemeral port, the gateway 29169.
inline Case iuhRua() {
    Association s;
    s.ppid = 19;
    s.portA = 40000;
    s.portB = 29169;
    Case c{"iuh-rua.pcapng", {}, {}, {}};
    s.ppid = 20;  // HNBAP on the same association
    Frame deRegister = s.up(hnbapDeRegister());
    s.ppid = 19;
    std::vector<Frame> f = {
        deRegister,
        s.up(ruaConnect(0x00abcd, r::initialUe())),
        s.down(ruaDirectTransfer(0x00abcd, r::authRequest())),
        s.up(ruaDirectTransfer(0x00abcd, r::authResponse())),
        s.down(ruaDirectTransfer(0x00abcd, r::iuReleaseCommand())),
        s.up(ruaDisconnect(0x00abcd, r::iuReleaseComplete())),
        s.down(ruaConnectionless(r::paging())),
        s.up(ruaErrorIndication()),
        s.down(ruaDirectTransfer(0x00beef, r::luAccept(), true)),
    };
    c.capture = pcapngFile(kEthernet, f);
    c.records = {
        {2, "SCTP/RUA Connect", 0x00abcd, 1, PR, r::initialUe()},
        {3, "SCTP/RUA DirectTransfer", 0x00abcd, 0, CO, r::authRequest()},
        {4, "SCTP/RUA DirectTransfer", 0x00abcd, 1, CO, r::authResponse()},
        {5, "SCTP/RUA DirectTransfer", 0x00abcd, 0, CO, r::iuReleaseCommand()},
        {6, "SCTP/RUA Disconnect", 0x00abcd, 1, CO, r::iuReleaseComplete()},
        {7, "SCTP/RUA ConnectionlessTransfer", -1, 0, PR, r::paging()},
        {9, "SCTP/RUA DirectTransfer", 0x00beef, 0, EP, r::luAccept()},
    };
    return c;
}

// The same Iuh capture with the transport records asked for: HNBAP and the
// RUA ErrorIndication come out too, without RANAP.
inline Case iuhTransport() {
    Case c = iuhRua();
    c.name = "iuh-rua-transport.pcapng";
    c.flags = RANAP_CAPTURE_TRANSPORT_RECORDS;
    c.records.insert(c.records.begin(), {1, "SCTP/HNBAP HNBDe-Register", -1, 1, EP, {}});
    c.records.insert(c.records.begin() + 7, {8, "SCTP/RUA ErrorIndication", -1, 1, EP, {}});
    return c;
}

// Payload protocol identifier 0: the well-known ports choose M3UA, SUA, RUA.
inline Case ppidZero() {
    Case c{"ppid-zero-ports.pcap", {}, {}, {}};
    Association m, su, ru;
    m.ppid = su.ppid = ru.ppid = 0;
    su.portA = su.portB = 14001;
    su.b = v4(10, 0, 0, 4);
    ru.portA = 40000;
    ru.portB = 29169;
    ru.b = v4(10, 0, 0, 5);
    std::vector<Frame> f = {
        m.down(m3uaData(udt(r::paging()))),
        su.down(cldt(r::paging())),
        ru.down(ruaConnectionless(r::paging())),
    };
    c.capture = pcapFile(kEthernet, f);
    c.records = {
        {1, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()},
        {2, "SCTP/SUA CLDT", -1, 0, PR, r::paging()},
        {3, "SCTP/RUA ConnectionlessTransfer", -1, 0, PR, r::paging()},
    };
    return c;
}

// An IPv4 datagram in three fragments, the last first.
inline Case ipv4Fragmented() {
    Association s;
    Case c{"ipv4-fragments.pcap", {}, {}, {}};
    Bytes packet = s.packet(false, {s.chunk(false, m3uaData(udt(r::rabAssignment())))});
    std::vector<Bytes> parts = ipv4Fragments(s.b, s.a, packet, 0x4242, 64);
    std::vector<Frame> f;
    for (size_t i : {size_t(2), size_t(0), size_t(1)}) {
        Frame fr;
        fr.data = ethernet(parts.at(i));
        f.push_back(fr);
    }
    c.capture = pcapFile(kEthernet, f);
    c.records = {{3, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::rabAssignment()}};
    return c;
}

// Link layers: the same UDT Paging in a frame of each kind.
struct LinkCase {
    std::string name;
    int linkType;
    bool ipv6;
    Bytes (*wrap)(const Bytes &ip, bool v6);
    bool pcapng;
};

inline Bytes ethernetQinQ(const Bytes &ip, bool v6) { return ethernet(ip, v6, {0x88a8, 0x8100}); }
inline Bytes ethernetPlain(const Bytes &ip, bool v6) { return ethernet(ip, v6); }
inline Bytes rawIp(const Bytes &ip, bool) { return ip; }

inline std::vector<LinkCase> linkCases() {
    return {
        {"link-ethernet-qinq.pcap", kEthernet, false, ethernetQinQ, false},
        {"link-sll.pcap", kSll, false, sll, false},
        {"link-sll2.pcapng", kSll2, false, sll2, true},
        {"link-raw.pcap", kRaw, false, rawIp, false},
        {"link-null.pcap", kNull, false, null, false},
        {"link-ipv6.pcapng", kEthernet, true, ethernetPlain, true},
    };
}

inline Case linkCase(const LinkCase &l) {
    Association s;
    Bytes packet = s.packet(false, {s.chunk(false, m3uaData(udt(r::paging())))});
    Bytes ip = l.ipv6 ? ipv6(v6addr(2), v6addr(1), packet) : ipv4(s.b, s.a, packet);
    std::vector<Frame> f(1);
    f[0].data = l.wrap(ip, l.ipv6);
    Case c{l.name, l.pcapng ? pcapngFile(l.linkType, f) : pcapFile(l.linkType, f), {}, {}};
    c.records = {{1, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()}};
    return c;
}

// The Iu-CS capture gzip-compressed.
inline Case gzipped() {
    Case c = iuCsSccp();
    c.name = "iucs-m3ua-sccp.pcap.gz";
    c.capture = gzip(c.capture);
    return c;
}

// Damaged captures: each damage reported with its frame and layer, the
// rest still read.
inline Case damaged() {
    Association s;
    Case c{"damaged.pcap", {}, {}, {}};
    Frame cut = s.down(m3uaData(udt(r::paging())));
    cut.wireLength = uint32_t(cut.data.size());
    cut.data.resize(cut.data.size() - 40);
    Bytes badChunk = s.packet(false, {s.chunk(false, m3uaData(udt(r::paging())))});
    badChunk[12 + 2] = 0x03, badChunk[12 + 3] = 0x84;  // chunk length 900
    Bytes badM3ua = m3uaData(udt(r::paging()));
    badM3ua[7] = 0xf0;  // message length past the message
    Bytes badSccp = m3uaData(udt(r::paging()));
    badSccp[32 + 4] = 0xf0;  // UDT's data pointer (after the M3UA header and routing label) past the message
    Bytes badRua = ruaDirectTransfer(0x000001, r::authRequest());
    badRua.resize(badRua.size() - 10);
    badRua[3] = uint8_t(badRua.size() - 4);  // open type length within, contents cut
    Association iuh;
    iuh.ppid = 19;
    iuh.portA = 40000;
    iuh.portB = 29169;
    iuh.b = v4(10, 0, 0, 9);
    std::vector<Frame> f = {
        cut,
        s.frame(false, badChunk),
        s.down(badM3ua),
        s.down(badSccp),
        iuh.down(badRua),
        s.down(m3uaData(udt(r::paging()))),
        s.frame(false, s.packet(false, {dataChunk(s.tsnBA++, 1, 3, Bytes(20, 0x01), kB)})),
    };
    Bytes file = pcapFile(kEthernet, f);
    Bytes last = pcapFile(kEthernet, {s.down(m3uaData(udt(r::paging())))});
    file.insert(file.end(), last.begin() + 24, last.end() - 30);  // a record cut by the end of the file
    c.capture = file;
    c.records = {{6, "SCTP/M3UA/SCCP UDT", -1, 0, PR, r::paging()}};
    c.damage = {"frame 1: pcap: packet cut to", "frame 2: SCTP: chunk length 900 past the packet",
                "frame 3: M3UA: message length", "frame 4: SCCP: UDT:", "frame 5: RUA: message does not decode",
                "frame 8: pcap: truncated", "frame 7: SCTP: fragmented user message on stream 1"};
    c.oracle = false;  // tshark decodes what it can of the damaged frames
    return c;
}

inline std::vector<Case> all() {
    std::vector<Case> v = {iuCsSccp(), iuCsMidway(), bundled(), sccpSegments(), sctpFragments(), sctpTsnWindow(), iuPsSua(),
                           iuPsSuaSegments(), iuhRua(), iuhTransport(), ppidZero(), ipv4Fragmented(), gzipped(), damaged()};
    for (const LinkCase &l : linkCases()) v.push_back(linkCase(l));
    return v;
}

}  // namespace capcases
