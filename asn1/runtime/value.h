// Decoded value tree. Every node lives in the environment's arena and is
// released with the whole tree. A node names its schema type; what it holds
// depends on the type's kind:
//   INTEGER, ENUMERATED (PER index), BOOLEAN   i
//   OCTET STRING, character strings            os  (laid out like NAS_PDU)
//   BIT STRING                                 bits
//   SEQUENCE                                   kids[n] per component, null when absent
//   SEQUENCE OF                                kids[n] elements
//   CHOICE                                     n = selector (1-based; 0 = unknown
//                                              extension alternative), kids[0] its value
//   open type                                  open
//   OBJECT IDENTIFIER                          oid (n arcs)
#pragma once

#include <cstdint>

#include "schema.h"

namespace asn1 {

struct Value;

struct Octets {
    uint32_t length;
    uint8_t *value;
};

struct Bits {
    uint32_t length;  // in bits
    uint8_t *value;   // left-justified
};

struct OpenValue {
    int32_t pdu;              // PDU number of the carried type; 0 when unknown
    uint32_t length;          // encoded octets
    const uint8_t *encoded;
    Value *decoded;           // null when not decoded
};

struct Value {
    const Type *type;
    uint32_t n;
    union {
        int64_t i;
        Octets os;
        Bits bits;
        Value **kids;
        OpenValue open;
        uint64_t *oid;
    };
};

}  // namespace asn1
