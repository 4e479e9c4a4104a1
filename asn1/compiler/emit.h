// Emitter: prints the compiled tables as C++ source (const arrays of the
// runtime's structs, one stanza per type headed by its ASN.1 name) and the
// public C header with the constants, PDU numbers and named-object records.
#pragma once

#include <string>

#include "compile.h"

namespace asn1c {

struct EmitOptions {
  std::string protocol = "RANAP";  // Schema::protocol
  std::string prefix = "RANAP_";   // C names: prefix + ASN.1 name with '-' as '_'
  std::string symbol = "ranap_ctrl";
};

std::string emitTables(const Compiled &c, const EmitOptions &o, const std::string &headerPath);
std::string emitHeader(const Compiled &c, const EmitOptions &o);

// Writes text to path; reports a failure on standard error.
bool writeFile(const std::string &path, const std::string &text);

}  // namespace asn1c
