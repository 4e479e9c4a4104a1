// Decoding environment of the runtime and its operations: initialise with a
// compiled schema, set the flags, decode a PDU into a value tree, print it,
// release it, dump octets in hex. One environment decodes one message at a
// time; it is not re-entrant.
#pragma once

#include <cstdint>

#include "arena.h"
#include "errors.h"
#include "schema.h"
#include "sink.h"
#include "value.h"

namespace asn1 {

// Decoding flags.
enum : unsigned {
    kTrace = 0x0002,              // trace lines and the error line
    kPrintErrors = 0x0010,        // the error line alone
    kNoTrapping = 0x0200,         // accepted for compatibility; nothing is trapped
    kNoConstraints = 0x0800,      // no constraint check of the decoded value
    kAutoDecode = 0x2000,         // open types decoded through the object sets
};

// Input descriptor: octet count and octets.
struct Buffer {
    int32_t length;
    const uint8_t *value;
};

}  // namespace asn1

namespace asn1 {
// Direct index of an information object set by its UNIQUE key field (IE id,
// procedure code): object index + 1 per key value below `size`, 0 = none.
struct SetIndex {
    uint16_t keyField = kNone16;
    uint32_t size = 0;
    uint32_t *objectOf = nullptr;
};

// Where a component's line head (its name and a blank; empty when unnamed)
// is in Env::heads.
struct HeadRef {
    uint32_t off, len;
};

struct FieldPlan;  // fieldPlan.h
struct Carried;    // fieldPlan.h
struct JerPieces;  // jer.h
}  // namespace asn1

// The environment record (C-visible by name, so the exported formatters can
// take it).
struct Asn1Env {
    const asn1::Schema *schema = nullptr;
    unsigned flags = 0;
    long asn1chop = 35;  // truncation limit of printed strings; 0 = none
    int level = 0;       // printer nesting level
    asn1::Sink sink;
    asn1::Arena arena;
    asn1::Error error;
    size_t decodedBits = 0;  // bits the last successful decode read
    bool ready = false;
    asn1::SetIndex *setIndex = nullptr;  // one per object set, built by init
    const asn1::Schema *indexed = nullptr;
    // Length of each component's name (255: that long or longer), built by
    // init with the indexes, for the value printer.
    uint8_t *nameLength = nullptr;
    // The name pool copied with 32 zero bytes after it (the value printer
    // copies names in 16-byte moves, at least two) and the length of the name at each
    // pool offset (255: that long or longer), built by init.
    char *namePad = nullptr;
    uint8_t *nameLen = nullptr;
    // Per type: its OPTIONAL and DEFAULT root components (255: that many or
    // more), built by init for the quick decoder.
    uint8_t *optionalCount = nullptr;
    // The protocol fields of the schema (fieldPlan.h) and, per type, the
    // 1-based number of its plan (0: not a protocol field), built by init.
    asn1::FieldPlan *fieldPlans = nullptr;
    uint16_t *fieldOf = nullptr;
    asn1::Carried *carried = nullptr;  // the plans' tables of carried types, one pool
    // Per component: its line head for the value printer, in one pool with
    // 32 bytes after it (copied in 16-byte moves), built by init.
    char *heads = nullptr;
    asn1::HeadRef *headRef = nullptr;
    // The JER writer's pieces of text (jer.h), built on the first JER value
    // written for this environment.
    mutable asn1::JerPieces *jerPieces = nullptr;
    // The value printout when the sink has no text buffer: collected here
    // and handed to the sink in blocks.
    asn1::TextBuffer printout;
    ~Asn1Env();
};

namespace asn1 {

using Env = ::Asn1Env;

// The type an open type carries under its component's table constraint: the
// object of the sibling key (the set's direct index, else the linear search)
// and the PDU in its field; null (pdu 0) when there is none, and the octets
// stay as they are.
inline const Type *carriedType(const Env &env, const Schema &s, const Link &link, const Value *const *siblings,
                               int64_t &pdu) {
    pdu = 0;
    if (link.keyField == kNone16 || link.refComponent == kNone16 || !siblings) return nullptr;
    const Value *key = siblings[link.refComponent];
    if (!key || link.objectSet >= s.objectSetCount) return nullptr;
    const Object *o;
    const SetIndex *ix = env.setIndex ? &env.setIndex[link.objectSet] : nullptr;
    if (ix && ix->keyField == link.keyField && key->i >= 0 && uint64_t(key->i) < ix->size) {
        uint32_t k = ix->objectOf[key->i];
        o = k ? &s.objects[k - 1] : nullptr;
    } else {
        o = findObject(s, s.objectSets[link.objectSet], link.keyField, key->i);
    }
    if (!o) return nullptr;
    pdu = cellOf(s, *o, link.field);
    return pdu > 0 ? pduType(s, uint32_t(pdu)) : nullptr;
}

// 0 on success; non-zero when the schema is missing or of another format.
int init(Env &env, const Schema *schema);
// Sets the flags; the no-trapping bit is always added.
void setFlags(Env &env, unsigned flags);
// Decodes the encoding in `in` as PDU number `pdu`. 0 on success with *out
// the root of the tree; otherwise non-zero, *out null and any partial tree
// released. With kTrace the trace and error lines are printed.
int decode(Env &env, int pdu, const Buffer *in, Value **out);
// Value printout of a decoded PDU.
int printPdu(Env &env, int pdu, const Value *v);
void printHex(Env &env, const uint8_t *p, long n);
// Releases the tree (all trees of the environment: one is live at a time).
void freePdu(Env &env, int pdu, Value *v);
// Formatted text to the environment's output.
void print(Env &env, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace asn1
