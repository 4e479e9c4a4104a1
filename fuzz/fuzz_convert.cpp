// nasConvert over arbitrary text: the first octet is the direction, the
// rest the hex text (any characters, no terminator).
#include <cstdint>
#include <cstring>

#include "fuzzSink.h"
#include "nas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    char *text = new char[size - 1];
    memcpy(text, data + 1, size - 1);
    fuzzsink::begin(size);
    nasConvert(text, int32_t(size - 1), data[0]);
    fuzzsink::end();
    delete[] text;
    return 0;
}
