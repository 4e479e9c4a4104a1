// The three BIT STRING display-text formatters over an arbitrary text (made
// zero-terminated); the first octet picks the formatter.
#include <cstdint>
#include <cstring>

#include "fuzzSink.h"
#include "ranapdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    char *text = new char[size];
    memcpy(text, data + 1, size - 1);
    text[size - 1] = 0;
    fuzzsink::begin(size);
    switch (data[0] % 3) {
    case 0: PrintBitAsHex(nullptr, text); break;
    case 1: PrintBitAsDecimal(nullptr, text); break;
    case 2: PrintTransportLayerAddress(nullptr, text); break;
    }
    fuzzsink::end();
    delete[] text;
    return 0;
}
