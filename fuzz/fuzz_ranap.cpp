// The RANAP front end over arbitrary octets: decoding, value printout, NAS
// hand-off, and for a failed decoding the retry with the runtime's trace.
// The first octet picks the arguments: bit 0 the direction, bit 1 the mode,
// bit 2 the debug flag (trace lines and hex dump). With bit 3 set the rest
// is a NAS message, carried to the front end in a DirectTransfer built here
// (so every NAS input reaches the hand-off).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzzSink.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    std::vector<unsigned char> msg(data + 1, data + size);
    if ((data[0] & 8) && size < 16000) msg = directTransfer(data + 1, size - 1);
    // An exact-size copy, so that a read past the message is caught.
    unsigned char *buf = new unsigned char[msg.size()];
    if (!msg.empty()) memcpy(buf, msg.data(), msg.size());
    fuzzsink::begin(1 + msg.size());
    ranap(msg.empty() ? nullptr : buf, int(msg.size()), data[0] & 1, (data[0] >> 1) & 1, (data[0] >> 2) & 1);
    fuzzsink::end();
    delete[] buf;
    return 0;
}
