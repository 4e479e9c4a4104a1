// Readable listing of a compiled schema (asn1-compile --dump, and the tests,
// which dump both the compiler's result and the linked RANAP tables).
#pragma once

#include <string>

#include "schema.h"

namespace asn1c {

// Every named type with its definition (anonymous inner types inline), the
// object sets with their objects, and the PDU table.
std::string dump(const asn1::Schema &s);

// One type's definition as dump() writes it after "Name ::= ".
std::string typeText(const asn1::Schema &s, uint32_t type);

}  // namespace asn1c
