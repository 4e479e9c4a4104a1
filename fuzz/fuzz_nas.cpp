// nasDecode over arbitrary octets. The first octet picks the arguments:
// bit 0 the direction (1 mobile to network), bit 1 the mode (1 element
// list); with bit 2 set the direction is the whole first octet (any value
// but 1 means network to mobile) and the mode 2 or 3 (taken as 0); bit 3
// adds the front end's octet listing of the same NAS-PDU (print_nas).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzSink.h"
#include "nas.h"
#include "ranapVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    uint32_t direction = data[0] & 1, mode = (data[0] >> 1) & 1;
    if (data[0] & 4) direction = data[0], mode += 2;
    NAS_PDU pdu{uint32_t(size - 1), const_cast<unsigned char *>(data + 1)};
    fuzzsink::begin(size);
    int status = nasDecode(&pdu, direction, mode);
    if (status < 0 || status > 3) abort();  // the four results of nasDecode
    if (data[0] & 8) print_nas(&pdu);
    fuzzsink::end();
    return 0;
}
