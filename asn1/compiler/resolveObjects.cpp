// Information object classes, objects (parsed against the class's WITH
// SYNTAX) and object sets (unions flattened, UNIQUE fields checked).
#include "parser.h"
#include "resolver.h"

namespace asn1c {

namespace {

// A union holds each object once, however often it is named.
void addMember(std::vector<uint32_t> &members, uint32_t object) {
  for (uint32_t m : members)
    if (m == object) return;
  members.push_back(object);
}

}  // namespace

// Builds a class entry on first use and answers later calls from classMemo_. ClassInfo ties the
// source assignment and its module to the index in out_.classes; a null result means failure, and
// callers must test for it before using the index.
const ClassInfo *Resolver::classOf(const Sym &s, const Loc &at) {
  if (s.a->kind != Assignment::Class) {
    err(at, "'" + s.a->name + "' is not a class");
    return nullptr;
  }
  auto it = classMemo_.find(s.a);
  if (it != classMemo_.end()) return &it->second;
  ClassInfo ci{static_cast<uint32_t>(out_.classes.size()), s.a, s.m};
  out_.classes.push_back(asn1::ObjectClass{name(s.a->name), 0, static_cast<uint16_t>(s.a->fields.size()), 0});
  // Objects record which fields they set in a mask built with 1u << f, so f has to stay within
  // 0..31.
  if (s.a->fields.size() > 32) {
    err(at, "unsupported construct: class '" + s.a->name + "' with more than 32 fields");
    return nullptr;
  }
  // Fields are gathered here first because resolving a field's type can reach another class and
  // append that class's fields to out_.fields. Appending them in one go at the end keeps this
  // class's fields consecutive.
  std::vector<asn1::ClassField> fs;
  std::set<std::string> seen;
  bool ok = true;
  for (const FieldSpec &f : s.a->fields) {
    if (!seen.insert(f.name).second) ok = err(f.loc, "duplicate field " + f.name);
    asn1::ClassField cf{name(f.name), asn1::kNone, asn1::kTypeField, 0, 0, 0};
    if (!f.typeField) {
      cf.kind = asn1::kValueField;
      // A class has no parameters here, so its field types resolve in the class's own module with
      // no environment.
      cf.type = typeIndex(*f.type, Ctx{s.m, nullptr});
      if (cf.type == asn1::kNone) {
        ok = false;
        continue;
      }
      // The default is evaluated against the field's resolved type, which is why the type has to
      // come first.
      if (f.hasDefault && !evalFor(f.defaultValue, cf.type, Ctx{s.m, nullptr}, cf.defaultValue)) ok = false;
    }
    if (f.unique) cf.flags |= asn1::kFieldUnique;
    if (f.optional) cf.flags |= asn1::kFieldOptional;
    if (f.hasDefault) cf.flags |= asn1::kFieldDefault;
    fs.push_back(cf);
  }
  if (!ok) return nullptr;
  // firstField was 0 until now; it is taken just before the insert, when no further resolving can
  // move the end of out_.fields.
  out_.classes[ci.index].firstField = static_cast<uint32_t>(out_.fields.size());
  out_.fields.insert(out_.fields.end(), fs.begin(), fs.end());
  return &(classMemo_[s.a] = ci);
}

// Finds an object set by name and returns its index in out_.objectSets, or kNone. Parameters bound
// in the environment are tried first, so a parameter hides a module-level set of the same name.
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
  // Sets and objects are both Deferred assignments; the case of the first letter separates them.
  // Uppercase is a set here, lowercase is an object in resolveObject.
  if (s.a->kind != Assignment::Deferred || s.a->name[0] < 'A' || s.a->name[0] > 'Z') {
    err(at, "'" + n + "' is not an object set");
    return asn1::kNone;
  }
  return resolveSet(s);
}

