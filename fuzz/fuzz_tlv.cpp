// The BER splitter and the supplementary-service component printer over
// arbitrary octets: decodeTlv/dumpTlv/freeTlv on the whole input, then the
// input as one facility component bounded by its end.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "print/nasFuncSs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static FILE *sink = fopen("/dev/null", "w");
    nas::setOut(sink);
    strcpy(nas::indentSs_c, "         ");
    Tlv *l = nas::decodeTlv(data, data + size);
    nas::dumpTlv(l);
    nas::printUssd(l);
    nas::printName(l);
    nas::printBasicServiceGroup(l);
    nas::freeTlv(l);
    nas::printSupplementaryService(nas::Ie{data, data + size});
    return 0;
}
