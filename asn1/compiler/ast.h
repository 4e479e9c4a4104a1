// Syntax tree of the parsed ASN.1 modules. Object, object-set and value
// assignments keep their right-hand side as a token range: what it means
// depends on its governor (a class or a type), known only after every module
// is read, so the resolver parses it then.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lexer.h"

namespace asn1c {

struct Constraint;
struct TypeNode;
using TypePtr = std::unique_ptr<TypeNode>;

// A value as written: number, reference (value, enumerator or named number), TRUE/FALSE,
// MIN/MAX (in ranges), or something the compiler keeps only as text.
struct Value {
  enum Kind { Number, Ref, True, False, Min, Max, Other } kind = Other;
  int64_t number = 0;
  std::string ref;
  Loc loc;
};

// One element of a subtype constraint: a value range, a single value or SIZE (...).
struct Element {
  enum Kind { Range, Single, Size } kind = Single;
  Value lo, hi;                     // Single: lo
  std::unique_ptr<Constraint> size; // Size
  Loc loc;
};

// ( root [, ...] [, additions] ) or a table constraint ({Set}) / ({Set}{@a,...}).
struct Constraint {
  bool table = false;
  std::vector<Element> root;  // union of root elements
  bool extensible = false;
  std::vector<Element> additions;
  std::string set;            // table: the object set (or parameter) reference
  std::vector<std::string> atRefs;
  Loc loc;
};

// An actual parameter: a braced object set {S}, a value, or a type.
struct Actual {
  enum Kind { Set, Value, Type } kind = Type;
  std::vector<std::string> setRefs;  // Set: the references of the union (one usually)
  asn1c::Value value;
  TypePtr type;
  Loc loc;
};

struct NamedNumber {
  std::string name;
  bool hasValue = false;
  Value value;
  bool extension = false;  // ENUMERATED item after "..."
  Loc loc;
};

struct ComponentNode {
  std::string name;
  TypePtr type;
  bool optional = false;
  bool hasDefault = false;
  Value defaultValue;
  bool addition = false;
  int group = 0;  // >0: number of the [[ ]] group it belongs to
  Loc loc;
};

struct TypeNode {
  enum Kind {
    Null, Boolean, Integer, Enumerated, BitString, OctetString, ObjectIdentifier,
    Sequence, SequenceOf, Choice, Restricted, Ref, FieldRef
  } kind = Null;
  std::string restricted;                 // Restricted: IA5String, ...
  std::vector<NamedNumber> named;         // INTEGER named numbers, ENUMERATED items, named bits
  bool extensible = false;                // SEQUENCE / CHOICE / ENUMERATED "..."
  std::vector<ComponentNode> components;  // SEQUENCE / CHOICE; SequenceOf: the element
  std::string ref;                        // Ref: type name; FieldRef: class name
  std::string field;                      // FieldRef: &field
  std::vector<Actual> actuals;            // Ref to a parameterized type
  bool hasActuals = false;
  std::vector<Constraint> constraints;    // applied in order
  Loc loc;
};

struct Param {
  std::string governor;  // "" for a type parameter; INTEGER or a class/type name
  std::string name;
  Loc loc;
};

// WITH SYNTAX item: a literal word or ",", a field, or an optional group.
struct SyntaxItem {
  enum Kind { Literal, Field, Group } kind = Literal;
  std::string text;
  std::vector<SyntaxItem> group;
};

struct FieldSpec {
  std::string name;  // with '&'
  bool typeField = false;
  TypePtr type;      // value field
  bool unique = false, optional = false, hasDefault = false;
  Value defaultValue;
  Loc loc;
};

struct Assignment {
  enum Kind { Type, Class, Value, Deferred } kind = Type;
  std::string name;
  std::vector<Param> params;
  TypePtr type;                   // Type
  std::vector<FieldSpec> fields;  // Class
  std::vector<SyntaxItem> syntax; // Class
  bool hasSyntax = false;
  std::string governor;           // Value / Deferred: the type or class name
  TypePtr governorType;           // Value with a built-in governor type
  asn1c::Value value;             // Value with a simple right-hand side
  size_t begin = 0, end = 0;      // Deferred: token range of the braced right-hand side
  Loc loc;
};

struct Import {
  std::string name;
  std::string module;
  Loc loc;
};

struct Module {
  std::string name;
  std::shared_ptr<const std::vector<Token>> tokens;  // of its file
  std::vector<Import> imports;
  std::vector<Assignment> assignments;
  Loc loc;
};

// An element of an object set: an inline object, an object or a set reference.
struct SetElem {
  enum Kind { Inline, ObjectRef, SetRef } kind = Inline;
  std::string ref;
  size_t begin = 0, end = 0;  // Inline: token range of "{ ... }"
  Loc loc;
};

struct SetSpec {
  std::vector<SetElem> root;
  bool extensible = false;
  std::vector<SetElem> additions;
};

// One information object: per class field, the setting given (or none).
struct Setting {
  bool given = false;
  TypePtr type;        // type field
  asn1c::Value value;  // value field
  Loc loc;
};

}  // namespace asn1c
