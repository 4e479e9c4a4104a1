// The three BIT STRING display-text formatters over an arbitrary text (made
// zero-terminated); the first octet picks the formatter (its value modulo
// 3) and, with bit 7, prints through a decoding environment's sink instead
// of standard output.
#include <cstdint>
#include <cstring>

#include "runtime/env.h"
#include "fuzzSink.h"
#include "ranapdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    char *text = new char[size];
    memcpy(text, data + 1, size - 1);
    text[size - 1] = 0;
    fuzzsink::begin(size);
    static Asn1Env env;
    env.sink.f = fuzzsink::sink();
    Asn1Env *world = data[0] & 0x80 ? &env : nullptr;
    switch ((data[0] & 0x7f) % 3) {
    case 0: PrintBitAsHex(world, text); break;
    case 1: PrintBitAsDecimal(world, text); break;
    case 2: PrintTransportLayerAddress(world, text); break;
    }
    fuzzsink::end();
    delete[] text;
    return 0;
}