// Merges several sets into a new unnamed one, used when an actual parameter names more than one
// set. {a, b} and {b, c} give members a, b, c with count 3. All merged members count as root, and
// the result is extensible if one of the operands is.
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
    // The first set fixes the class that later ones are compared with.
    cls = os.objectClass;
    ext = ext || (os.flags & asn1::kSetExtensible);
    for (uint32_t i = 0; i < os.count; ++i) addMember(members, out_.members[os.firstMember + i]);
  }
  asn1::ObjectSet os{0, cls, static_cast<uint32_t>(out_.members.size()), static_cast<uint16_t>(members.size()),
                     static_cast<uint16_t>(members.size()), static_cast<uint8_t>(ext ? asn1::kSetExtensible : 0),
                     {}};
  out_.members.insert(out_.members.end(), members.begin(), members.end());
  out_.objectSets.push_back(os);
  return static_cast<uint32_t>(out_.objectSets.size() - 1);
}

// Parses a named set's deferred tokens, resolves its elements to object indexes and stores them as
// one consecutive run in out_.members. The result is memoized even when it is kNone, so a set that
// failed is not parsed again.
uint32_t Resolver::resolveSet(const Sym &s) {
  auto it = setMemo_.find(s.a);
  if (it != setMemo_.end()) return it->second;
  // busy_ holds the sets now being resolved. Meeting one again means it was reached through its
  // own elements, and without this test the recursion would not end.
  if (!busy_.insert(s.a).second) {
    err(s.a->loc, "object set '" + s.a->name + "' contains itself");
    return asn1::kNone;
  }
  uint32_t result = asn1::kNone;
  Sym g = need(s.a->governor, Ctx{s.m, nullptr}, s.a->loc);
  const ClassInfo *ci = g.a ? classOf(g, s.a->loc) : nullptr;
  SetSpec set;
  Parser p(s.m->tokens, diag_, s.a->begin);
  if (ci && p.parseSetSpec(set)) {
    // Members stay local until the whole set is known, since resolving an element may append other
    // sets' members to out_.members.
    std::vector<uint32_t> members;
    uint16_t rootCount = 0;
    bool ok = true;
    // Root goes first so that rootCount can mark the split. Root {a, b} with additions {b, c}
    // gives a, b, c and rootCount 2: b keeps its root place.
    for (const auto *part : {&set.root, &set.additions}) {
      for (const SetElem &e : *part) {
        if (e.kind == SetElem::Inline) {
          // An object written in place has no name, hence offset 0.
          uint32_t o = makeObject(*ci, s.m, e.begin, 0, e.loc);
          if (o == asn1::kNone) ok = false;
          else addMember(members, o);
        } else if (e.kind == SetElem::ObjectRef) {
          Sym os = need(e.ref, Ctx{s.m, nullptr}, e.loc);
          uint32_t o = os.a ? resolveObject(os) : asn1::kNone;
          if (o == asn1::kNone) {
            ok = false;
          } else if (out_.objects[o].objectClass != ci->index) {
            ok = err(e.loc, "object '" + e.ref + "' is not of class '" + s.a->governor + "'");
          } else {
            addMember(members, o);
          }
        } else {
          uint32_t sub = setRef(e.ref, Ctx{s.m, nullptr}, e.loc);
          if (sub == asn1::kNone) {
            ok = false;
          } else if (out_.objectSets[sub].objectClass != ci->index) {
            ok = err(e.loc, "object set '" + e.ref + "' is not of class '" + s.a->governor + "'");
          } else {
            const asn1::ObjectSet sub2 = out_.objectSets[sub];
            for (uint32_t i = 0; i < sub2.count; ++i) addMember(members, out_.members[sub2.firstMember + i]);
          }
        }
      }
      if (part == &set.root) rootCount = static_cast<uint16_t>(members.size());
    }
    // the UNIQUE field identifies an object within the set
    const asn1::ObjectClass &cls = out_.classes[ci->index];
    for (uint16_t f = 0; ok && f < cls.fieldCount; ++f) {
      if (!(out_.fields[cls.firstField + f].flags & asn1::kFieldUnique)) continue;
      std::map<int64_t, size_t> seen;
      for (size_t i = 0; i < members.size(); ++i) {
        const asn1::Object &o = out_.objects[members[i]];
        // A field the object left out takes no part in the comparison, even if a default filled
        // its cell.
        if (!(o.given & (1u << f))) continue;
        // For a value field the cell holds the evaluated number, so two objects that write the
        // same value differently still collide.
        if (!seen.emplace(out_.cells[o.firstCell + f], i).second)
          ok = err(s.a->loc, "object set '" + s.a->name + "' has two objects with " + ci->a->fields[f].name + " " + std::to_string(out_.cells[o.firstCell + f]));
      }
    }
    if (ok) {
      asn1::ObjectSet os{name(s.a->name), ci->index, static_cast<uint32_t>(out_.members.size()),
                         static_cast<uint16_t>(members.size()), rootCount,
                         static_cast<uint8_t>(set.extensible ? asn1::kSetExtensible : 0), {}};
      out_.members.insert(out_.members.end(), members.begin(), members.end());
      result = static_cast<uint32_t>(out_.objectSets.size());
      out_.objectSets.push_back(os);
    }
  }
  busy_.erase(s.a);
  setMemo_[s.a] = result;
  return result;
}

