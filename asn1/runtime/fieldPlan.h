// Protocol fields: SEQUENCE { id INTEGER (lb..ub), criticality ENUMERATED,
// value open type chosen by id } with nothing optional and no extension
// marker (ProtocolIE-Field, ProtocolExtensionField, the initiating and
// outcome messages), the most frequent shape of a RANAP message. init finds
// them once per schema and keeps for each what the quick decoder and the
// value printer would otherwise re-derive per field.
#pragma once

#include <cstdint>

#include "env.h"

namespace asn1 {

// What a protocol field with a given id carries: the value's type and its
// PDU number; type null when the id's object is unknown or carries nothing
// decodable (the value then keeps its octets).
struct Carried {
    const Type *type;
    int32_t pdu;
};

struct FieldPlan {
    const Type *id, *crit, *value;  // the three components' types
    int64_t lower, upper;           // the id's bounds
    const ObjectSet *set;           // the value's object set, keyed on the id
    const SetIndex *index;          // its direct index (same key field)
    const Carried *carried;         // per id below index->size: what it carries
    uint16_t keyField, field;       // the set's key field, the value's type field
    uint8_t bits;                   // bits of the id and the criticality index, read as one
    uint8_t critBits;               // bits of the criticality index
    bool aligned;                   // the id is one or two aligned octets
    // Line heads of the id and the value (name and blank), each copied as
    // 32 bytes, and the whole criticality line for each enumerator (name,
    // blank and the enumerator's name), copied as 48 bytes; printable is
    // false when one does not fit (or there are more than 4 enumerators).
    bool printable;
    uint8_t idLen, valueLen;
    uint8_t critLen[4];
    char idHead[32], valueHead[32];
    char critLine[4][48];
};

// Fills env.fieldPlans and env.fieldOf for s (after its set indexes).
void buildFieldPlans(Env &env, const Schema &s);

}  // namespace asn1
