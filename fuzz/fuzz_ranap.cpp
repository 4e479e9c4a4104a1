// The RANAP front end over arbitrary octets: decoding, value printout, NAS
// hand-off, and for a failed decoding the retry with the runtime's trace.
// The first octet picks the arguments: bit 0 the direction, bit 1 the mode,
// bit 2 the debug flag (trace lines and hex dump).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzzSink.h"
#include "ranapdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    // An exact-size copy, so that a read past the message is caught.
    unsigned char *msg = new unsigned char[size - 1];
    memcpy(msg, data + 1, size - 1);
    fuzzsink::begin(size);
    ranap(size > 1 ? msg : nullptr, int(size - 1), data[0] & 1, (data[0] >> 1) & 1, (data[0] >> 2) & 1);
    fuzzsink::end();
    delete[] msg;
    return 0;
}
