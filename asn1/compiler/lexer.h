// Tokens of the ASN.1 notation (X.680 clause 12) as used by 3GPP
// application protocols: references, &field references, numbers, strings,
// and the punctuation of the type, constraint and object notation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diag.h"

namespace asn1c {

enum class Tok : uint8_t {
  End,
  Word,      // type/value/module reference or reserved word (see reserved)
  Field,     // &id, &Value
  Number,    // non-negative decimal
  BString,   // '0101'B (text holds the digits)
  HString,   // '0A'H
  CString,   // "text"
  Punct,     // ::= ... .. { } ( ) [ ] , ; . | @ ! ^ < > : -  ("[[" is two "[")
};

struct Token {
  Tok kind;
  bool reserved = false;  // Word that is an ASN.1 reserved word
  std::string text;
  int64_t number = 0;
  Loc loc;
  bool is(const char *p) const { return (kind == Tok::Punct || kind == Tok::Word) && text == p; }
  bool upper() const { return kind == Tok::Word && !reserved && text[0] >= 'A' && text[0] <= 'Z'; }
  bool lower() const { return kind == Tok::Word && !reserved && text[0] >= 'a' && text[0] <= 'z'; }
};

// Splits one source file into tokens; comments (-- to -- or line end, and
// /* */) are dropped. On a bad character it reports and returns false.
bool lex(const std::string &file, const std::string &text, std::vector<Token> &out, Diag &diag);

}  // namespace asn1c
