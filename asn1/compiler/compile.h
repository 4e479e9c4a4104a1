// The compiler's result: the runtime's own table types (schema.h) filled in
// vectors, plus what the public constants header needs. The emitter prints
// these; the dumper reads them through the same asn1::Schema view the
// runtime gets from the generated source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ast.h"
#include "schema.h"

namespace asn1c {

struct Options {
  std::string mainPdu;  // type name of the top-level PDU, e.g. RANAP-PDU ("" = none)
  uint32_t mainPduNumber = 0;  // fixed PDU number of the main PDU (0 = after the open-type targets)
};

struct Constant {
  std::string name;  // ASN.1 value reference, e.g. id-NAS-PDU
  int64_t value;
};

struct NamedObject {
  std::string name;  // ASN.1 object reference, e.g. iu-Release
  uint32_t object;   // index into objects
};

struct Compiled {
  std::vector<asn1::Type> types;
  std::vector<asn1::Component> components;
  std::vector<asn1::NamedValue> values;
  std::vector<asn1::Link> links;
  std::vector<asn1::ObjectClass> classes;
  std::vector<asn1::ClassField> fields;
  std::vector<asn1::Object> objects;
  std::vector<int64_t> cells;
  std::vector<asn1::ObjectSet> objectSets;
  std::vector<uint32_t> members;
  std::vector<uint32_t> pdus{asn1::kNone};  // pdus[0] is "no PDU"
  uint32_t mainPdu = 0;
  std::string names{std::string(1, '\0')};   // offset 0 = ""
  std::vector<Constant> constants;           // INTEGER value assignments, in module order
  std::vector<NamedObject> namedObjects;     // object assignments, in module order

  // A Schema head pointing into the vectors (valid while they are unchanged).
  asn1::Schema view(const char *protocol) const;
};

// Resolves the parsed modules into tables. Reports every error it finds.
bool compile(std::vector<std::unique_ptr<Module>> &modules, const Options &opt, Compiled &out, Diag &diag);

// Reads, parses and compiles the given files.
bool compileFiles(const std::vector<std::string> &files, const Options &opt, Compiled &out, Diag &diag);

// Same, from in-memory sources {file name, text} (tests).
bool compileSources(const std::vector<std::pair<std::string, std::string>> &sources, const Options &opt,
                    Compiled &out, Diag &diag);

}  // namespace asn1c
