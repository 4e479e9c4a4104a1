// nasDecode over arbitrary octets: the first octet picks direction (bit 0)
// and mode (bit 1), the rest is the message.
#include <cstdint>
#include <cstdio>

#include "nasCodec.h"
#include "nasPrint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FILE *sink = fopen("/dev/null", "w");
    if (size < 1) return 0;
    nas::setOut(sink);
    nas::decode(data + 1, size - 1, data[0] & 1, (data[0] >> 1) & 1);
    return 0;
}
