// Compiled ASN.1 schema: the table format shared by the ASN.1 compiler
// (asn1/compiler, which fills these structs and prints them as C++ source)
// and the runtime (aligned-PER decoder and value printer, which reads them).
//
// Everything is plain const data: small trivial structs in arrays, linked by
// 32-bit indices, names as offsets into one NUL-separated name pool. Only the
// Schema head holds pointers (to the arrays), so the big tables need no
// relocation and nothing is initialised at run time.
//
// Index conventions: an index is a position in the array it names; kNone
// (kNone16 for 16-bit fields) means "no such entry". Name offset 0 is the
// empty string (an unnamed type or component).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace asn1 {

inline constexpr uint32_t kNone = 0xFFFFFFFFu;
inline constexpr uint16_t kNone16 = 0xFFFFu;
inline constexpr uint32_t kSchemaVersion = 1;

// Built-in type of a Type entry. One decode function per kind in the runtime.
enum class Kind : uint8_t {
  Null,
  Boolean,
  Integer,           // value range in lower/upper; named numbers in values[first..first+count)
  Enumerated,        // enumerators in values[first..first+count), PER index order
  BitString,         // size range in lower/upper; named bits (if any) in values[]
  OctetString,       // size range in lower/upper
  ObjectIdentifier,
  Sequence,          // components[first..first+count)
  SequenceOf,        // size range in lower/upper; components[first] is the element
  Choice,            // components[first..first+count) are the alternatives, index order
  OpenType,          // a class type field (&Value); what it holds is found through the
                     // Link of the component that carries it
  IA5String,         // restricted strings: size range in lower/upper (no permitted
  PrintableString,   // alphabet constraints are compiled; the compiler rejects them)
  VisibleString,
  NumericString,
  UTF8String,
};

// Type::flags
enum : uint8_t {
  kHasLower = 0x01,         // lower bound is given (INTEGER value, or SIZE lower bound)
  kHasUpper = 0x02,         // upper bound is given (absent for MAX / semi-constrained)
  kRangeExtensible = 0x04,  // the PER-visible value or SIZE constraint has "..."
  kExtensible = 0x08,       // SEQUENCE / CHOICE / ENUMERATED type has an extension marker
};

// One type: a type assignment, an anonymous inner type, or one instance of a
// parameterized type. X ::= Y gives X its own entry (a copy of Y's contents
// under X's name, with any added constraint), so the printer has X's name.
struct Type {
  int64_t lower;       // value bounds (INTEGER) or size bounds (strings, SEQUENCE OF);
  int64_t upper;       // valid where kHasLower / kHasUpper say so
  uint32_t name;       // name pool offset of the type reference name; 0 = anonymous
  uint32_t first;      // first component / named value (see Kind)
  uint16_t count;      // number of components, enumerators, named numbers or named bits
  uint16_t rootCount;  // SEQUENCE/CHOICE: root components; ENUMERATED: root enumerators
  uint16_t pdu;        // PDU number when the type is in the PDU table, else 0
  Kind kind;
  uint8_t flags;       // kHasLower | kHasUpper | kRangeExtensible | kExtensible
};

// Component::flags
enum : uint16_t {
  kOptional = 0x01,
  kDefault = 0x02,     // DEFAULT; defaultValue holds it (INTEGER/ENUMERATED value, BOOLEAN 0/1)
  kAddition = 0x04,    // extension addition (after the extension marker)
  kInGroup = 0x08,     // member of an extension-addition group [[ ... ]]
};

// A component of a SEQUENCE, an alternative of a CHOICE, or the element of a
// SEQUENCE OF (then name 0 unless the schema names the element).
// Components are stored in PER order: all root components, then the extension
// additions in order. For an addition, `addition` is its 1-based number in the
// extension bitmap; the components of one [[ ]] group share that number.
struct Component {
  uint32_t name;          // name pool offset; 0 = unnamed
  uint32_t type;          // index into types
  uint32_t link;          // index into links for a component under a table
                          // constraint ({Set} or {Set}{@id}); kNone otherwise
  uint16_t flags;         // kOptional | kDefault | kAddition | kInGroup
  uint16_t addition;      // 0 for root components
  int64_t defaultValue;   // valid with kDefault
};

