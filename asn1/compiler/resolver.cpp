// Resolver: turns the parsed modules into the runtime's tables. Types are
// resolved on demand and memoised (named types by name, instances of
// parameterized types by name and actual parameters), so the type table holds
// every type assignment, every anonymous inner type and every instance used.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "compile.h"
#include "parser.h"

namespace asn1c {

namespace {

using asn1::Kind;

struct Bound {  // an actual parameter, resolved
  enum Kind { Type, Value, Set } kind = Type;
  uint32_t index = 0;  // Type: type index; Set: object set index
  int64_t value = 0;
};
using Env = std::map<std::string, Bound>;

struct Ctx {
  Module *m;
  const Env *env;
};

struct ClassInfo {
  uint32_t index;
  Assignment *a;
  Module *m;
};

const char *builtinName(Kind k) {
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

std::string locText(const Loc &l) {
  return (l.file ? *l.file : std::string("?")) + ":" + std::to_string(l.line) + ":" + std::to_string(l.column);
}

class Resolver {
 public:
  Resolver(std::vector<std::unique_ptr<Module>> &mods, const Options &opt, Compiled &out, Diag &diag)
      : mods_(mods), opt_(opt), out_(out), diag_(diag) {}

  bool run();

 private:
  struct Sym {
    Assignment *a = nullptr;
    Module *m = nullptr;
  };

  bool err(const Loc &at, const std::string &text) {
    diag_.error(at, text);
    return false;
  }
  uint32_t name(const std::string &s);
  Sym lookup(const std::string &n, Module *m, int depth = 0);
  Sym need(const std::string &n, Ctx c, const Loc &at);

  uint32_t typeIndex(const TypeNode &node, Ctx c);                  // a type used somewhere
  uint32_t namedType(const Sym &s, const Env &env, const std::string &key);
  uint32_t refTarget(const TypeNode &node, Ctx c);
  bool build(const TypeNode &node, Ctx c, const std::string &tname, asn1::Type &t);
  bool buildComponents(const TypeNode &node, Ctx c, asn1::Type &t);
  bool buildNamed(const TypeNode &node, Ctx c, asn1::Type &t);
  bool applyConstraints(const TypeNode &node, Ctx c, asn1::Type &t);
  bool rangeOf(const std::vector<Element> &elems, Ctx c, bool size, bool &hasLo, int64_t &lo, bool &hasHi,
               int64_t &hi);
  uint32_t openType();
  bool fieldRef(const TypeNode &node, Ctx c, uint32_t &type, const ClassInfo *&ci, uint16_t &field);

  bool evalInt(const Value &v, Ctx c, int64_t &out, int depth = 0);
  bool evalFor(const Value &v, uint32_t type, Ctx c, int64_t &out);

  const ClassInfo *classOf(const Sym &s, const Loc &at);
  uint32_t setRef(const std::string &n, Ctx c, const Loc &at);
  uint32_t resolveSet(const Sym &s);
  uint32_t resolveObject(const Sym &s);
  uint32_t makeObject(const ClassInfo &ci, Module *m, size_t begin, uint32_t nameOff, const Loc &at);
  uint32_t unionSet(const std::vector<std::string> &refs, Ctx c, const Loc &at);

  std::vector<std::unique_ptr<Module>> &mods_;
  const Options &opt_;
  Compiled &out_;
  Diag &diag_;
  std::map<std::string, Module *> byName_;
  std::map<const Module *, std::map<std::string, Assignment *>> locals_;
  std::map<std::string, uint32_t> pool_;
  std::map<std::string, uint32_t> typeMemo_;
  std::map<const Assignment *, ClassInfo> classMemo_;
  std::map<const Assignment *, uint32_t> setMemo_, objectMemo_;
  std::set<const Assignment *> busy_;    // object sets being resolved
  std::set<uint32_t> building_;         // named types being built
  std::set<uint32_t> targets_;          // types an open type can carry
  std::vector<uint32_t> typeCells_;     // cells holding a type index, renumbered to PDU numbers
  uint32_t openType_ = asn1::kNone;
};

uint32_t Resolver::name(const std::string &s) {
  if (s.empty()) return 0;
  auto it = pool_.find(s);
  if (it != pool_.end()) return it->second;
  uint32_t off = static_cast<uint32_t>(out_.names.size());
  out_.names += s;
  out_.names += '\0';
  pool_[s] = off;
  return off;
}

Resolver::Sym Resolver::lookup(const std::string &n, Module *m, int depth) {
  auto &loc = locals_[m];
  auto it = loc.find(n);
  if (it != loc.end()) return {it->second, m};
  if (depth > 8) return {};
  for (const Import &i : m->imports) {
    if (i.name != n) continue;
    auto mi = byName_.find(i.module);
    if (mi == byName_.end()) return {};
    return lookup(n, mi->second, depth + 1);
  }
  return {};
}

Resolver::Sym Resolver::need(const std::string &n, Ctx c, const Loc &at) {
  Sym s = lookup(n, c.m);
  if (!s.a) err(at, "unknown reference '" + n + "'");
  return s;
}

// ---------------------------------------------------------------- values

bool Resolver::evalInt(const Value &v, Ctx c, int64_t &out, int depth) {
  switch (v.kind) {
    case Value::Number: out = v.number; return true;
    case Value::True: out = 1; return true;
    case Value::False: out = 0; return true;
    case Value::Ref: {
      if (c.env) {
        auto e = c.env->find(v.ref);
        if (e != c.env->end()) {
          if (e->second.kind != Bound::Value) return err(v.loc, "'" + v.ref + "' is not a value");
          out = e->second.value;
          return true;
        }
      }
      Sym s = need(v.ref, c, v.loc);
      if (!s.a) return false;
      if (s.a->kind != Assignment::Value) return err(v.loc, "'" + v.ref + "' is not an integer value");
      if (depth > 16) return err(v.loc, "circular value reference '" + v.ref + "'");
      return evalInt(s.a->value, Ctx{s.m, nullptr}, out, depth + 1);
    }
    default: return err(v.loc, "expected an integer value");
  }
}

// A value of the given type: enumerator and named-number names are looked up in the type.
bool Resolver::evalFor(const Value &v, uint32_t type, Ctx c, int64_t &out) {
  const asn1::Type &t = out_.types[type];
  if (v.kind == Value::Ref && (t.kind == Kind::Enumerated || t.kind == Kind::Integer)) {
    for (uint32_t i = 0; i < t.count; ++i) {
      const asn1::NamedValue &nv = out_.values[t.first + i];
      if (v.ref == out_.names.c_str() + nv.name) {
        out = nv.value;
        return true;
      }
    }
    if (t.kind == Kind::Enumerated) return err(v.loc, "'" + v.ref + "' is not an enumerator of the type");
  }
  if (t.kind == Kind::Boolean && v.kind != Value::True && v.kind != Value::False)
    return err(v.loc, "expected TRUE or FALSE");
  if (t.kind != Kind::Boolean && t.kind != Kind::Integer && t.kind != Kind::Enumerated)
    return err(v.loc, "unsupported construct: value of a type other than INTEGER, ENUMERATED or BOOLEAN");
  return evalInt(v, c, out);
}

// ---------------------------------------------------------------- types

uint32_t Resolver::openType() {
  if (openType_ == asn1::kNone) {
    asn1::Type t{};
    t.kind = Kind::OpenType;
    openType_ = static_cast<uint32_t>(out_.types.size());
    out_.types.push_back(t);
  }
  return openType_;
}

uint32_t Resolver::namedType(const Sym &s, const Env &env, const std::string &key) {
  auto it = typeMemo_.find(key);
  if (it != typeMemo_.end()) return it->second;
  uint32_t idx = static_cast<uint32_t>(out_.types.size());
  out_.types.push_back(asn1::Type{});
  typeMemo_[key] = idx;
  asn1::Type t{};
  building_.insert(idx);
  bool ok = build(*s.a->type, Ctx{s.m, &env}, s.a->name, t);
  building_.erase(idx);
  if (!ok) return asn1::kNone;
  out_.types[idx] = t;
  return idx;
}

uint32_t Resolver::refTarget(const TypeNode &node, Ctx c) {
  if (c.env) {
    auto e = c.env->find(node.ref);
    if (e != c.env->end()) {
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
  key += "{";
  for (size_t i = 0; i < node.actuals.size(); ++i) {
    const Param &p = s.a->params[i];
    const Actual &a = node.actuals[i];
    Bound b;
    bool isClass = false;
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

uint32_t Resolver::typeIndex(const TypeNode &node, Ctx c) {
  if (node.kind == TypeNode::Ref && node.constraints.empty()) return refTarget(node, c);
  asn1::Type t{};
  uint32_t idx = static_cast<uint32_t>(out_.types.size());
  out_.types.push_back(t);
  if (!build(node, c, "", t)) return asn1::kNone;
  out_.types[idx] = t;
  return idx;
}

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
  if (!tname.empty()) t.name = name(tname);
  return applyConstraints(node, c, t);
}

bool Resolver::buildNamed(const TypeNode &node, Ctx c, asn1::Type &t) {
  struct Item {
    int64_t value;
    const NamedNumber *n;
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
    std::stable_sort(root.begin(), root.end(), [](const Item &a, const Item &b) { return a.value < b.value; });
    // additions: each above the one before it and clear of the root; an
    // unnumbered one takes the smallest such value (X.680 20.4)
    bool first = true;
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
  t.first = static_cast<uint32_t>(out_.values.size());
  t.count = static_cast<uint16_t>(root.size() + ext.size());
  t.rootCount = static_cast<uint16_t>(root.size());
  for (const auto *list : {&root, &ext})
    for (const Item &it : *list) out_.values.push_back(asn1::NamedValue{it.value, name(it.n->name), it.decl, 0});
  return true;
}

bool Resolver::buildComponents(const TypeNode &node, Ctx c, asn1::Type &t) {
  struct Pending {
    const ComponentNode *n;
    uint32_t type;
    const ClassInfo *ci = nullptr;
    uint16_t field = 0;
    const Constraint *table = nullptr;
  };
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
        if (!build(*cn.type, c, "", ft)) {
          ok = false;
          continue;
        }
        if (!fieldRef(*cn.type, c, p.type, p.ci, p.field)) {
          ok = false;
          continue;
        }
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
      if (!evalFor(p.n->defaultValue, p.type, c, k.defaultValue)) ok = false;
    }
    if (p.n->addition) {
      k.flags |= asn1::kAddition;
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
    asn1::Link &l = out_.links[linkOf[i]];
    l.keyField = out_.links[linkOf[j]].field;
    l.refComponent = static_cast<uint16_t>(j);
  }
  return ok;
}

bool Resolver::rangeOf(const std::vector<Element> &elems, Ctx c, bool size, bool &hasLo, int64_t &lo, bool &hasHi,
                       int64_t &hi) {
  bool firstEl = true;
  for (const Element &e : elems) {
    if (e.kind == Element::Size) return err(e.loc, size ? "nested SIZE constraint" : "SIZE constraint on this type");
    bool eLo = true, eHi = true;
    int64_t a = 0, b = 0;
    const Value &vl = e.lo, &vh = e.kind == Element::Range ? e.hi : e.lo;
    if (vl.kind == Value::Min) {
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
      if (!eLo || (hasLo && a < lo)) hasLo = eLo, lo = a;
      if (!eHi || (hasHi && b > hi)) hasHi = eHi, hi = b;
    }
  }
  return true;
}

bool Resolver::applyConstraints(const TypeNode &node, Ctx c, asn1::Type &t) {
  for (const Constraint &k : node.constraints) {
    if (k.table) continue;  // handled with the component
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
        ext = ext || e.size->extensible;
      }
      if (!anySize) continue;
    } else if (t.kind == Kind::OpenType) {
      return err(k.loc, "unsupported construct: constraint on an open type");
    } else {
      return err(k.loc, "unsupported construct: constraint on this type");
    }
    // serial application: the bounds intersect, the last constraint decides extensibility
    if ((t.flags & asn1::kHasLower) && hasLo) lo = std::max(lo, t.lower);
    else if (t.flags & asn1::kHasLower) hasLo = true, lo = t.lower;
    if ((t.flags & asn1::kHasUpper) && hasHi) hi = std::min(hi, t.upper);
    else if (t.flags & asn1::kHasUpper) hasHi = true, hi = t.upper;
    if (hasLo && hasHi && lo > hi) return err(k.loc, "constraint excludes every value");
    t.flags &= static_cast<uint8_t>(~(asn1::kHasLower | asn1::kHasUpper | asn1::kRangeExtensible));
    t.lower = hasLo ? lo : 0;
    t.upper = hasHi ? hi : 0;
    if (hasLo) t.flags |= asn1::kHasLower;
    if (hasHi) t.flags |= asn1::kHasUpper;
    if (ext) t.flags |= asn1::kRangeExtensible;
  }
  return true;
}

// ---------------------------------------------------------------- objects

const ClassInfo *Resolver::classOf(const Sym &s, const Loc &at) {
  if (s.a->kind != Assignment::Class) {
    err(at, "'" + s.a->name + "' is not a class");
    return nullptr;
  }
  auto it = classMemo_.find(s.a);
  if (it != classMemo_.end()) return &it->second;
  ClassInfo ci{static_cast<uint32_t>(out_.classes.size()), s.a, s.m};
  out_.classes.push_back(asn1::ObjectClass{name(s.a->name), 0, static_cast<uint16_t>(s.a->fields.size()), 0});
  std::vector<asn1::ClassField> fs;
  std::set<std::string> seen;
  bool ok = true;
  for (const FieldSpec &f : s.a->fields) {
    if (!seen.insert(f.name).second) ok = err(f.loc, "duplicate field " + f.name);
    asn1::ClassField cf{name(f.name), asn1::kNone, asn1::kTypeField, 0, 0, 0};
    if (!f.typeField) {
      cf.kind = asn1::kValueField;
      cf.type = typeIndex(*f.type, Ctx{s.m, nullptr});
      if (cf.type == asn1::kNone) {
        ok = false;
        continue;
      }
      if (f.hasDefault && !evalFor(f.defaultValue, cf.type, Ctx{s.m, nullptr}, cf.defaultValue)) ok = false;
    }
    if (f.unique) cf.flags |= asn1::kFieldUnique;
    if (f.optional) cf.flags |= asn1::kFieldOptional;
    if (f.hasDefault) cf.flags |= asn1::kFieldDefault;
    fs.push_back(cf);
  }
  if (!ok) return nullptr;
  out_.classes[ci.index].firstField = static_cast<uint32_t>(out_.fields.size());
  out_.fields.insert(out_.fields.end(), fs.begin(), fs.end());
  return &(classMemo_[s.a] = ci);
}

uint32_t Resolver::setRef(const std::string &n, Ctx c, const Loc &at) {
  if (c.env) {
    auto e = c.env->find(n);
    if (e != c.env->end()) {
      if (e->second.kind != Bound::Set) {
        err(at, "'" + n + "' is not an object set");
        return asn1::kNone;
      }
      return e->second.index;
    }
  }
  Sym s = need(n, c, at);
  if (!s.a) return asn1::kNone;
  if (s.a->kind != Assignment::Deferred || s.a->name[0] < 'A' || s.a->name[0] > 'Z') {
    err(at, "'" + n + "' is not an object set");
    return asn1::kNone;
  }
  return resolveSet(s);
}

uint32_t Resolver::unionSet(const std::vector<std::string> &refs, Ctx c, const Loc &at) {
  std::vector<uint32_t> members;
  uint32_t cls = asn1::kNone;
  bool ext = false;
  for (const std::string &r : refs) {
    uint32_t s = setRef(r, c, at);
    if (s == asn1::kNone) return asn1::kNone;
    const asn1::ObjectSet os = out_.objectSets[s];
    if (cls != asn1::kNone && os.objectClass != cls) {
      err(at, "object sets of different classes in one union");
      return asn1::kNone;
    }
    cls = os.objectClass;
    ext = ext || (os.flags & asn1::kSetExtensible);
    for (uint32_t i = 0; i < os.count; ++i) members.push_back(out_.members[os.firstMember + i]);
  }
  asn1::ObjectSet os{0, cls, static_cast<uint32_t>(out_.members.size()), static_cast<uint16_t>(members.size()),
                     static_cast<uint16_t>(members.size()), static_cast<uint8_t>(ext ? asn1::kSetExtensible : 0),
                     {}};
  out_.members.insert(out_.members.end(), members.begin(), members.end());
  out_.objectSets.push_back(os);
  return static_cast<uint32_t>(out_.objectSets.size() - 1);
}

uint32_t Resolver::resolveSet(const Sym &s) {
  auto it = setMemo_.find(s.a);
  if (it != setMemo_.end()) return it->second;
  if (!busy_.insert(s.a).second) {
    err(s.a->loc, "object set '" + s.a->name + "' contains itself");
    return asn1::kNone;
  }
  uint32_t result = asn1::kNone;
  Sym g = need(s.a->governor, Ctx{s.m, nullptr}, s.a->loc);
  const ClassInfo *ci = g.a ? classOf(g, s.a->loc) : nullptr;
  SetSpec spec;
  Parser p(s.m->tokens, diag_, s.a->begin);
  if (ci && p.parseSetSpec(spec)) {
    std::vector<uint32_t> members;
    uint16_t rootCount = 0;
    bool ok = true;
    for (const auto *part : {&spec.root, &spec.additions}) {
      for (const SetElem &e : *part) {
        if (e.kind == SetElem::Inline) {
          uint32_t o = makeObject(*ci, s.m, e.begin, 0, e.loc);
          if (o == asn1::kNone) ok = false;
          else members.push_back(o);
        } else if (e.kind == SetElem::ObjectRef) {
          Sym os = need(e.ref, Ctx{s.m, nullptr}, e.loc);
          uint32_t o = os.a ? resolveObject(os) : asn1::kNone;
          if (o == asn1::kNone) {
            ok = false;
          } else if (out_.objects[o].objectClass != ci->index) {
            ok = err(e.loc, "object '" + e.ref + "' is not of class '" + s.a->governor + "'");
          } else {
            members.push_back(o);
          }
        } else {
          uint32_t sub = setRef(e.ref, Ctx{s.m, nullptr}, e.loc);
          if (sub == asn1::kNone) {
            ok = false;
          } else if (out_.objectSets[sub].objectClass != ci->index) {
            ok = err(e.loc, "object set '" + e.ref + "' is not of class '" + s.a->governor + "'");
          } else {
            const asn1::ObjectSet sub2 = out_.objectSets[sub];
            for (uint32_t i = 0; i < sub2.count; ++i) members.push_back(out_.members[sub2.firstMember + i]);
          }
        }
      }
      if (part == &spec.root) rootCount = static_cast<uint16_t>(members.size());
    }
    // the UNIQUE field identifies an object within the set
    const asn1::ObjectClass &cls = out_.classes[ci->index];
    for (uint16_t f = 0; ok && f < cls.fieldCount; ++f) {
      if (!(out_.fields[cls.firstField + f].flags & asn1::kFieldUnique)) continue;
      std::map<int64_t, size_t> seen;
      for (size_t i = 0; i < members.size(); ++i) {
        const asn1::Object &o = out_.objects[members[i]];
        if (!(o.given & (1u << f))) continue;
        if (!seen.emplace(out_.cells[o.firstCell + f], i).second)
          ok = err(s.a->loc, "object set '" + s.a->name + "' has two objects with " + ci->a->fields[f].name + " " + std::to_string(out_.cells[o.firstCell + f]));
      }
    }
    if (ok) {
      asn1::ObjectSet os{name(s.a->name), ci->index, static_cast<uint32_t>(out_.members.size()),
                         static_cast<uint16_t>(members.size()), rootCount,
                         static_cast<uint8_t>(spec.extensible ? asn1::kSetExtensible : 0), {}};
      out_.members.insert(out_.members.end(), members.begin(), members.end());
      result = static_cast<uint32_t>(out_.objectSets.size());
      out_.objectSets.push_back(os);
    }
  }
  busy_.erase(s.a);
  setMemo_[s.a] = result;
  return result;
}

uint32_t Resolver::resolveObject(const Sym &s) {
  auto it = objectMemo_.find(s.a);
  if (it != objectMemo_.end()) return it->second;
  if (s.a->kind != Assignment::Deferred || s.a->name[0] < 'a' || s.a->name[0] > 'z') {
    err(s.a->loc, "'" + s.a->name + "' is not an information object");
    return objectMemo_[s.a] = asn1::kNone;
  }
  Sym g = need(s.a->governor, Ctx{s.m, nullptr}, s.a->loc);
  const ClassInfo *ci = g.a ? classOf(g, s.a->loc) : nullptr;
  uint32_t o = ci ? makeObject(*ci, s.m, s.a->begin, name(s.a->name), s.a->loc) : asn1::kNone;
  if (o != asn1::kNone) out_.namedObjects.push_back(NamedObject{s.a->name, o});
  return objectMemo_[s.a] = o;
}

uint32_t Resolver::makeObject(const ClassInfo &ci, Module *m, size_t begin, uint32_t nameOff, const Loc &at) {
  if (!ci.a->hasSyntax) {
    err(at, "unsupported construct: object of class '" + ci.a->name + "' without WITH SYNTAX");
    return asn1::kNone;
  }
  std::vector<Setting> settings;
  Parser p(m->tokens, diag_, begin);
  if (!p.parseObject(ci.a->syntax, ci.a->fields, settings)) return asn1::kNone;
  const asn1::ObjectClass cls = out_.classes[ci.index];
  asn1::Object o{nameOff, ci.index, static_cast<uint32_t>(out_.cells.size()), 0};
  std::vector<int64_t> cells(cls.fieldCount, 0);
  bool ok = true;
  for (uint16_t f = 0; f < cls.fieldCount; ++f) {
    const asn1::ClassField cf = out_.fields[cls.firstField + f];  // a copy: resolving may add fields
    const FieldSpec &fs = ci.a->fields[f];
    const Setting &st = settings[f];
    if (!st.given) {
      if (cf.flags & asn1::kFieldDefault) cells[f] = cf.defaultValue;
      else if (!(cf.flags & asn1::kFieldOptional)) ok = err(at, "object has no " + fs.name);
      continue;
    }
    o.given |= 1u << f;
    if (cf.kind == asn1::kTypeField) {
      uint32_t type = typeIndex(*st.type, Ctx{m, nullptr});
      if (type == asn1::kNone) {
        ok = false;
        continue;
      }
      // an inline type setting (TYPE OCTET STRING) is named after its built-in type
      if (!out_.types[type].name) out_.types[type].name = name(builtinName(out_.types[type].kind));
      targets_.insert(type);
      cells[f] = type;
    } else if (!evalFor(st.value, cf.type, Ctx{m, nullptr}, cells[f])) {
      ok = false;
    }
  }
  if (!ok) return asn1::kNone;
  // nested resolution above may have appended cells: place ours now
  o.firstCell = static_cast<uint32_t>(out_.cells.size());
  for (uint16_t f = 0; f < cls.fieldCount; ++f)
    if (out_.fields[cls.firstField + f].kind == asn1::kTypeField && (o.given & (1u << f)))
      typeCells_.push_back(o.firstCell + f);
  out_.cells.insert(out_.cells.end(), cells.begin(), cells.end());
  out_.objects.push_back(o);
  return static_cast<uint32_t>(out_.objects.size() - 1);
}

// ---------------------------------------------------------------- driver

bool Resolver::run() {
  bool ok = true;
  for (auto &m : mods_) {
    if (!byName_.emplace(m->name, m.get()).second) ok = err(m->loc, "duplicate module '" + m->name + "'");
    auto &loc = locals_[m.get()];
    for (Assignment &a : m->assignments) {
      auto [it, fresh] = loc.emplace(a.name, &a);
      if (!fresh) ok = err(a.loc, "duplicate definition of '" + a.name + "' (first at " + locText(it->second->loc) + ")");
    }
  }
  for (auto &m : mods_) {
    std::set<std::string> seen;
    for (const Import &i : m->imports) {
      auto mi = byName_.find(i.module);
      if (mi == byName_.end()) {
        ok = err(i.loc, "unknown module '" + i.module + "'");
      } else if (!lookup(i.name, mi->second).a) {
        ok = err(i.loc, "'" + i.name + "' is not defined in module " + i.module);
      } else if (locals_[m.get()].count(i.name)) {
        ok = err(i.loc, "'" + i.name + "' is both imported and defined");
      }
    }
  }
  if (!ok) return false;
  for (auto &m : mods_) {
    for (Assignment &a : m->assignments) {
      Sym s{&a, m.get()};
      switch (a.kind) {
        case Assignment::Type:
          if (a.params.empty() && namedType(s, Env{}, m->name + "." + a.name) == asn1::kNone) ok = false;
          break;
        case Assignment::Class:
          if (!classOf(s, a.loc)) ok = false;
          break;
        case Assignment::Value: {
          int64_t v;
          bool isInt = !a.governorType || a.governorType->kind == TypeNode::Integer;
          if (!a.governorType) {
            Sym g = need(a.governor, Ctx{m.get(), nullptr}, a.loc);
            uint32_t t = g.a && g.a->kind == Assignment::Type && g.a->params.empty()
                             ? namedType(g, Env{}, g.m->name + "." + g.a->name)
                             : asn1::kNone;
            if (t == asn1::kNone) {
              ok = err(a.loc, "'" + a.governor + "' is not a type");
              break;
            }
            isInt = out_.types[t].kind == Kind::Integer;
          }
          if (!isInt) break;  // only INTEGER values become constants
          if (!evalInt(a.value, Ctx{m.get(), nullptr}, v)) ok = false;
          else out_.constants.push_back(Constant{a.name, v});
          break;
        }
        case Assignment::Deferred: {
          if (a.governorType) break;  // a structured value of a built-in type: not needed by the tables
          Sym g = need(a.governor, Ctx{m.get(), nullptr}, a.loc);
          if (!g.a) {
            ok = false;
          } else if (g.a->kind != Assignment::Class) {
            // a value of a structured type (e.g. an OBJECT IDENTIFIER value): not needed by the tables
          } else if (a.name[0] >= 'A' && a.name[0] <= 'Z') {
            if (resolveSet(s) == asn1::kNone) ok = false;
          } else if (resolveObject(s) == asn1::kNone) {
            ok = false;
          }
          break;
        }
      }
    }
  }
  if (!ok || diag_.failed()) return false;
  // PDU numbers: every open-type target in type order, then the main PDU
  uint32_t mainType = asn1::kNone;
  if (!opt_.mainPdu.empty()) {
    for (auto &m : mods_) {
      Sym s = lookup(opt_.mainPdu, m.get());
      if (s.a && s.a->kind == Assignment::Type && s.a->params.empty() && s.m == m.get()) {
        mainType = typeMemo_[m->name + "." + s.a->name];
        break;
      }
    }
    if (mainType == asn1::kNone) {
      diag_.error(Loc{}, "no type '" + opt_.mainPdu + "' for the main PDU");
      return false;
    }
  }
  for (uint32_t t : targets_) {
    out_.types[t].pdu = static_cast<uint16_t>(out_.pdus.size());
    out_.pdus.push_back(t);
  }
  if (mainType != asn1::kNone) {
    if (!out_.types[mainType].pdu) {
      out_.types[mainType].pdu = static_cast<uint16_t>(out_.pdus.size());
      out_.pdus.push_back(mainType);
    }
    out_.mainPdu = out_.types[mainType].pdu;
  }
  if (out_.pdus.size() > 0xFFFF) {
    diag_.error(Loc{}, "more than 65535 PDUs");
    return false;
  }
  for (uint32_t c : typeCells_) out_.cells[c] = out_.types[static_cast<uint32_t>(out_.cells[c])].pdu;
  return true;
}

}  // namespace

asn1::Schema Compiled::view(const char *protocol) const {
  asn1::Schema s{};
  s.version = asn1::kSchemaVersion;
  s.flags = asn1::kNamesPresent | (objectSets.empty() ? 0u : uint32_t{asn1::kAutoOpenType});
  s.protocol = protocol;
  s.types = types.data(), s.typeCount = static_cast<uint32_t>(types.size());
  s.components = components.data(), s.componentCount = static_cast<uint32_t>(components.size());
  s.values = values.data(), s.valueCount = static_cast<uint32_t>(values.size());
  s.links = links.data(), s.linkCount = static_cast<uint32_t>(links.size());
  s.classes = classes.data(), s.classCount = static_cast<uint32_t>(classes.size());
  s.fields = fields.data(), s.fieldCount = static_cast<uint32_t>(fields.size());
  s.objects = objects.data(), s.objectCount = static_cast<uint32_t>(objects.size());
  s.cells = cells.data(), s.cellCount = static_cast<uint32_t>(cells.size());
  s.objectSets = objectSets.data(), s.objectSetCount = static_cast<uint32_t>(objectSets.size());
  s.members = members.data(), s.memberCount = static_cast<uint32_t>(members.size());
  s.pdus = pdus.data(), s.pduCount = static_cast<uint32_t>(pdus.size() - 1);
  s.mainPdu = mainPdu;
  s.names = names.data(), s.namesSize = static_cast<uint32_t>(names.size());
  return s;
}

bool compile(std::vector<std::unique_ptr<Module>> &modules, const Options &opt, Compiled &out, Diag &diag) {
  Resolver r(modules, opt, out, diag);
  return r.run();
}

bool compileSources(const std::vector<std::pair<std::string, std::string>> &sources, const Options &opt,
                    Compiled &out, Diag &diag) {
  std::vector<std::unique_ptr<Module>> modules;
  bool ok = true;
  for (const auto &[file, text] : sources)
    if (!parseSource(file, text, modules, diag)) ok = false;
  return ok && compile(modules, opt, out, diag);
}

bool compileFiles(const std::vector<std::string> &files, const Options &opt, Compiled &out, Diag &diag) {
  std::vector<std::pair<std::string, std::string>> sources;
  for (const std::string &f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      diag.error(Loc{}, "cannot read " + f);
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sources.emplace_back(f, text.str());
  }
  return compileSources(sources, opt, out, diag);
}

}  // namespace asn1c
