/*
 * Splits ASN.1 source text into tokens in one pass from left to right. Each turn of the main loop
 * drops a blank or comment, or appends one token stamped with its file, line and column. The order
 * of the tests matters: newlines come before other blanks, comments before punctuation, and long
 * symbols before short ones. The first error is reported to the Diag and ends the scan, and a
 * successful scan closes the list with an End token that the parser uses to detect the end of
 * input.
 */
#include "lexer.h"

#include <cctype>
#include <set>

namespace asn1c {

namespace {

// Built once, on the first call. Types the parser does not support, such as BMPString, must be
// listed too: as reserved words they get an "unsupported construct" error in parseType(), whereas
// an unlisted name would pass as a reference to a user type.
const std::set<std::string> &reservedWords() {
  static const std::set<std::string> words = {
      "ABSENT", "ALL", "APPLICATION", "AUTOMATIC", "BEGIN", "BIT", "BMPString", "BOOLEAN", "BY", "CHARACTER",
      "CHOICE", "CLASS", "COMPONENT", "COMPONENTS", "CONSTRAINED", "CONTAINING", "DEFAULT", "DEFINITIONS",
      "EMBEDDED", "ENCODED", "END", "ENUMERATED", "EXCEPT", "EXPLICIT", "EXPORTS", "EXTENSIBILITY", "EXTERNAL",
      "FALSE", "FROM", "GeneralString", "GeneralizedTime", "GraphicString", "IA5String", "IDENTIFIER", "IMPLICIT",
      "IMPLIED", "IMPORTS", "INCLUDES", "INSTANCE", "INTEGER", "INTERSECTION", "ISO646String", "MAX", "MIN",
      "MINUS-INFINITY", "NULL", "NumericString", "OBJECT", "OCTET", "OF", "OPTIONAL", "ObjectDescriptor",
      "PATTERN", "PDV", "PLUS-INFINITY", "PRESENT", "PRIVATE", "PrintableString", "REAL", "RELATIVE-OID",
      "SEQUENCE", "SET", "SIZE", "STRING", "SYNTAX", "T61String", "TAGS", "TRUE", "TeletexString", "UNION",
      "UNIQUE", "UNIVERSAL", "UTCTime", "UTF8String", "UniversalString", "VideotexString", "VisibleString", "WITH"};
  return words;
}

// The cast is needed because isalnum() is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)); }

}  // namespace

bool lex(const std::string &file, const std::string &text, std::vector<Token> &out, Diag &diag) {
  const std::string *name = diag.addFile(file);
  size_t i = 0, n = text.size();
  int line = 1;
  size_t lineStart = 0;
  // Columns count bytes from lineStart and begin at 1, so lineStart has to move with every newline
  // that is consumed.
  auto here = [&](size_t at) { return Loc{name, line, static_cast<int>(at - lineStart) + 1}; };
  auto push = [&](Tok k, std::string t, size_t at) {
    Token tok;
    tok.kind = k;
    tok.text = std::move(t);
    tok.loc = here(at);
    out.push_back(std::move(tok));
  };
  // Moving lineStart along with i keeps the first visible character at column 1.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = lineStart = 3;  // UTF-8 byte order mark
  while (i < n) {
    char c = text[i];
    // a no-break space (UTF-8 C2 A0), as left by text copied from the standard, is a blank
    if (c == '\xC2' && i + 1 < n && text[i + 1] == '\xA0') {
      i += 2;
      continue;
    }
    // This must come before the isspace() test, which would also accept a newline but would not
    // count the line.
    if (c == '\n') {
      ++line;
      lineStart = ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // "--" comment: ends at the next "--" or the line end
    if (c == '-' && i + 1 < n && text[i + 1] == '-') {
      i += 2;
      // The newline is left unread so that the newline branch above counts it.
      while (i < n && text[i] != '\n') {
        if (text[i] == '-' && i + 1 < n && text[i + 1] == '-') {
          i += 2;
          break;
        }
        ++i;
      }
      continue;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      Loc at = here(i);
      i += 2;
      while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
        if (text[i] == '\n') {
          ++line;
          lineStart = i + 1;
        }
        ++i;
      }
      if (i >= n) {
        diag.error(at, "unterminated comment");
        return false;
      }
      i += 2;
      continue;
    }
    size_t start = i;
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '&') {
      if (c == '&') ++i;
      if (i >= n || !std::isalpha(static_cast<unsigned char>(text[i]))) {
        diag.error(here(start), "'&' must be followed by a field name");
        return false;
      }
      // letters, digits and single hyphens not at the end
      while (i < n && (wordChar(text[i]) ||
                       (text[i] == '-' && i + 1 < n && wordChar(text[i + 1]) && text[i - 1] != '-')))
        ++i;
      std::string w = text.substr(start, i - start);
      if (c == '&') {
        push(Tok::Field, w, start);
      } else {
        push(Tok::Word, w, start);
        out.back().reserved = reservedWords().count(w) != 0;
      }
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      std::string digits = text.substr(start, i - start);
      // Any 18-digit number fits in int64_t, so stoll() cannot overflow. A minus sign is a
      // separate token that parseValue() applies.
      if (digits.size() > 18) {
        diag.error(here(start), "number too large: " + digits);
        return false;
      }
      push(Tok::Number, digits, start);
      out.back().number = std::stoll(digits);
      continue;
    }
    if (c == '\'') {
      size_t j = i + 1;
      std::string digits;
      while (j < n && text[j] != '\'') {
        if (!std::isspace(static_cast<unsigned char>(text[j]))) digits += text[j];
        ++j;
      }
      // Both the closing quote and the B or H after it must be present. Blanks inside the quotes
      // have already been dropped, so '01 01'B yields the text 0101.
      if (j + 1 >= n || (text[j + 1] != 'B' && text[j + 1] != 'H')) {
        diag.error(here(start), "malformed bit or hex string");
        return false;
      }
      push(text[j + 1] == 'B' ? Tok::BString : Tok::HString, digits, start);
      i = j + 2;
      continue;
    }
    if (c == '"') {
      size_t j = i + 1;
      while (j < n && text[j] != '"') ++j;
      if (j >= n) {
        diag.error(here(start), "unterminated character string");
        return false;
      }
      push(Tok::CString, text.substr(i + 1, j - i - 1), start);
      i = j + 1;
      continue;
    }
    // Longer symbols come first: if ".." were tried before "...", an extension marker would split
    // into ".." and ".".
    static const char *const multi[] = {"::=", "...", ".."};
    bool matched = false;
    for (const char *m : multi) {
      size_t len = std::char_traits<char>::length(m);
      if (text.compare(i, len, m) == 0) {
        push(Tok::Punct, m, start);
        i += len;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (std::string("{}()[],;.|@!^<>:-").find(c) != std::string::npos) {
      push(Tok::Punct, std::string(1, c), start);
      ++i;
      continue;
    }
    diag.error(here(start), std::string("unexpected character '") + c + "'");
    return false;
  }
  // Even an empty source yields this token, which lets the parser look for Tok::End instead of
  // checking the list length.
  Token end;
  end.kind = Tok::End;
  end.loc = here(i);
  out.push_back(end);
  return true;
}

}  // namespace asn1c