// Resolves a named object once and memoizes the index, or kNone on failure. Successful ones are
// also listed by name in namedObjects.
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

// Parses one object at token position begin using its class's syntax, then turns the settings into
// a row of cells, one per class field. Named and inline objects both come through here. On failure
// no entry for this object is appended.
uint32_t Resolver::makeObject(const ClassInfo &ci, Module *m, size_t begin, uint32_t nameOff, const Loc &at) {
  if (!ci.a->hasSyntax) {
    err(at, "unsupported construct: object of class '" + ci.a->name + "' without WITH SYNTAX");
    return asn1::kNone;
  }
  std::vector<Setting> settings;
  Parser p(m->tokens, diag_, begin);
  if (!p.parseObject(ci.a->syntax, ci.a->fields, settings)) return asn1::kNone;
  // Copied, because resolving a setting below may add classes and move the vector.
  const asn1::ObjectClass cls = out_.classes[ci.index];
  asn1::Object o{nameOff, ci.index, static_cast<uint32_t>(out_.cells.size()), 0};
  std::vector<int64_t> cells(cls.fieldCount, 0);
  bool ok = true;
  for (uint16_t f = 0; f < cls.fieldCount; ++f) {
    const asn1::ClassField cf = out_.fields[cls.firstField + f];  // a copy: resolving may add fields
    const FieldSpec &fs = ci.a->fields[f];
    // Settings are read by field position, in step with the class's field list.
    const Setting &st = settings[f];
    if (!st.given) {
      // A default fills the cell but leaves the given bit clear. An omitted optional field keeps
      // 0, so the given mask is what tells it from a real 0.
      if (cf.flags & asn1::kFieldDefault) cells[f] = cf.defaultValue;
      else if (!(cf.flags & asn1::kFieldOptional)) ok = err(at, "object has no " + fs.name);
      continue;
    }
    o.given |= 1u << f;
    if (cf.kind == asn1::kTypeField) {
      // The setting belongs to the module that defines the object, which may not be the class's
      // module, so names resolve in m.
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
  // A cell holding a type index looks like one holding a number, so the absolute positions of the
  // type cells are recorded. This needs the final firstCell.
  for (uint16_t f = 0; f < cls.fieldCount; ++f)
    if (out_.fields[cls.firstField + f].kind == asn1::kTypeField && (o.given & (1u << f)))
      typeCells_.push_back(o.firstCell + f);
  out_.cells.insert(out_.cells.end(), cells.begin(), cells.end());
  out_.objects.push_back(o);
  return static_cast<uint32_t>(out_.objects.size() - 1);
}

}  // namespace asn1c
