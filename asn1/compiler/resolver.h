// Resolver internals, shared by the resolver's sources: type resolution
// (resolveTypes.cpp), classes, objects and object sets (resolveObjects.cpp),
// values, lookup and the driver (resolver.cpp).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "compile.h"

namespace asn1c {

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

using asn1::builtinName;
std::string locText(const Loc &l);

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

}  // namespace asn1c
