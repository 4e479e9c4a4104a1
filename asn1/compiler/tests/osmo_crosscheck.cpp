// Cross-check of the compiled RANAP schema against an independent
// compilation of TS 25.413: Osmocom's libosmo-ranap (asn1c). For every named
// type both define, compares the kind, the components and their optionality,
// the extension marker, the enumerators and the PER-visible constraints. Our
// schema and the peer's may be of different releases: extension additions
// (components, alternatives, enumerators) that only one side has are allowed
// (and counted); the root and the additions both have must agree.
//
// The library is opened at run time; without it the check reports a skip
// (exit status 77, which CTest is told means "skipped").
#include <dlfcn.h>

#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_TYPE.h>
#include <INTEGER.h>
#include <per_support.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ranapSchema.h"
#include "schema.h"

namespace {

using asn1::Kind;

const asn1::Schema &S = ranap_ctrl;
int failures = 0, compared = 0, oursOnly = 0, peersOnly = 0;

const char *nm(uint32_t off) { return asn1::nameOf(S, off); }

void report(const char *type, const std::string &what) {
  std::printf("%s: %s\n", type, what.c_str());
  ++failures;
}

// The peer's kind of a type: its base print and aligned-PER encode functions
// (BIT STRING and OCTET STRING share the encoder, not the printer).
struct Base {
  const char *kind;
  const void *print, *encode;
};

struct Peer {
  void *lib = nullptr;
  std::vector<Base> bases;

