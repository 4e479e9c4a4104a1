/*
 * Turns a compiled schema into text by walking its flat tables, where types, components, values
 * and objects refer to each other by index and to their names by offset. The constructor counts
 * how often each name offset occurs, and ref() uses the count to pick a printable name. def() and
 * ref() call each other to write nested anonymous types in place. all() goes through types,
 * classes, object sets and PDUs in table order, while the two free functions build a short-lived
 * Dumper over the caller's schema.
 */
#include "dump.h"

#include <map>

namespace asn1c {

namespace {

using asn1::Kind;


class Dumper {
 public:
  // Name offset 0 marks an anonymous type and is not counted. Every named type gets an entry, so
  // ref() can use at() on the map without a check.
  explicit Dumper(const asn1::Schema &s) : s_(s) {
    for (uint32_t i = 0; i < s.typeCount; ++i)
      if (s.types[i].name) ++uses_[s.types[i].name];
  }

  const char *name(uint32_t off) const { return asn1::nameOf(s_, off); }

  // Named types by name (with "#index" when the name is not unique: instances
  // of one parameterized type); anonymous ones written out in place.
  std::string ref(uint32_t t, int indent) const {
    const asn1::Type &ty = s_.types[t];
    // Only anonymous types are expanded, so a named type that contains itself is written by name
    // and the recursion ends there.
    if (!ty.name) return def(t, indent);
    std::string r = name(ty.name);
    if (uses_.at(ty.name) > 1) r += "#" + std::to_string(t);
    return r;
  }

  // Gives the bounds without parentheses, or an empty string when neither bound is set, which
  // callers test to leave the constraint out. Bounds 0 and 7 give "0..7", two bounds of 5 give
  // "5", and a lower bound of 0 alone gives "0..MAX".
  static std::string range(const asn1::Type &t) {
    if (!(t.flags & (asn1::kHasLower | asn1::kHasUpper))) return "";
    std::string lo = t.flags & asn1::kHasLower ? std::to_string(t.lower) : "MIN";
    std::string hi = t.flags & asn1::kHasUpper ? std::to_string(t.upper) : "MAX";
    std::string r = lo == hi ? lo : lo + ".." + hi;
    if (t.flags & asn1::kRangeExtensible) r += ", ...";
    return r;
  }

  // The first rootCount entries of an ENUMERATED are its root and the rest are additions. With a
  // and b in the root and c added, the result is " { a(0), b(1), ..., c(2) }".
  std::string named(const asn1::Type &t) const {
    std::string r = " {";
    for (uint32_t i = 0; i < t.count; ++i) {
      const asn1::NamedValue &v = s_.values[t.first + i];
      if (t.kind == Kind::Enumerated && i == t.rootCount && (t.flags & asn1::kExtensible)) r += " ...,";
      r += std::string(" ") + name(v.name) + "(" + std::to_string(v.value) + ")";
      if (i + 1 < t.count) r += ",";
    }
    // Without additions the loop never reaches index rootCount, so the marker is written here,
    // with no comma before it when the list is empty.
    if (t.kind == Kind::Enumerated && t.count == t.rootCount && (t.flags & asn1::kExtensible))
      r += t.count ? ", ..." : " ...";
    return r + " }";
  }

  // The link's field number counts from the first field of the set's class, so firstField must be
  // added to reach the shared field table. The number after "@#" is a component number, printed
  // only when the link has one.
  std::string link(uint32_t l) const {
    const asn1::Link &k = s_.links[l];
    const asn1::ObjectSet &set = s_.objectSets[k.objectSet];
    const asn1::ObjectClass &cls = s_.classes[set.objectClass];
    std::string r = std::string(" ({") + (set.name ? name(set.name) : "<set>") + "}." +
                    name(s_.fields[cls.firstField + k.field].name);
    if (k.refComponent != asn1::kNone16) r += " @#" + std::to_string(k.refComponent);
    return r + ")";
  }

  // Writes the body even of a named type, which is how all() gets the right-hand side. The indent
  // counts levels of two spaces and grows by one for each nested component list.
  std::string def(uint32_t t, int indent) const {
    const asn1::Type &ty = s_.types[t];
    std::string r = asn1::builtinName(ty.kind);
    std::string pad(static_cast<size_t>(indent) * 2, ' ');
    switch (ty.kind) {
      case Kind::Integer:
        if (ty.count) r += named(ty);
        if (!range(ty).empty()) r += " (" + range(ty) + ")";
        break;
      case Kind::Enumerated: r += named(ty); break;
      case Kind::BitString:
      case Kind::OctetString:
      case Kind::IA5String:
      case Kind::PrintableString:
      case Kind::VisibleString:
      case Kind::NumericString:
      case Kind::UTF8String:
        if (ty.count) r += named(ty);
        if (!range(ty).empty()) r += " (SIZE (" + range(ty) + "))";
        break;
      case Kind::SequenceOf: {
        // The element type is held as a single component at ty.first. The text is started again
        // here because the size goes between SEQUENCE and OF.
        const asn1::Component &el = s_.components[ty.first];
        r = "SEQUENCE ";
        if (!range(ty).empty()) r += "(SIZE (" + range(ty) + ")) ";
        r += "OF ";
        if (el.name) r += std::string(name(el.name)) + " ";
        r += ref(el.type, indent);
        break;
      }
      case Kind::Sequence:
      case Kind::Choice: {
        r += " {\n";
        for (uint32_t i = 0; i < ty.count; ++i) {
          const asn1::Component &c = s_.components[ty.first + i];
          // The marker goes before the first addition; when there are none, the check after the
          // loop puts it last.
          if (i == ty.rootCount && (ty.flags & asn1::kExtensible)) r += pad + "  ...\n";
          r += pad + "  " + name(c.name) + " " + ref(c.type, indent + 1);
          if (c.link != asn1::kNone) r += link(c.link);
          if (c.flags & asn1::kOptional) r += " OPTIONAL";
          if (c.flags & asn1::kDefault) r += " DEFAULT " + valueText(c.type, c.defaultValue);
          if (c.flags & asn1::kAddition)
            r += " -- addition " + std::to_string(c.addition) + (c.flags & asn1::kInGroup ? " [[ ]]" : "");
          r += "\n";
        }
        if (ty.count == ty.rootCount && (ty.flags & asn1::kExtensible)) r += pad + "  ...\n";
        r += pad + "}";
        break;
      }
      default: break;
    }
    return r;
  }

