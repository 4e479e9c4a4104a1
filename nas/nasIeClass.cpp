// getIeIdentifier and checkMessageIntegrity over the catalogue tables: an
// identifier is full-octet when its row says so, the common rows first.
#include "nasIeClass.h"

#include "nas.h"

namespace nas {

const OptionalIe *findIe(uint8_t value, const Protocol *pr) {
    if (const OptionalIe *ie = commonIes.find(value)) return ie;
    return pr && pr->optional ? pr->optional->find(value) : nullptr;
}

bool classifyIe(uint8_t octet, const Protocol *pr, uint8_t *value) {
    const OptionalIe *ie = findIe(octet, pr);
    bool full = ie && ie->full;
    *value = full ? octet : uint8_t(octet & 0xF0);
    return full;
}

int minimumLength(uint8_t value, const Protocol *pr) {
    const OptionalIe *ie = findIe(value, pr);
    return ie ? ie->min : 0;
}

}  // namespace nas

extern "C" int getIeIdentifier(unsigned char *octet, uint8_t discriminator, uint8_t *value) {
    return nas::classifyIe(*octet, nas::protocolOf(discriminator), value) ? 1 : 0;
}

extern "C" int checkMessageIntegrity(uint8_t value, uint8_t discriminator, int32_t remaining) {
    return nas::minimumLength(value, nas::protocolOf(discriminator)) <= remaining ? 1 : 0;
}