  const char *kindOf(asn_TYPE_descriptor_t *td) const {
    for (const Base &b : bases)
      if (reinterpret_cast<const void *>(td->print_struct) == b.print &&
          reinterpret_cast<const void *>(td->aper_encoder) == b.encode)
        return b.kind;
    return "?";
  }
};

// A derived asn1c type copies its base's functions into its descriptor on
// first use; freeing a null structure triggers that without side effects.
void settle(asn_TYPE_descriptor_t *td) {
  if (td && td->free_struct) td->free_struct(td, nullptr, 0);
}

const char *ourKind(Kind k) {
  switch (k) {
    case Kind::Sequence: return "SEQUENCE";
    case Kind::SequenceOf: return "SEQUENCE OF";
    case Kind::Choice: return "CHOICE";
    case Kind::Enumerated: return "ENUMERATED";
    case Kind::Integer: return "INTEGER";
    case Kind::BitString: return "BIT STRING";
    case Kind::OctetString: return "OCTET STRING";
    case Kind::Boolean: return "BOOLEAN";
    case Kind::Null: return "NULL";
    case Kind::ObjectIdentifier: return "OBJECT IDENTIFIER";
    default: return "other";
  }
}

std::string range(bool hasLo, int64_t lo, bool hasHi, int64_t hi, bool ext) {
  std::string r = (hasLo ? std::to_string(lo) : "MIN") + ".." + (hasHi ? std::to_string(hi) : "MAX");
  return ext ? r + ",..." : r;
}

// PER-visible constraint of ours vs the peer's (value for INTEGER, size otherwise).
void compareConstraint(const char *where, const asn1::Type &t, const asn_per_constraint_t *pc) {
  bool hasLo = false, hasHi = false, ext = false;
  int64_t lo = 0, hi = 0;
  if (pc) {
    ext = pc->flags & asn_per_constraint_s::APC_EXTENSIBLE;
    if (pc->flags & asn_per_constraint_s::APC_CONSTRAINED) hasLo = hasHi = true;
    if (pc->flags & asn_per_constraint_s::APC_SEMI_CONSTRAINED) hasLo = true;
    lo = pc->lower_bound, hi = pc->upper_bound;
  }
  bool size = t.kind != Kind::Integer;
  bool oLo = t.flags & asn1::kHasLower, oHi = t.flags & asn1::kHasUpper, oExt = t.flags & asn1::kRangeExtensible;
  if (size && !oLo && !oHi && !oExt) oLo = true;  // an unconstrained size starts at 0
  if (size && !hasLo && !hasHi && !ext) hasLo = true, lo = 0;
  std::string ours = range(oLo, t.lower, oHi, t.upper, oExt);
  std::string theirs = range(hasLo, lo, hasHi, hi, ext);
  if (ours != theirs) report(where, std::string(size ? "size " : "range ") + ours + " vs peer " + theirs);
}

void compareEnumerated(const char *name, const asn1::Type &t, asn_TYPE_descriptor_t *td) {
  auto *sp = static_cast<const asn_INTEGER_specifics_t *>(td->specifics);
  if (!sp) return report(name, "peer has no enumerators");
  // peer: value2enum sorted by value; `extension` is root count + 1 when extensible
  int peerRoot = sp->extension ? sp->extension - 1 : sp->map_count;
  bool peerExt = sp->extension != 0;
  if (peerExt != bool(t.flags & asn1::kExtensible)) report(name, "extensibility differs");
  if (peerRoot != t.rootCount) report(name, "root enumerators " + std::to_string(t.rootCount) + " vs peer " + std::to_string(peerRoot));
  for (int i = 0; i < sp->map_count; ++i) {
    const asn_INTEGER_enum_map_t &e = sp->value2enum[i];
    bool found = false;
    for (uint32_t k = 0; k < t.count; ++k) {
      const asn1::NamedValue &v = S.values[t.first + k];
      if (v.value == e.nat_value) {
        found = true;
        if (std::string(nm(v.name)) != std::string(e.enum_name, e.enum_len))
          report(name, "enumerator " + std::to_string(v.value) + " is " + nm(v.name) + ", peer " + e.enum_name);
      }
    }
    if (!found && i < peerRoot) report(name, std::string("peer enumerator ") + e.enum_name + " missing");
  }
  if (t.count < sp->map_count) peersOnly += sp->map_count - t.count;
  if (t.count > sp->map_count) oursOnly += t.count - sp->map_count;
}

// The peer carries protocol IE containers as its own list types (its copy of
// the modules replaces the parameterized containers), so the message bodies
// and IE lists built from ProtocolIE-Container and its kin are not comparable.
bool isIeContainer(const asn1::Type &t) {
  static const char *const fields[] = {"ProtocolIE-Field", "ProtocolIE-FieldPair", "PrivateIE-Field"};
  if (t.kind != Kind::SequenceOf) return false;
  uint32_t element = S.components[t.first].type;
  for (const char *f : fields)
    if (std::strcmp(nm(S.types[element].name), f) == 0) return true;
  return isIeContainer(S.types[element]);
}

bool builtFromContainers(const asn1::Type &t) {
  if (t.kind == Kind::SequenceOf) return isIeContainer(t);
  if (t.kind != Kind::Sequence) return false;
  for (uint32_t i = 0; i < t.count; ++i)
    if (isIeContainer(S.types[S.components[t.first + i].type])) return true;
  return false;
}

// Names the peer's (earlier) release spells differently; each is a known
// correction made in the standard, not a fault of either compilation.
bool knownRename(const std::string &where, const char *peerName) {
  static const std::pair<const char *, const char *> renames[] = {
      {"RNCTraceInformation.traceActivationIndicator", "traceActivationIndicato"}};
  for (const auto &[ours, theirs] : renames)
    if (where == ours && std::strcmp(peerName, theirs) == 0) return true;
  return false;
}

void compareMembers(const char *name, const asn1::Type &t, asn_TYPE_descriptor_t *td, int peerRoot, bool peerExt) {
  if (peerExt != bool(t.flags & asn1::kExtensible)) report(name, "extensibility differs");
  if (td->elements_count < peerRoot || peerRoot != t.rootCount)
    report(name, "root components " + std::to_string(t.rootCount) + " vs peer " + std::to_string(peerRoot));
  if (td->elements_count > t.count) peersOnly += td->elements_count - t.count;
  if (t.count > td->elements_count) oursOnly += t.count - td->elements_count;
  int n = td->elements_count < t.count ? td->elements_count : t.count;
  for (int i = 0; i < n; ++i) {
    const asn_TYPE_member_t &m = td->elements[i];
    const asn1::Component &c = S.components[t.first + i];
    std::string where = std::string(name) + "." + nm(c.name);
    if (std::strcmp(nm(c.name), m.name) != 0 && !knownRename(where, m.name)) {
      report(name, "component " + std::to_string(i) + " is " + nm(c.name) + ", peer " + m.name);
      continue;
    }
    if (t.kind == Kind::Sequence && i < t.rootCount && bool(c.flags & asn1::kOptional) != (m.optional > 0))
      report(where.c_str(), "optionality differs");
    // an anonymous member type carries its constraints on the member
    const asn1::Type &ct = S.types[c.type];
    if (!ct.name && m.type) {
      settle(m.type);
      if (ct.kind == Kind::Integer || ct.kind == Kind::OctetString || ct.kind == Kind::BitString ||
          ct.kind == Kind::SequenceOf) {
        const asn_per_constraints_t *pc = m.per_constraints ? m.per_constraints : m.type->per_constraints;
        compareConstraint(where.c_str(), ct, pc ? (ct.kind == Kind::Integer ? &pc->value : &pc->size) : nullptr);
      }
    }
  }
}

void compareType(uint32_t index, asn_TYPE_descriptor_t *td, const Peer &peer) {
  const asn1::Type &t = S.types[index];
  const char *name = nm(t.name);
  settle(td);
  ++compared;
  std::string pk = peer.kindOf(td), ok = ourKind(t.kind);
  if (pk != ok) return report(name, "kind " + ok + " vs peer " + pk);
  const asn_per_constraints_t *pc = td->per_constraints;
  switch (t.kind) {
    case Kind::Sequence: {
      auto *sp = static_cast<const asn_SEQUENCE_specifics_t *>(td->specifics);
      int root = sp->ext_after >= 0 || sp->ext_before >= 0 ? sp->ext_after + 1 : td->elements_count;
      bool ext = sp->ext_after >= 0 || sp->ext_before >= 0;
      if (ext && sp->ext_before < td->elements_count) root = td->elements_count - (sp->ext_before - sp->ext_after - 1);
      compareMembers(name, t, td, root, ext);
      break;
    }
    case Kind::Choice: {
      auto *sp = static_cast<const asn_CHOICE_specifics_t *>(td->specifics);
      compareMembers(name, t, td, sp->ext_start >= 0 ? sp->ext_start : td->elements_count, sp->ext_start >= 0);
      break;
    }
    case Kind::Enumerated: compareEnumerated(name, t, td); break;
    case Kind::Integer: compareConstraint(name, t, pc ? &pc->value : nullptr); break;
    case Kind::SequenceOf:
    case Kind::OctetString:
    case Kind::BitString: compareConstraint(name, t, pc ? &pc->size : nullptr); break;
    default: break;
  }
}

}  // namespace

