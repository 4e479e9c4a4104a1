// Type resolution: named types, instances of parameterized types, inner
// types, components with their table constraints, named numbers and
// enumerators, and PER-visible constraints.
#include <algorithm>

#include "resolver.h"

namespace asn1c {

// Creates the open type entry on first request and shares its index afterwards, so all type fields
// used as components refer to the same entry.
uint32_t Resolver::openType() {
  if (openType_ == asn1::kNone) {
    asn1::Type t{};
    t.kind = Kind::OpenType;
    openType_ = static_cast<uint32_t>(out_.types.size());
    out_.types.push_back(t);
  }
  return openType_;
}

// Resolves a named type, or one instance of a parameterized type, under a key that identifies it.
// The index is reserved and memoized before the body is built, so a component that refers back to
// the type, as in Node ::= SEQUENCE { next Node OPTIONAL }, finds the index instead of recursing
// forever.
uint32_t Resolver::namedType(const Sym &s, const Env &env, const std::string &key) {
  auto it = typeMemo_.find(key);
  if (it != typeMemo_.end()) return it->second;
  uint32_t idx = static_cast<uint32_t>(out_.types.size());
  out_.types.push_back(asn1::Type{});
  typeMemo_[key] = idx;
  asn1::Type t{};
  // While idx is in building_ its entry is still blank: other types may store the index, but build
  // must not copy the contents.
  building_.insert(idx);
  // The body is built into a local and stored by index, as nested types may grow out_.types and
  // invalidate references into it.
  bool ok = build(*s.a->type, Ctx{s.m, &env}, s.a->name, t);
  building_.erase(idx);
  if (!ok) return asn1::kNone;
  out_.types[idx] = t;
  return idx;
}

// Returns the index a reference stands for: a bound type parameter, a plain named type, or an
// instance made from actual parameters. Actuals are resolved in the caller's context c, while the
// body is built in the defining module with just the new environment.
uint32_t Resolver::refTarget(const TypeNode &node, Ctx c) {
  if (c.env) {
    auto e = c.env->find(node.ref);
    if (e != c.env->end()) {
      // A bound parameter is already a finished type index, so it cannot take parameters of its
      // own.
      if (e->second.kind != Bound::Type || node.hasActuals) {
        err(node.loc, "'" + node.ref + "' is not a type");
        return asn1::kNone;
      }
      return e->second.index;
    }
  }
  Sym s = need(node.ref, c, node.loc);
  if (!s.a) return asn1::kNone;
  if (s.a->kind != Assignment::Type) {
    err(node.loc, "'" + node.ref + "' is not a type");
    return asn1::kNone;
  }
  std::string key = s.m->name + "." + s.a->name;
  if (s.a->params.empty()) {
    if (node.hasActuals) {
      err(node.loc, "'" + node.ref + "' takes no parameters");
      return asn1::kNone;
    }
    // The empty environment keeps the caller's parameter names from leaking into a type that
    // declares none.
    return namedType(s, Env{}, key);
  }
  if (!node.hasActuals) {
    err(node.loc, "'" + node.ref + "' needs parameters");
    return asn1::kNone;
  }
  if (node.actuals.size() != s.a->params.size()) {
    err(node.loc, "wrong number of parameters for '" + node.ref + "'");
    return asn1::kNone;
  }
  Env env;
  // The key lists the resolved actuals, so equal ones share an instance. Module M, type Box with
  // type index 12, set index 3 and value 8 gives "M.Box{T12,S3,V8,}". The letters keep a type
  // index from matching a set index or value with the same number.
  key += "{";
  for (size_t i = 0; i < node.actuals.size(); ++i) {
    const Param &p = s.a->params[i];
    const Actual &a = node.actuals[i];
    Bound b;
    bool isClass = false;
    // The governor decides what a parameter is: none means a type, the name of a class means an
    // object set, and the rest are treated as integer values. A governor that is not found also
    // ends up as a value.
    if (!p.governor.empty() && p.governor[0] >= 'A' && p.governor[0] <= 'Z') {
      Sym g = lookup(p.governor, s.m);
      isClass = g.a && g.a->kind == Assignment::Class;
    }
    if (p.governor.empty()) {
      if (a.kind != Actual::Type) {
        err(a.loc, "parameter '" + p.name + "' of '" + node.ref + "' must be a type");
        return asn1::kNone;
      }
      b.kind = Bound::Type;
      b.index = typeIndex(*a.type, c);
      if (b.index == asn1::kNone) return asn1::kNone;
      key += "T" + std::to_string(b.index);
    } else if (isClass) {
      std::vector<std::string> refs = a.setRefs;
      // A bare name arrives as a type reference, since syntax alone does not tell a set from a
      // type. It is accepted as a set name if it has neither constraints nor parameters; other
      // non-set actuals leave refs empty and are rejected below.
      if (a.kind == Actual::Type && a.type->kind == TypeNode::Ref && a.type->constraints.empty() &&
          !a.type->hasActuals)
        refs.push_back(a.type->ref);
      else if (a.kind != Actual::Set)
        refs.clear();
      if (refs.empty()) {
        err(a.loc, "parameter '" + p.name + "' of '" + node.ref + "' must be an object set");
        return asn1::kNone;
      }
      b.kind = Bound::Set;
      b.index = refs.size() == 1 ? setRef(refs[0], c, a.loc) : unionSet(refs, c, a.loc);
      if (b.index == asn1::kNone) return asn1::kNone;
      key += "S" + std::to_string(b.index);
    } else {
      if (a.kind != Actual::Value) {
        err(a.loc, "parameter '" + p.name + "' of '" + node.ref + "' must be a value");
        return asn1::kNone;
      }
      b.kind = Bound::Value;
      if (!evalInt(a.value, c, b.value)) return asn1::kNone;
      key += "V" + std::to_string(b.value);
    }
    key += ",";
    env[p.name] = b;
  }
  key += "}";
  return namedType(s, env, key);
}

// Gives the index for a type used inside another. An unconstrained reference shares its target's
// entry, which is also what lets recursive types work. Other forms get an entry of their own,
// reserved before build because building may append more types.
uint32_t Resolver::typeIndex(const TypeNode &node, Ctx c) {
  if (node.kind == TypeNode::Ref && node.constraints.empty()) return refTarget(node, c);
  asn1::Type t{};
  uint32_t idx = static_cast<uint32_t>(out_.types.size());
  out_.types.push_back(t);
  if (!build(node, c, "", t)) return asn1::kNone;
  out_.types[idx] = t;
  return idx;
}

// Looks up a class field written as CLASS.&field and returns the class, the field's position and
// the type a component of that form has. A type field yields the shared open type, a value field
// its declared type.
bool Resolver::fieldRef(const TypeNode &node, Ctx c, uint32_t &type, const ClassInfo *&ci, uint16_t &field) {
  Sym s = need(node.ref, c, node.loc);
  if (!s.a) return false;
  ci = classOf(s, node.loc);
  if (!ci) return false;
  const Assignment &ca = *ci->a;
  for (field = 0; field < ca.fields.size(); ++field)
    if (ca.fields[field].name == node.field) break;
  if (field == ca.fields.size()) return err(node.loc, "class '" + node.ref + "' has no field " + node.field);
  const asn1::ClassField &f = out_.fields[out_.classes[ci->index].firstField + field];
  type = f.kind == asn1::kTypeField ? openType() : f.type;
  return true;
}

// Fills t from the syntax node: first the kind and contents, then the name, then the constraints.
// Constraints come last because they narrow bounds that a referenced type may already have brought
// along.
bool Resolver::build(const TypeNode &node, Ctx c, const std::string &tname, asn1::Type &t) {
  t = asn1::Type{};
  switch (node.kind) {
    case TypeNode::Null: t.kind = Kind::Null; break;
    case TypeNode::Boolean: t.kind = Kind::Boolean; break;
    case TypeNode::ObjectIdentifier: t.kind = Kind::ObjectIdentifier; break;
    case TypeNode::OctetString: t.kind = Kind::OctetString; break;
    case TypeNode::Restricted:
      t.kind = node.restricted == "IA5String"         ? Kind::IA5String
               : node.restricted == "PrintableString" ? Kind::PrintableString
               : node.restricted == "VisibleString"   ? Kind::VisibleString
               : node.restricted == "NumericString"   ? Kind::NumericString
                                                      : Kind::UTF8String;
      break;
    case TypeNode::Integer:
    case TypeNode::Enumerated:
    case TypeNode::BitString:
      t.kind = node.kind == TypeNode::Integer      ? Kind::Integer
               : node.kind == TypeNode::Enumerated ? Kind::Enumerated
                                                   : Kind::BitString;
      if (!buildNamed(node, c, t)) return false;
      break;
    case TypeNode::Sequence:
    case TypeNode::Choice:
    case TypeNode::SequenceOf:
      t.kind = node.kind == TypeNode::Sequence ? Kind::Sequence
               : node.kind == TypeNode::Choice ? Kind::Choice
                                               : Kind::SequenceOf;
      if (!buildComponents(node, c, t)) return false;
      break;
    case TypeNode::Ref: {
      uint32_t target = refTarget(node, c);
      if (target == asn1::kNone) return false;
      // a type may hold itself through a component, but not be a copy of itself
      if (building_.count(target)) return err(node.loc, "circular definition of '" + node.ref + "'");
      // The copy carries over the target's bounds, flags and name, and refers to the same
      // components or values. The pdu field is reset so that it is not inherited.
      t = out_.types[target];
      t.pdu = 0;
      break;
    }
    case TypeNode::FieldRef: {
      uint32_t type;
      const ClassInfo *ci;
      uint16_t field;
      if (!fieldRef(node, c, type, ci, field)) return false;
      t = out_.types[type];
      t.pdu = 0;
      break;
    }
  }
  // Without a name of its own, a constrained reference keeps the name copied from its target.
  if (!tname.empty()) t.name = name(tname);
  return applyConstraints(node, c, t);
}

// Resolves the named numbers of INTEGER and BIT STRING and the items of ENUMERATED. The first two
// keep declaration order; enumerators are numbered and the root is sorted by value. For ENUMERATED
// { a, b(0), c }, a gets 1 and c gets 2, stored as b, a, c.
bool Resolver::buildNamed(const TypeNode &node, Ctx c, asn1::Type &t) {
  struct Item {
    int64_t value;
    const NamedNumber *n;
    // Position in the source list, kept because sorting loses it.
    uint16_t decl;
  };
  std::vector<Item> root, ext;
  std::set<std::string> seenNames;
  std::set<int64_t> used;
  for (size_t i = 0; i < node.named.size(); ++i) {
    const NamedNumber &n = node.named[i];
    if (!seenNames.insert(n.name).second) return err(n.loc, "duplicate name '" + n.name + "'");
    Item it{0, &n, static_cast<uint16_t>(i)};
    if (n.hasValue) {
      // All explicit root values must be in used before the numbering below starts, or an earlier
      // unnumbered item could take a value that a later one states.
      if (!evalInt(n.value, c, it.value)) return false;
      if (t.kind == Kind::Enumerated && !n.extension && !used.insert(it.value).second)
        return err(n.value.loc, "duplicate value " + std::to_string(it.value) + " in ENUMERATED");
    }
    (n.extension ? ext : root).push_back(it);
  }
  if (t.kind == Kind::Enumerated) {
    // unnumbered root items take the smallest value not yet used (X.680 20.3)
    int64_t nextFree = 0;
    for (Item &it : root) {
      if (it.n->hasValue) continue;
      while (used.count(nextFree)) ++nextFree;
      it.value = nextFree;
      used.insert(nextFree);
    }
    // PER encodes a root enumerator as its position in ascending value order, so the stored order
    // matters.
    std::stable_sort(root.begin(), root.end(), [](const Item &a, const Item &b) { return a.value < b.value; });
    // additions: each above the one before it and clear of the root; an
    // unnumbered one takes the smallest such value (X.680 20.4)
    bool first = true;
    // With root a, b at 0 and 1, additions c, d(5), e become 2, 5, 6: c skips the used 0 and 1,
    // and e continues above 5.
    int64_t last = 0;
    for (Item &it : ext) {
      if (!it.n->hasValue) {
        it.value = first ? 0 : last + 1;
        while (used.count(it.value)) ++it.value;
      } else if ((!first && it.value <= last) || used.count(it.value)) {
        return err(it.n->loc, "value " + std::to_string(it.value) + " of extension enumerator '" + it.n->name +
                                  "' is used or not above the one before");
      }
      used.insert(it.value);
      last = it.value;
      first = false;
    }
    if (node.extensible) t.flags |= asn1::kExtensible;
  }
  // Root items are written before additions, so rootCount splits the run at t.first.
  t.first = static_cast<uint32_t>(out_.values.size());
  t.count = static_cast<uint16_t>(root.size() + ext.size());
  t.rootCount = static_cast<uint16_t>(root.size());
  for (const auto *list : {&root, &ext})
    for (const Item &it : *list) out_.values.push_back(asn1::NamedValue{it.value, name(it.n->name), it.decl, 0});
  return true;
}

// Builds SEQUENCE, CHOICE and SEQUENCE OF in stages: resolve all component types, append the
// components as one run, then link those with table constraints. Errors in a stage are collected
// where possible, so one pass can report several.
bool Resolver::buildComponents(const TypeNode &node, Ctx c, asn1::Type &t) {
  struct Pending {
    const ComponentNode *n;
    uint32_t type;
    const ClassInfo *ci = nullptr;
    uint16_t field = 0;
    const Constraint *table = nullptr;
  };
  // Nothing is appended to out_.components during this stage except by nested types, which keeps
  // this type's own run unbroken. For { a, ..., b, ..., c } the list becomes a, c, b.
  std::vector<Pending> list;
  std::set<std::string> seen;
  bool ok = true;
  // PER order: root components (before and after the extension), then additions
  for (int pass = 0; pass < 2; ++pass) {
    for (const ComponentNode &cn : node.components) {
      if (cn.addition != (pass == 1)) continue;
      if (!cn.name.empty() && !seen.insert(cn.name).second) {
        ok = err(cn.loc, "duplicate component '" + cn.name + "'");
        continue;
      }
      Pending p{&cn, asn1::kNone};
      if (cn.type->kind == TypeNode::FieldRef) {
        for (const Constraint &k : cn.type->constraints)
          if (k.table) p.table = &k;
        asn1::Type ft{};
        // Applies the field's ordinary constraints to a scratch type; build skips the table
        // constraint, which is linked further down.
        if (!build(*cn.type, c, "", ft)) {
          ok = false;
          continue;
        }
        if (!fieldRef(*cn.type, c, p.type, p.ci, p.field)) {
          ok = false;
          continue;
        }
        // A value field with constraints beyond the table one needs its own narrowed entry. With
        // the table constraint alone, 1 > 1 is false and the field's type is shared.
        if (ft.kind != Kind::OpenType && cn.type->constraints.size() > (p.table ? 1u : 0u)) {
          p.type = static_cast<uint32_t>(out_.types.size());
          out_.types.push_back(ft);
        }
      } else {
        p.type = typeIndex(*cn.type, c);
        if (p.type == asn1::kNone) {
          ok = false;
          continue;
        }
      }
      list.push_back(p);
    }
  }
  if (!ok) return false;
  if (node.kind == TypeNode::SequenceOf) {
    // The element type is stored as a single component, so SEQUENCE OF uses the same tables as
    // SEQUENCE.
    t.first = static_cast<uint32_t>(out_.components.size());
    t.count = 1;
    out_.components.push_back(asn1::Component{name(list[0].n->name), list[0].type, asn1::kNone, 0, 0, 0});
    return true;
  }
  t.first = static_cast<uint32_t>(out_.components.size());
  t.count = static_cast<uint16_t>(list.size());
  if (node.extensible) t.flags |= asn1::kExtensible;
  uint16_t addition = 0;
  int lastGroup = 0;
  for (const Pending &p : list) {
    asn1::Component k{name(p.n->name), p.type, asn1::kNone, 0, 0, 0};
    if (p.n->optional) k.flags |= asn1::kOptional;
    if (p.n->hasDefault) {
      k.flags |= asn1::kDefault;
      // The context c matters here, because a default may name a parameter of the enclosing type.
      if (!evalFor(p.n->defaultValue, p.type, c, k.defaultValue)) ok = false;
    }
    if (p.n->addition) {
      k.flags |= asn1::kAddition;
      // An ungrouped addition gets its own number, while members of one group share one. Additions
      // x, [[ y, z ]], w are numbered 1, 2, 2, 3; root components keep 0.
      if (p.n->group == 0 || p.n->group != lastGroup) ++addition;
      lastGroup = p.n->group;
      if (p.n->group) k.flags |= asn1::kInGroup;
      k.addition = addition;
    } else {
      ++t.rootCount;
    }
    out_.components.push_back(k);
  }
  // table constraints; @refs name siblings, whose own link gives the key field
  std::vector<uint32_t> linkOf(list.size(), asn1::kNone);
  // All links are made before any @ reference is followed, so a reference may point to a component
  // that comes later in the list.
  for (size_t i = 0; i < list.size(); ++i) {
    const Pending &p = list[i];
    if (!p.table) continue;
    uint32_t set = setRef(p.table->set, c, p.table->loc);
    if (set == asn1::kNone) {
      ok = false;
      continue;
    }
    if (out_.objectSets[set].objectClass != p.ci->index) {
      ok = err(p.table->loc, "object set '" + p.table->set + "' is not of class '" + p.n->type->ref + "'");
      continue;
    }
    // Taken after setRef, which may itself append links while resolving the set's objects.
    linkOf[i] = static_cast<uint32_t>(out_.links.size());
    out_.links.push_back(asn1::Link{set, p.field, asn1::kNone16, asn1::kNone16, 0});
    out_.components[t.first + i].link = linkOf[i];
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Pending &p = list[i];
    if (!p.table || linkOf[i] == asn1::kNone || p.table->atRefs.empty()) continue;
    if (p.table->atRefs.size() > 1) {
      ok = err(p.table->loc, "unsupported construct: more than one component reference");
      continue;
    }
    const std::string &ref = p.table->atRefs[0];
    size_t j = 0;
    while (j < list.size() && list[j].n->name != ref) ++j;
    if (j == list.size()) {
      ok = err(p.table->loc, "unknown component '@" + ref + "'");
      continue;
    }
    if (linkOf[j] == asn1::kNone) {
      ok = err(p.table->loc, "component '@" + ref + "' is not constrained by an object set");
      continue;
    }
    // Given id &id ({S}) and value &Value ({S}{@id}), the link of value gets the field position of
    // &id as keyField and the list position of id as refComponent. That position counts from
    // t.first, not from the start of out_.components.
    asn1::Link &l = out_.links[linkOf[i]];
    l.keyField = out_.links[linkOf[j]].field;
    l.refComponent = static_cast<uint16_t>(j);
  }
  return ok;
}

// Reduces a list of values and ranges to one lower and one upper bound; hasLo or hasHi is false
// where that side is open. With size set the numbers are lengths and cannot be negative. An empty
// list leaves the caller's values as they were.
bool Resolver::rangeOf(const std::vector<Element> &elems, Ctx c, bool size, bool &hasLo, int64_t &lo, bool &hasHi,
                       int64_t &hi) {
  bool firstEl = true;
  for (const Element &e : elems) {
    if (e.kind == Element::Size) return err(e.loc, size ? "nested SIZE constraint" : "SIZE constraint on this type");
    bool eLo = true, eHi = true;
    int64_t a = 0, b = 0;
    // A single value is a range whose two ends are the same.
    const Value &vl = e.lo, &vh = e.kind == Element::Range ? e.hi : e.lo;
    if (vl.kind == Value::Min) {
      // MIN in a size is a real bound of 0; for an integer it means there is no lower bound.
      eLo = size;
      a = 0;
    } else if (vl.kind == Value::Max) {
      return err(vl.loc, "MAX as a lower bound");
    } else if (!evalInt(vl, c, a)) {
      return false;
    }
    if (vh.kind == Value::Max) {
      eHi = false;
    } else if (vh.kind == Value::Min) {
      return err(vh.loc, "MIN as an upper bound");
    } else if (!evalInt(vh, c, b)) {
      return false;
    }
    if (eLo && eHi && a > b) return err(e.loc, "empty range " + std::to_string(a) + ".." + std::to_string(b));
    if (size && a < 0) return err(e.loc, "negative size");
    if (firstEl) {
      hasLo = eLo, lo = a, hasHi = eHi, hi = b;
      firstEl = false;
    } else {  // union: the PER-visible bounds are the hull
      // (1..5 | 10..20) becomes 1..20, and the gap is not kept. Once a side is open it stays open,
      // whatever elements follow.
      if (!eLo || (hasLo && a < lo)) hasLo = eLo, lo = a;
      if (!eHi || (hasHi && b > hi)) hasHi = eHi, hi = b;
    }
  }
  return true;
}

// Applies the constraints in source order, narrowing the bounds in t. For INTEGER they limit the
// value, for strings and SEQUENCE OF the length. Just the root part of a constraint is evaluated;
// what follows the extension marker does not affect the bounds.
bool Resolver::applyConstraints(const TypeNode &node, Ctx c, asn1::Type &t) {
  for (const Constraint &k : node.constraints) {
    if (k.table) continue;  // handled with the component
    // Relies on the order of Kind: IA5String and the kinds after it are treated as strings with a
    // length.
    bool sized = t.kind == Kind::BitString || t.kind == Kind::OctetString || t.kind == Kind::SequenceOf ||
                 t.kind >= Kind::IA5String;
    bool hasLo = false, hasHi = false, ext = k.extensible;
    int64_t lo = 0, hi = 0;
    if (t.kind == Kind::Integer) {
      if (!rangeOf(k.root, c, false, hasLo, lo, hasHi, hi)) return false;
    } else if (sized) {
      bool anySize = false;
      for (const Element &e : k.root) {
        if (e.kind != Element::Size) {
          if (t.kind == Kind::SequenceOf) return err(e.loc, "value constraint on SEQUENCE OF");
          continue;  // a value constraint on a string is not PER-visible
        }
        if (anySize) return err(e.loc, "unsupported construct: union of SIZE constraints");
        anySize = true;
        if (!rangeOf(e.size->root, c, true, hasLo, lo, hasHi, hi)) return false;
        // The marker may stand inside SIZE or after it; either makes the bounds extensible.
        ext = ext || e.size->extensible;
      }
      // With no SIZE there is nothing PER-visible, so earlier bounds and extensibility stay
      // untouched.
      if (!anySize) continue;
    } else if (t.kind == Kind::OpenType) {
      return err(k.loc, "unsupported construct: constraint on an open type");
    } else {
      return err(k.loc, "unsupported construct: constraint on this type");
    }
    // serial application: the bounds intersect, the last constraint decides extensibility
    if ((t.flags & asn1::kHasLower) && hasLo) lo = std::max(lo, t.lower);
    else if (t.flags & asn1::kHasLower) hasLo = true, lo = t.lower;
    // For INTEGER (0..255)(10..300) the result is 10..255: the larger lower bound and the smaller
    // upper one. A side the new constraint leaves open keeps the earlier bound.
    if ((t.flags & asn1::kHasUpper) && hasHi) hi = std::min(hi, t.upper);
    else if (t.flags & asn1::kHasUpper) hasHi = true, hi = t.upper;
    if (hasLo && hasHi && lo > hi) return err(k.loc, "constraint excludes every value");
    // Cleared first so that an extensible marker from an earlier constraint or a copied type does
    // not survive a later constraint without one.
    t.flags &= static_cast<uint8_t>(~(asn1::kHasLower | asn1::kHasUpper | asn1::kRangeExtensible));
    // An absent bound is stored as 0, so readers must test kHasLower and kHasUpper before using
    // the numbers.
    t.lower = hasLo ? lo : 0;
    t.upper = hasHi ? hi : 0;
    if (hasLo) t.flags |= asn1::kHasLower;
    if (hasHi) t.flags |= asn1::kHasUpper;
    if (ext) t.flags |= asn1::kRangeExtensible;
  }
  return true;
}

}  // namespace asn1c