// A named number of an INTEGER, an enumerator of an ENUMERATED, or a named bit.
// Enumerators are stored in PER index order: the root enumerators sorted by
// value, then the extension enumerators in the order they are declared;
// declIndex gives the position in the declaration (for printing in source order).
struct NamedValue {
  int64_t value;
  uint32_t name;          // name pool offset
  uint16_t declIndex;     // position in the declaration
  uint16_t spare;
};

// Table constraint of a component, e.g.
//   id          RANAP-PROTOCOL-IES.&id          ({IEsSetParam})
//   criticality RANAP-PROTOCOL-IES.&criticality ({IEsSetParam}{@id})
//   value       RANAP-PROTOCOL-IES.&Value       ({IEsSetParam}{@id})
// For `value` (an OpenType): look up the object of objectSets[objectSet] whose
// cell for keyField equals the decoded value of the sibling component at
// position refComponent (counted from the enclosing SEQUENCE's first
// component); that object's cell for `field` is the PDU number of the type
// the open type carries (0: the object leaves the field out).
struct Link {
  uint32_t objectSet;     // index into objectSets (already the actual set of the instance)
  uint16_t field;         // class field the component is taken from (index within the class)
  uint16_t keyField;      // class field the @ref component is constrained by (the UNIQUE id);
                          // kNone16 for a simple table constraint ({Set})
  uint16_t refComponent;  // position of the @ref component in the enclosing SEQUENCE; kNone16 if none
  uint16_t spare;
};

// ClassField::kind
enum : uint8_t {
  kTypeField = 0,    // &Value: cells hold PDU numbers
  kValueField = 1,   // &id:    cells hold the value (INTEGER, ENUMERATED value, BOOLEAN 0/1)
};
// ClassField::flags
enum : uint8_t {
  kFieldUnique = 0x01,
  kFieldOptional = 0x02,
  kFieldDefault = 0x04,
};

// Information object class, e.g. RANAP-PROTOCOL-IES (&id, &criticality, &Value, &presence).
struct ObjectClass {
  uint32_t name;
  uint32_t firstField;    // index into fields; fields in declaration order
  uint16_t fieldCount;
  uint16_t spare;
};

struct ClassField {
  uint32_t name;          // with the leading '&', e.g. "&criticality"
  uint32_t type;          // value field: its type (index into types); type field: kNone
  uint8_t kind;           // kTypeField | kValueField
  uint8_t flags;          // kFieldUnique | kFieldOptional | kFieldDefault
  uint16_t spare;
  int64_t defaultValue;   // valid with kFieldDefault
};

// One information object: one cell per field of its class, in field order
// (cells[firstCell + field]). A field the object leaves out holds its DEFAULT
// (value field) or 0 (type field: no PDU); `given` says which were written.
struct Object {
  uint32_t name;          // name pool offset of a named object (e.g. "iu-Release"); 0 = inline
  uint32_t objectClass;   // index into classes
  uint32_t firstCell;     // index into cells
  uint32_t given;         // bit i set: field i was given in the object definition
};

// ObjectSet::flags
enum : uint8_t {
  kSetExtensible = 0x01,  // the set has an extension marker
};

// Information object set, unions flattened: members[firstMember..+count) are
// object indices, root objects first (rootCount of them), then the additions.
// Parameters are resolved: every set here is an actual set of the schema.
struct ObjectSet {
  uint32_t name;
  uint32_t objectClass;
  uint32_t firstMember;   // index into members
  uint16_t count;
  uint16_t rootCount;
  uint8_t flags;          // kSetExtensible
  uint8_t spare[3];
};

// Schema::flags
enum : uint32_t {
  kNamesPresent = 0x01,   // type, component, enumerator and named-number names are in the pool
  kAutoOpenType = 0x02,   // object sets are present: open types can be decoded automatically
};