int main() {
  Peer peer;
  peer.lib = dlopen("libosmo-ranap.so.5", RTLD_NOW | RTLD_GLOBAL);
  if (!peer.lib) peer.lib = dlopen("libosmo-ranap.so", RTLD_NOW | RTLD_GLOBAL);
  if (!peer.lib) {
    std::printf("skipped: libosmo-ranap is not installed (%s)\n", dlerror());
    return 77;
  }
  struct BaseSym {
    const char *kind, *def, *print, *encode;  // a primitive's descriptor, or its two functions
  };
  static const BaseSym bases[] = {
      {"SEQUENCE", nullptr, "SEQUENCE_print", "SEQUENCE_encode_aper"},
      {"SEQUENCE OF", nullptr, "SET_OF_print", "SEQUENCE_OF_encode_aper"},
      {"CHOICE", nullptr, "CHOICE_print", "CHOICE_encode_aper"},
      {"ENUMERATED", "asn_DEF_NativeEnumerated", nullptr, nullptr},
      {"INTEGER", "asn_DEF_NativeInteger", nullptr, nullptr},
      {"INTEGER", "asn_DEF_INTEGER", nullptr, nullptr},
      {"BIT STRING", "asn_DEF_BIT_STRING", nullptr, nullptr},
      {"OCTET STRING", "asn_DEF_OCTET_STRING", nullptr, nullptr},
      {"BOOLEAN", "asn_DEF_BOOLEAN", nullptr, nullptr},
      {"NULL", "asn_DEF_NULL", nullptr, nullptr},
      {"OBJECT IDENTIFIER", "asn_DEF_OBJECT_IDENTIFIER", nullptr, nullptr}};
  for (const BaseSym &b : bases) {
    if (b.def) {
      auto *td = static_cast<asn_TYPE_descriptor_t *>(dlsym(RTLD_DEFAULT, b.def));
      if (td)
        peer.bases.push_back({b.kind, reinterpret_cast<const void *>(td->print_struct),
                              reinterpret_cast<const void *>(td->aper_encoder)});
    } else {
      void *p = dlsym(RTLD_DEFAULT, b.print), *e = dlsym(RTLD_DEFAULT, b.encode);
      if (p && e) peer.bases.push_back({b.kind, p, e});
    }
  }
  std::map<std::string, int> uses;
  for (uint32_t i = 0; i < S.typeCount; ++i)
    if (S.types[i].name) ++uses[nm(S.types[i].name)];
  int common = 0, skipped = 0;
  for (uint32_t i = 0; i < S.typeCount; ++i) {
    const asn1::Type &t = S.types[i];
    if (!t.name || uses[nm(t.name)] != 1) continue;  // instances of parameterized types
    std::string sym = std::string("asn_DEF_RANAP_") + nm(t.name);
    for (char &c : sym)
      if (c == '-') c = '_';
    auto *td = static_cast<asn_TYPE_descriptor_t *>(dlsym(peer.lib, sym.c_str()));
    if (!td) continue;
    ++common;
    if (builtFromContainers(t)) {
      ++skipped;
      continue;
    }
    compareType(i, td, peer);
  }
  std::printf("compared %d types defined by both (%d message bodies and IE lists built from protocol IE containers "
              "left out); extension additions only ours %d, only the peer's %d; %d differences\n",
              compared, skipped, oursOnly, peersOnly, failures);
  return failures || common < 100 ? 1 : 0;
}
