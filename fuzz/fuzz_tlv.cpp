// The BER splitter and the supplementary-service component printer over
// arbitrary octets: decodeTlv/dumpTlv/freeTlv (the exported forms, on an
// exact-size copy) on the whole input with the SS field printers that walk
// such a list, then the input as one facility component bounded by its end.
// A list not released shows up in the sanitizer's leak check.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzzSink.h"
#include "print/nasFuncSs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    unsigned char *octets = new unsigned char[size ? size : 1];
    memcpy(octets, data, size);
    fuzzsink::begin(size);
    strcpy(nas::indentSs_c, "         ");
    Tlv *l = ::decodeTlv(size ? octets : nullptr, int(size));
    ::dumpTlv(l);
    nas::printUssd(l);
    nas::printName(l);
    nas::printBasicServiceGroup(l);
    ::freeTlv(l);
    nas::printSupplementaryService(nas::Ie{octets, octets + size});
    fuzzsink::end();
    delete[] octets;
    return 0;
}
