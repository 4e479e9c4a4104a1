// Identifier classes and minimum lengths of optional elements (TS 24.007
// 11.2.1.1: type 1 half-octet identifiers, types 2-4 full-octet ones),
// read from the catalogue's optional-element tables.
#pragma once

#include <cstdint>

#include "nasCatalogue.h"

namespace nas {

// The common element, else the discriminator's element, selected by value.
const OptionalIe *findIe(uint8_t value, const Protocol *pr);
// true for a full-octet identifier (value = octet), false for a half-octet
// one (value = octet with bits 1-4 cleared).
bool classifyIe(uint8_t octet, const Protocol *pr, uint8_t *value);
// Octets that must remain, counted from the identifier octet (0 when unknown).
int minimumLength(uint8_t value, const Protocol *pr);

}  // namespace nas
