// Value printer: ASN.1 value notation over many lines (X.680 style), with the
// names of the compiled schema. Also the one-line text of a simple value,
// which the decoder's trace reuses.
#pragma once

#include "env.h"

namespace asn1 {

// Text of a value of a simple type (INTEGER, ENUMERATED, BOOLEAN, NULL,
// strings, OBJECT IDENTIFIER), honouring the truncation limit.
void printSimple(Env &env, const Value &v);
// The name of a type's built-in kind ("SEQUENCE", "OCTET STRING" ...).
const char *kindName(Kind k);
bool isConstructed(Kind k);
// Decimal text of v at d (room for 20 characters); returns the end. The
// printer's number writer, shared with the JER writer.
char *decimalText(int64_t v, char *d);

}  // namespace asn1
