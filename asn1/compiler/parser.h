// Recursive-descent parser of the ASN.1 subset of the 3GPP application
// protocols (X.680 modules, types, constraints; X.681 classes, objects and
// object sets; X.683 parameterization). It stops at the first syntax error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ast.h"

namespace asn1c {

class Parser {
 public:
  Parser(std::shared_ptr<const std::vector<Token>> tokens, Diag &diag, size_t pos = 0)
      : toks_(std::move(tokens)), diag_(diag), pos_(pos) {}

  // All modules of one file.
  bool parseFile(std::vector<std::unique_ptr<Module>> &out);

  // Deferred right-hand sides, parsed by the resolver.
  bool parseSetSpec(SetSpec &set);  // at "{"
  bool parseObject(const std::vector<SyntaxItem> &syntax, const std::vector<FieldSpec> &fields,
                   std::vector<Setting> &settings);  // at "{"
  bool parseValue(Value &v);
  TypePtr parseType();

  const Token &peek(size_t ahead = 0) const {
    size_t i = pos_ + ahead;
    return i < toks_->size() ? (*toks_)[i] : toks_->back();
  }
  size_t pos() const { return pos_; }
  bool failed() const { return failed_; }

 private:
  bool parseModule(Module &m);
  bool parseImports(Module &m);
  bool parseAssignment(Module &m);
  bool parseParams(std::vector<Param> &params);
  bool parseClass(Assignment &a);
  bool parseSyntax(std::vector<SyntaxItem> &items, bool group);
  bool parseComponents(TypeNode &t, bool choice);
  bool parseNamed(TypeNode &t, bool enumerated);
  bool parseConstraint(Constraint &c);
  bool parseElements(std::vector<Element> &elems);
  bool parseElement(Element &e);
  bool parseActuals(TypeNode &t);
  bool parseSetElem(SetElem &e);
  bool matchSyntax(const std::vector<SyntaxItem> &items, const std::vector<FieldSpec> &fields,
                   std::vector<Setting> &settings, bool optional, bool &matched);
  bool skipBalanced();  // at "{" or "("; moves past the matching closer

  const Token &next() { return pos_ < toks_->size() - 1 ? (*toks_)[pos_++] : toks_->back(); }
  bool accept(const char *p) {
    if (peek().is(p)) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool expect(const char *p);
  bool fail(const Token &at, const std::string &text);
  bool failUnexpected(const char *wanted);

  std::shared_ptr<const std::vector<Token>> toks_;
  Diag &diag_;
  size_t pos_;
  bool failed_ = false;
};

// Lex and parse one source file into its modules.
bool parseSource(const std::string &file, const std::string &text, std::vector<std::unique_ptr<Module>> &out,
                 Diag &diag);

}  // namespace asn1c