// The whole compiled schema. One of these per compiled protocol (for RANAP
// the generated `ranap_ctrl`); everything it points at is const.
struct Schema {
  uint32_t version;             // kSchemaVersion
  uint32_t flags;               // kNamesPresent | kAutoOpenType
  const char *protocol;         // e.g. "RANAP"
  const Type *types;            uint32_t typeCount;
  const Component *components;  uint32_t componentCount;
  const NamedValue *values;     uint32_t valueCount;
  const Link *links;            uint32_t linkCount;
  const ObjectClass *classes;   uint32_t classCount;
  const ClassField *fields;     uint32_t fieldCount;
  const Object *objects;        uint32_t objectCount;
  const int64_t *cells;         uint32_t cellCount;
  const ObjectSet *objectSets;  uint32_t objectSetCount;
  const uint32_t *members;      uint32_t memberCount;
  // PDU table: pdus[n] is the type index of PDU number n; pdus[0] is kNone,
  // so there are pduCount + 1 entries. mainPdu is the protocol's top-level
  // PDU (RANAP-PDU); the others are the types an open type can carry.
  const uint32_t *pdus;         uint32_t pduCount;
  uint32_t mainPdu;
  const char *names;            uint32_t namesSize;
};

static_assert(sizeof(Type) == 32);
static_assert(sizeof(Component) == 24);
static_assert(sizeof(NamedValue) == 16);
static_assert(sizeof(Link) == 12);
static_assert(sizeof(ObjectClass) == 12);
static_assert(sizeof(ClassField) == 24);
static_assert(sizeof(Object) == 16);
static_assert(sizeof(ObjectSet) == 20);

// ---- small accessors, shared by the runtime, the dumper and the tests ----

// The ASN.1 name of a built-in kind ("BIT STRING", "SEQUENCE OF" ...; an open
// type is "open type").
inline const char *builtinName(Kind k) {
  switch (k) {
    case Kind::Null: return "NULL";
    case Kind::Boolean: return "BOOLEAN";
    case Kind::Integer: return "INTEGER";
    case Kind::Enumerated: return "ENUMERATED";
    case Kind::BitString: return "BIT STRING";
    case Kind::OctetString: return "OCTET STRING";
    case Kind::ObjectIdentifier: return "OBJECT IDENTIFIER";
    case Kind::Sequence: return "SEQUENCE";
    case Kind::SequenceOf: return "SEQUENCE OF";
    case Kind::Choice: return "CHOICE";
    case Kind::OpenType: return "open type";
    case Kind::IA5String: return "IA5String";
    case Kind::PrintableString: return "PrintableString";
    case Kind::VisibleString: return "VisibleString";
    case Kind::NumericString: return "NumericString";
    case Kind::UTF8String: return "UTF8String";
  }
  return "?";
}

inline const char *nameOf(const Schema &s, uint32_t offset) { return s.names + offset; }

// The components of extension addition a of t (one, or the members of a
// group) as [k0, k1); k0 == t.count when t has no such addition.
inline void additionRange(const Type &t, const Component *comps, uint64_t a, uint32_t &k0, uint32_t &k1) {
  k0 = t.rootCount;
  while (k0 < t.count && comps[k0].addition != a) ++k0;
  k1 = k0;
  while (k1 < t.count && comps[k1].addition == a) ++k1;
}

inline const Type *pduType(const Schema &s, uint32_t pdu) {
  return pdu >= 1 && pdu <= s.pduCount && s.pdus[pdu] != kNone ? &s.types[s.pdus[pdu]] : nullptr;
}

inline int64_t cellOf(const Schema &s, const Object &o, uint16_t field) {
  return s.cells[o.firstCell + field];
}

// The object of `set` whose `keyField` cell equals `key`, or null (an unknown
// id: in an extensible set the caller treats the value as not decodable).
inline const Object *findObject(const Schema &s, const ObjectSet &set, uint16_t keyField, int64_t key) {
  for (uint32_t i = 0; i < set.count; ++i) {
    const Object &o = s.objects[s.members[set.firstMember + i]];
    if (cellOf(s, o, keyField) == key) return &o;
  }
  return nullptr;
}

// The PDU number of the PDU whose type is named typeName; 0 when absent.
inline uint32_t findPdu(const Schema &s, const char *typeName) {
  for (uint32_t n = 1; n <= s.pduCount; ++n)
    if (s.pdus[n] != kNone && std::strcmp(nameOf(s, s.types[s.pdus[n]].name), typeName) == 0) return n;
  return 0;
}

}  // namespace asn1