  // A value of an INTEGER, ENUMERATED or BOOLEAN type: its name where it has one.
  std::string valueText(uint32_t type, int64_t v) const {
    const asn1::Type &t = s_.types[type];
    // The first entry with a matching value gives the name. An INTEGER value without a named
    // number falls through to plain digits.
    if (t.kind == Kind::Enumerated || t.kind == Kind::Integer)
      for (uint32_t i = 0; i < t.count; ++i)
        if (s_.values[t.first + i].value == v) return name(s_.values[t.first + i].name);
    if (t.kind == Kind::Boolean) return v ? "TRUE" : "FALSE";
    return std::to_string(v);
  }

  // A type field's cell holds a PDU number that leads to the type, while a value field's cell
  // holds the value itself.
  std::string cell(const asn1::Object &o, uint16_t f) const {
    const asn1::ClassField &cf = s_.fields[s_.classes[o.objectClass].firstField + f];
    int64_t v = asn1::cellOf(s_, o, f);
    if (cf.kind == asn1::kTypeField) {
      const asn1::Type *t = asn1::pduType(s_, static_cast<uint32_t>(v));
      return t ? std::string(name(t->name)) + " (pdu " + std::to_string(v) + ")" : "<none>";
    }
    return valueText(cf.type, v);
  }

  std::string object(const asn1::Object &o) const {
    const asn1::ObjectClass &cls = s_.classes[o.objectClass];
    std::string r = "{";
    bool first = true;
    for (uint16_t f = 0; f < cls.fieldCount; ++f) {
      // Bit f of given belongs to field f of the class, so a mask of 5 prints fields 0 and 2 and
      // leaves out field 1.
      if (!(o.given & (1u << f))) continue;
      r += first ? " " : ", ";
      first = false;
      r += std::string(name(s_.fields[cls.firstField + f].name)) + " " + cell(o, f);
    }
    return r + " }";
  }

  std::string all() const {
    std::string r = std::string("schema ") + (s_.protocol ? s_.protocol : "") + ": " + std::to_string(s_.typeCount) +
                    " types, " + std::to_string(s_.objectSetCount) + " object sets, " +
                    std::to_string(s_.pduCount) + " PDUs\n";
    for (uint32_t t = 0; t < s_.typeCount; ++t) {
      if (!s_.types[t].name) continue;
      r += ref(t, 0) + " ::= " + def(t, 0);
      if (s_.types[t].pdu) r += "  -- pdu " + std::to_string(s_.types[t].pdu);
      r += "\n";
    }
    for (uint32_t c = 0; c < s_.classCount; ++c) {
      const asn1::ObjectClass &cls = s_.classes[c];
      r += std::string(name(cls.name)) + " ::= CLASS {";
      for (uint16_t f = 0; f < cls.fieldCount; ++f) {
        const asn1::ClassField &cf = s_.fields[cls.firstField + f];
        r += std::string(f ? ", " : " ") + name(cf.name);
        if (cf.kind == asn1::kValueField) r += " " + ref(cf.type, 0);
        if (cf.flags & asn1::kFieldUnique) r += " UNIQUE";
        if (cf.flags & asn1::kFieldOptional) r += " OPTIONAL";
        if (cf.flags & asn1::kFieldDefault) r += " DEFAULT " + valueText(cf.type, cf.defaultValue);
      }
      r += " }\n";
    }
    for (uint32_t i = 0; i < s_.objectSetCount; ++i) {
      const asn1::ObjectSet &set = s_.objectSets[i];
      r += std::string(set.name ? name(set.name) : "<set>") + " " + name(s_.classes[set.objectClass].name) +
           " ::= {\n";
      for (uint32_t m = 0; m < set.count; ++m) {
        if (m == set.rootCount && (set.flags & asn1::kSetExtensible)) r += "  ...\n";
        // Members hold indexes into the object table, so sets can share an object without copying
        // it.
        const asn1::Object &o = s_.objects[s_.members[set.firstMember + m]];
        r += "  ";
        if (o.name) r += std::string(name(o.name)) + " ";
        r += object(o) + "\n";
      }
      if (set.count == set.rootCount && (set.flags & asn1::kSetExtensible)) r += "  ...\n";
      r += "}\n";
    }
    // PDU numbers start at 1 because entry 0 means no PDU, so the last valid index is pduCount
    // itself.
    for (uint32_t p = 1; p <= s_.pduCount; ++p)
      r += "pdu " + std::to_string(p) + " " + ref(s_.pdus[p], 0) + (p == s_.mainPdu ? " (main)" : "") + "\n";
    return r;
  }

 private:
  // Held by reference, so the schema must outlive the Dumper.
  const asn1::Schema &s_;
  std::map<uint32_t, int> uses_;
};

}  // namespace

std::string dump(const asn1::Schema &s) { return Dumper(s).all(); }

// The constructor still counts names over the whole schema, so a "#index" here agrees with the one
// dump() prints.
std::string typeText(const asn1::Schema &s, uint32_t type) { return Dumper(s).def(type, 0); }

}  // namespace asn1c
