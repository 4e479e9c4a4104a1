// Placeholder driver: replaced by the real decode driver.
#include "nasCodec.h"

#include <cstdio>

#include "nas.h"
#include "nasPrint.h"

namespace nas {
int decode(const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode) {
    printf_("Decoded NAS PDU\t%s\n\n", direction == 1 ? "UE -> NW" : "NW -> UE");
    return 0;
}
}  // namespace nas

extern "C" int nasDecode(NAS_PDU *pdu, uint32_t direction, uint32_t mode) {
    setvbuf(stdout, nullptr, _IOLBF, 1024);
    return nas::decode(pdu->value, pdu->length, direction, mode);
}
