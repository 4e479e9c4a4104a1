// Resolver: turns the parsed modules into the runtime's tables. Types are
// resolved on demand and memoised (named types by name, instances of
// parameterized types by name and actual parameters), so the type table holds
// every type assignment, every anonymous inner type and every instance used.
// This file: names, lookup through IMPORTS, values, and the driver.
#include <fstream>
#include <sstream>

#include "parser.h"
#include "resolver.h"

namespace asn1c {


// An unset file prints as "?", so a default Loc still gives readable text.
std::string locText(const Loc &l) {
  return (l.file ? *l.file : std::string("?")) + ":" + std::to_string(l.line) + ":" + std::to_string(l.column);
}

// Returns the offset of s in out_.names, appending it with a closing NUL only when pool_ has not
// seen it, so equal names share one offset. With 10 bytes already there, "Msg" gets 10 and the
// next new name 14. An empty name gets 0, which readers take as no name.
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

// A definition in m itself wins; otherwise the first import of n names the module to ask next,
// which may import it in turn. The module returned is the one that defines n, and the definition's
// own references must be resolved there. An empty Sym means not found, with nothing reported.
Resolver::Sym Resolver::lookup(const std::string &n, Module *m, int depth) {
  auto &loc = locals_[m];
  auto it = loc.find(n);
  if (it != loc.end()) return {it->second, m};
  // Two modules importing the same name from each other would recurse for ever; after nine hops
  // the name counts as not found.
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
      // Actual parameters hide module names: in Box {BOOLEAN, 4} the dummy hi is bound to 4, and
      // no assignment named hi is looked for.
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
      // a ::= b with b ::= a would never end, so at most 17 references are followed.
      if (depth > 16) return err(v.loc, "circular value reference '" + v.ref + "'");
      // The referenced value is read in its defining module and without the parameters, whose
      // names mean nothing there.
      return evalInt(s.a->value, Ctx{s.m, nullptr}, out, depth + 1);
    }
    default: return err(v.loc, "expected an integer value");
  }
}

// A value of the given type: enumerator and named-number names are looked up in the type.
bool Resolver::evalFor(const Value &v, uint32_t type, Ctx c, int64_t &out) {
  const asn1::Type &t = out_.types[type];
  // For these kinds first and count span out_.values, while a SEQUENCE uses first for its
  // components. DEFAULT ignore on { reject, ignore } matches the second entry and gives 1.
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

// Registers all names and checks the imports, then resolves every assignment, then numbers the
// PDUs. Errors gather within the first two stages, and a failed stage ends the run before the next
// relies on its results. On false, out_ may be partly filled.
bool Resolver::run() {
  bool ok = true;
  for (auto &m : mods_) {
    if (!byName_.emplace(m->name, m.get()).second) ok = err(m->loc, "duplicate module '" + m->name + "'");
    auto &loc = locals_[m.get()];
    for (Assignment &a : m->assignments) {
      // emplace keeps the first definition, so on a duplicate it still points at that one for the
      // message.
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
          // A parameterized type is built only where an instance is used. The "module.name" key
          // must match the one used for governors and the main PDU below.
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
            // A governor given by name counts by the kind it resolves to: with U ::= INTEGER, v U
            // ::= 5 becomes a constant.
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
            // ASN.1 starts object set names with a capital and object names with a small letter,
            // which is what tells Root C from two C here.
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
  // targets_ is an ordered set, so numbers follow type indexes and each target gets one. Entry 0
  // of pdus is already taken, which leaves 0 free to mean no number in the test on mainType below.
  for (uint32_t t : targets_) {
    out_.types[t].pdu = static_cast<uint16_t>(out_.pdus.size());
    out_.pdus.push_back(t);
  }
  if (mainType != asn1::kNone) {
    if (!out_.types[mainType].pdu) {
      out_.types[mainType].pdu = static_cast<uint16_t>(out_.pdus.size());
      out_.pdus.push_back(mainType);
    }
    if (uint32_t n = opt_.mainPduNumber; n && n != out_.types[mainType].pdu) {
      // A fixed number for the main PDU: the targets from that number on move up by one.
      if (n >= out_.pdus.size()) {
        diag_.error(Loc{}, "PDU number " + std::to_string(n) + " for '" + opt_.mainPdu + "' is beyond the " +
                               std::to_string(out_.pdus.size() - 1) + " PDUs");
        return false;
      }
      // Removing first makes n the final position. With the main PDU at 4 and n = 2, the old 2 and
      // 3 become 3 and 4; if it stood below n, those in between move down instead.
      out_.pdus.erase(out_.pdus.begin() + out_.types[mainType].pdu);
      out_.pdus.insert(out_.pdus.begin() + n, mainType);
      for (size_t i = 1; i < out_.pdus.size(); ++i) out_.types[out_.pdus[i]].pdu = static_cast<uint16_t>(i);
    }
    out_.mainPdu = out_.types[mainType].pdu;
  }
  if (out_.pdus.size() > 0xFFFF) {
    diag_.error(Loc{}, "more than 65535 PDUs");
    return false;
  }
  // Until here these cells hold type indexes. This has to follow the last renumbering and run
  // once, since a second pass would take PDU numbers for type indexes.
  for (uint32_t c : typeCells_) out_.cells[c] = out_.types[static_cast<uint32_t>(out_.cells[c])].pdu;
  return true;
}

// The schema only points into this object's tables and at protocol, so both must outlive it and
// the tables must not change meanwhile. pduCount leaves out entry 0, but pdus still starts there,
// so a PDU number indexes it directly.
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
  // Parsing goes on after a failure, so one run reports errors from several files. Names are
  // resolved only when all files parsed, because an import may reach into another file.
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
