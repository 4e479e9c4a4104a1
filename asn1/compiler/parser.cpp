/*
 * Builds the syntax tree by recursive descent, choosing each rule from the next token or two.
 * parseSource() lexes a text and parseFile() reads its modules; parseAssignment() then sends each
 * definition to the class, type or value rules. Braced values, objects and object sets are only
 * skipped and remembered as token ranges, to be read by parseSetSpec() and parseObject() once
 * their class is known. Every rule returns false or a null type after an error, and callers must
 * pass that up at once.
 */
#include "parser.h"

namespace asn1c {

// Records only the first error of this parser, since later ones would mostly follow from it. It
// always returns false, so that a rule can report and leave in one statement.
bool Parser::fail(const Token &at, const std::string &text) {
  if (!failed_) diag_.error(at.loc, text);
  failed_ = true;
  return false;
}

static std::string describe(const Token &t) {
  switch (t.kind) {
    case Tok::End: return "end of file";
    case Tok::Number: return "number " + t.text;
    case Tok::Field: return "field " + t.text;
    case Tok::BString:
    case Tok::HString: return "string '" + t.text + "'";
    case Tok::CString: return "string \"" + t.text + "\"";
    default: return "'" + t.text + "'";
  }
}

bool Parser::failUnexpected(const char *wanted) {
  return fail(peek(), std::string("expected ") + wanted + ", found " + describe(peek()));
}

bool Parser::expect(const char *p) {
  if (accept(p)) return true;
  return failUnexpected((std::string("'") + p + "'").c_str());
}

// Starts on the opening bracket and stops just after its partner. Braces and parentheses share one
// depth count, so "{ a (1) }" goes 1, 2, 1, 0. The loop tests at the end because depth is still 0
// before the first token is read.
bool Parser::skipBalanced() {
  int depth = 0;
  do {
    const Token &t = next();
    if (t.kind == Tok::End) return fail(t, "unbalanced brackets");
    if (t.is("{") || t.is("(")) ++depth;
    if (t.is("}") || t.is(")")) --depth;
  } while (depth > 0);
  return true;
}

bool Parser::parseFile(std::vector<std::unique_ptr<Module>> &out) {
  while (peek().kind != Tok::End) {
    auto m = std::make_unique<Module>();
    // Each module shares ownership of the token list, so the ranges kept in its deferred
    // assignments stay usable after the parser is gone.
    m->tokens = toks_;
    if (!parseModule(*m)) return false;
    out.push_back(std::move(m));
  }
  return true;
}

// Reads one module from its name to END. Object identifiers and the export list are passed over
// without being stored. The tagging clause may be left out, but if present it must be AUTOMATIC
// TAGS.
bool Parser::parseModule(Module &m) {
  if (!peek().upper()) return failUnexpected("module name");
  m.loc = peek().loc;
  m.name = next().text;
  if (peek().is("{") && !skipBalanced()) return false;  // module object identifier
  if (!expect("DEFINITIONS")) return false;
  if (peek().is("AUTOMATIC") || peek().is("IMPLICIT") || peek().is("EXPLICIT")) {
    if (!peek().is("AUTOMATIC"))
      return fail(peek(), "unsupported construct: " + peek().text + " TAGS (only AUTOMATIC TAGS)");
    next();
    if (!expect("TAGS")) return false;
  }
  if (accept("EXTENSIBILITY") && !expect("IMPLIED")) return false;
  if (!expect("::=") || !expect("BEGIN")) return false;
  if (accept("EXPORTS")) {
    while (!peek().is(";") && peek().kind != Tok::End) next();
    if (!expect(";")) return false;
  }
  if (accept("IMPORTS") && !parseImports(m)) return false;
  while (!peek().is("END")) {
    if (peek().kind == Tok::End) return failUnexpected("'END'");
    if (!parseAssignment(m)) return false;
  }
  next();
  return true;
}

// Names come before the module they belong to, so they wait in pending until FROM supplies it. In
// "a, b FROM M c FROM N;" a and b get M, the list is cleared, and c gets N.
bool Parser::parseImports(Module &m) {
  std::vector<Import> pending;
  while (!accept(";")) {
    const Token &t = peek();
    if (t.is("FROM")) {
      next();
      if (!peek().upper()) return failUnexpected("module name after FROM");
      std::string from = next().text;
      if (peek().is("{") && !skipBalanced()) return false;
      for (auto &i : pending) {
        i.module = from;
        m.imports.push_back(i);
      }
      pending.clear();
      continue;
    }
    if (t.kind != Tok::Word || t.reserved) return failUnexpected("imported name");
    pending.push_back(Import{t.text, "", t.loc});
    next();
    if (peek().is("{")) {  // Name{} of a parameterized assignment
      next();
      if (!expect("}")) return false;
    }
    // The comma is optional here, because the last name before FROM has none.
    accept(",");
  }
  if (!pending.empty()) return fail(peek(), "imported names without FROM");
  return true;
}

bool Parser::parseParams(std::vector<Param> &params) {
  if (!expect("{")) return false;
  do {
    Param p;
    p.loc = peek().loc;
    // A governor is recognised by the colon after it: "INTEGER : max" has governor INTEGER and
    // name max, while a bare "T" leaves the governor empty and is a type parameter.
    if (peek(1).is(":")) {
      if (peek().kind != Tok::Word) return failUnexpected("parameter governor");
      p.governor = next().text;
      next();
    }
    if (peek().kind != Tok::Word || peek().reserved) return failUnexpected("parameter name");
    p.name = next().text;
    params.push_back(p);
  } while (accept(","));
  return expect("}");
}

// An uppercase name followed directly by "::=" (after any parameters) defines a class or type.
// Anything else has a governor between name and "::=", and its right-hand side decides whether it
// is a simple value or is deferred.
bool Parser::parseAssignment(Module &m) {
  Assignment a;
  a.loc = peek().loc;
  const Token &first = peek();
  if (first.kind != Tok::Word || first.reserved) return failUnexpected("assignment");
  a.name = next().text;
  if (peek().is("{") && !parseParams(a.params)) return false;
  if (first.upper() && accept("::=")) {
    if (accept("CLASS")) {
      a.kind = Assignment::Class;
      if (!parseClass(a)) return false;
    } else {
      a.kind = Assignment::Type;
      a.type = parseType();
      if (!a.type) return false;
    }
    m.assignments.push_back(std::move(a));
    return true;
  }
  // name Governor ::= right-hand side (value, object, object set)
  if (!a.params.empty()) return fail(first, "unsupported construct: parameterized value or object set");
  // A single user-defined name may be a class or a type, which cannot be told apart yet, so only
  // its name is kept. Reserved words such as INTEGER fail upper() and go through parseType().
  if (peek().upper() && peek(1).is("::=")) {
    a.governor = next().text;
  } else {
    a.governorType = parseType();
    if (!a.governorType) return false;
  }
  if (!expect("::=")) return false;
  if (peek().is("{")) {
    a.kind = Assignment::Deferred;
    // The range is half-open and includes both braces: for "{ a | b }" starting at token 10, begin
    // is 10 and end is 15.
    a.begin = pos_;
    if (!skipBalanced()) return false;
    a.end = pos_;
  } else {
    // Only a lowercase name can have an unbraced value; an uppercase one here would be an object
    // set, which needs braces.
    if (!first.lower()) return fail(first, "expected '{' after '::=' of " + a.name);
    a.kind = Assignment::Value;
    if (!parseValue(a.value)) return false;
  }
  m.assignments.push_back(std::move(a));
  return true;
}

bool Parser::parseClass(Assignment &a) {
  if (!expect("{")) return false;
  do {
    FieldSpec f;
    f.loc = peek().loc;
    if (peek().kind != Tok::Field) return failUnexpected("field name");
    f.name = next().text;
    // Index 0 is the '&', so the letter after it tells the kind of field: uppercase for a type
    // field, lowercase for a value field.
    bool upperField = f.name[1] >= 'A' && f.name[1] <= 'Z';
    if (upperField) {
      // A type field takes nothing but these tokens after its name. Any other token means it has a
      // governor, which makes it a value set or object set field.
      if (!peek().is(",") && !peek().is("}") && !peek().is("OPTIONAL") && !peek().is("DEFAULT"))
        return fail(peek(), "unsupported construct: value set or object set field " + f.name);
      f.typeField = true;
    } else {
      if (peek().kind == Tok::Field) return fail(peek(), "unsupported construct: variable-type value field " + f.name);
      f.type = parseType();
      if (!f.type) return false;
      if (accept("UNIQUE")) f.unique = true;
    }
    if (accept("OPTIONAL")) {
      f.optional = true;
    } else if (accept("DEFAULT")) {
      if (f.typeField) return fail(peek(), "unsupported construct: DEFAULT of a type field");
      f.hasDefault = true;
      if (!parseValue(f.defaultValue)) return false;
    }
    a.fields.push_back(std::move(f));
  } while (accept(","));
  if (!expect("}")) return false;
  if (accept("WITH")) {
    if (!expect("SYNTAX") || !expect("{")) return false;
    a.hasSyntax = true;
    if (!parseSyntax(a.syntax, false)) return false;
  }
  return true;
}

// WITH SYNTAX body up to the closing "}" (or "]" of a group).
bool Parser::parseSyntax(std::vector<SyntaxItem> &items, bool group) {
  for (;;) {
    const Token &t = peek();
    if (t.kind == Tok::End) return failUnexpected("'}'");
    if (accept(group ? "]" : "}")) return true;
    SyntaxItem item;
    if (accept("[")) {
      item.kind = SyntaxItem::Group;
      if (!parseSyntax(item.group, true)) return false;
    } else if (t.kind == Tok::Field) {
      item.kind = SyntaxItem::Field;
      item.text = next().text;
    } else if (t.kind == Tok::Word || t.is(",")) {
      item.kind = SyntaxItem::Literal;
      item.text = next().text;
    } else {
      return failUnexpected("syntax word or field");
    }
    items.push_back(std::move(item));
  }
}

// Reads one type with the constraints that follow it. Returns null on failure, with the error
// already reported.
TypePtr Parser::parseType() {
  auto t = std::make_unique<TypeNode>();
  t->loc = peek().loc;
  const Token &w = peek();
  if (w.is("[")) {
    fail(w, "unsupported construct: tagged type");
    return nullptr;
  }
  if (w.kind != Tok::Word) {
    failUnexpected("type");
    return nullptr;
  }
  static const char *const restricted[] = {"IA5String", "PrintableString", "VisibleString", "NumericString",
                                           "UTF8String"};
  if (!w.reserved) {
    if (!w.upper()) {
      fail(w, "expected type, found '" + w.text + "'");
      return nullptr;
    }
    t->ref = next().text;
    // A dot followed by a field token means a class field such as CLASS-X.&id; any other dot would
    // be a reference into another module and is refused.
    if (peek().is(".") && peek(1).kind == Tok::Field) {
      next();
      t->kind = TypeNode::FieldRef;
      t->field = next().text;
    } else {
      t->kind = TypeNode::Ref;
      if (peek().is(".")) {
        fail(peek(), "unsupported construct: external type reference");
        return nullptr;
      }
      if (peek().is("{") && !parseActuals(*t)) return nullptr;
    }
  } else if (accept("BOOLEAN")) {
    t->kind = TypeNode::Boolean;
  } else if (accept("NULL")) {
    t->kind = TypeNode::Null;
  } else if (accept("INTEGER")) {
    t->kind = TypeNode::Integer;
    if (peek().is("{") && !parseNamed(*t, false)) return nullptr;
  } else if (accept("ENUMERATED")) {
    t->kind = TypeNode::Enumerated;
    if (!parseNamed(*t, true)) return nullptr;
  } else if (accept("BIT")) {
    if (!expect("STRING")) return nullptr;
    t->kind = TypeNode::BitString;
    if (peek().is("{") && !parseNamed(*t, false)) return nullptr;
  } else if (accept("OCTET")) {
    if (!expect("STRING")) return nullptr;
    t->kind = TypeNode::OctetString;
  } else if (accept("OBJECT")) {
    if (!expect("IDENTIFIER")) return nullptr;
    t->kind = TypeNode::ObjectIdentifier;
  } else if (accept("CHOICE")) {
    t->kind = TypeNode::Choice;
    if (!parseComponents(*t, true)) return nullptr;
  } else if (accept("SEQUENCE")) {
    if (peek().is("{")) {
      t->kind = TypeNode::Sequence;
      if (!parseComponents(*t, false)) return nullptr;
    } else {
      t->kind = TypeNode::SequenceOf;
      if (peek().is("(") || peek().is("SIZE")) {
        Constraint c;
        // Without outer parentheses, "SIZE (1..4)" is a bare element, so it is wrapped in a
        // constraint here. Both spellings then give the same tree: one constraint whose root holds
        // one Size element.
        if (peek().is("SIZE")) {
          // SEQUENCE SIZE (...) OF
          c.loc = peek().loc;
          Element e;
          if (!parseElement(e)) return nullptr;
          c.root.push_back(std::move(e));
        } else if (!parseConstraint(c)) {
          return nullptr;
        }
        t->constraints.push_back(std::move(c));
      }
      if (!expect("OF")) return nullptr;
      ComponentNode el;
      el.loc = peek().loc;
      // A lowercase word is an element name only when another word follows, as in "SEQUENCE OF
      // item Foo".
      if (peek().lower() && (peek(1).kind == Tok::Word)) el.name = next().text;
      el.type = parseType();
      if (!el.type) return nullptr;
      t->components.push_back(std::move(el));
      // In "SEQUENCE (SIZE (1..4)) OF INTEGER (0..7)" the inner parseType() has already taken
      // (0..7), while the size was stored on the list itself.
      return t;  // constraints after the element type belong to the element
    }
  } else {
    for (const char *r : restricted)
      if (w.text == r) {
        t->kind = TypeNode::Restricted;
        t->restricted = next().text;
        break;
      }
    // A reserved word that matched no branch ends here, which is how unsupported built-in types
    // are reported by name.
    if (t->kind != TypeNode::Restricted) {
      fail(w, "unsupported construct: " + w.text);
      return nullptr;
    }
  }
  while (peek().is("(")) {
    Constraint c;
    if (!parseConstraint(c)) return nullptr;
    t->constraints.push_back(std::move(c));
  }
  return t;
}

// The first token decides the kind of each parameter: a brace opens an object set, a number, minus
// sign, lowercase name or truth value starts a value, and everything else is read as a type. "{
// {SetA | SetB}, 5, Foo }" gives a Set with two references, a Value and a Type.
bool Parser::parseActuals(TypeNode &t) {
  t.hasActuals = true;
  if (!expect("{")) return false;
  do {
    Actual a;
    a.loc = peek().loc;
    if (peek().is("{")) {
      a.kind = Actual::Set;
      next();
      do {
        if (peek().kind != Tok::Word || peek().reserved) return failUnexpected("object set reference");
        a.setRefs.push_back(next().text);
      } while (accept("|"));
      if (!expect("}")) return false;
    } else if (peek().kind == Tok::Number || peek().is("-") || peek().lower() || peek().is("TRUE") ||
               peek().is("FALSE")) {
      a.kind = Actual::Value;
      if (!parseValue(a.value)) return false;
    } else {
      a.kind = Actual::Type;
      a.type = parseType();
      if (!a.type) return false;
    }
    t.actuals.push_back(std::move(a));
  } while (accept(","));
  return expect("}");
}

// Serves ENUMERATED items, INTEGER named numbers and named bits. Only ENUMERATED may omit the
// number or contain "..."; an omitted number leaves hasValue false.
bool Parser::parseNamed(TypeNode &t, bool enumerated) {
  if (!expect("{")) return false;
  bool ext = false;
  do {
    if (enumerated && peek().is("...")) {
      if (ext) return fail(peek(), "second extension marker in ENUMERATED");
      next();
      ext = t.extensible = true;
      if (peek().is("!")) return fail(peek(), "unsupported construct: exception marker '!'");
      // In a do-while loop, continue jumps to the condition, so the comma after the marker is
      // still consumed and a marker at the end of the list works.
      continue;
    }
    NamedNumber n;
    n.loc = peek().loc;
    if (!peek().lower()) return failUnexpected("identifier");
    n.name = next().text;
    n.extension = ext;
    if (accept("(")) {
      n.hasValue = true;
      if (!parseValue(n.value) || !expect(")")) return false;
    } else if (!enumerated) {
      return failUnexpected("'('");
    }
    t.named.push_back(std::move(n));
  } while (accept(","));
  return expect("}");
}

// The marker count gives each component's place: 0 or 2 means the root, 1 means the additions. In
// "{ a A, ..., [[ b B, c C ]], d D, ..., e E }" b and c are additions in group 1, d is an addition
// with group 0, and a and e belong to the root.
bool Parser::parseComponents(TypeNode &t, bool choice) {
  if (!expect("{")) return false;
  if (accept("}")) return true;
  int markers = 0, group = 0;
  bool inGroup = false;
  for (;;) {
    if (accept("...")) {
      if (++markers > 2) return fail(peek(), "third extension marker");
      t.extensible = true;
      if (peek().is("!")) return fail(peek(), "unsupported construct: exception marker '!'");
    } else if (peek().is("[") && peek(1).is("[")) {
      next();
      next();
      if (markers != 1) return fail(peek(), "extension addition group outside the extension");
      // An optional version number, as in "[[ 2: b B ]]", is read and dropped.
      if (peek().kind == Tok::Number && peek(1).is(":")) {
        next();
        next();
      }
      ++group;
      inGroup = true;
      // Skips the comma check below, because a component must follow the opening brackets
      // directly.
      continue;
    } else if (peek().is("COMPONENTS")) {
      return fail(peek(), "unsupported construct: COMPONENTS OF");
    } else {
      ComponentNode c;
      c.loc = peek().loc;
      if (!peek().lower()) return failUnexpected("component name");
      c.name = next().text;
      c.type = parseType();
      if (!c.type) return false;
      // CHOICE alternatives take neither word, so one found there fails at the check for a comma.
      if (!choice) {
        if (accept("OPTIONAL")) {
          c.optional = true;
        } else if (accept("DEFAULT")) {
          c.hasDefault = true;
          if (!parseValue(c.defaultValue)) return false;
        }
      }
      c.addition = markers == 1;
      c.group = inGroup ? group : 0;
      t.components.push_back(std::move(c));
    }
    // Tested before the comma, since the brackets come straight after the last component of a
    // group. Closing it here lets the next component get group 0 again.
    if (inGroup && peek().is("]") && peek(1).is("]")) {
      next();
      next();
      inGroup = false;
    }
    if (accept("}")) break;
    if (!expect(",")) return false;
  }
  if (inGroup) return fail(peek(), "unterminated extension addition group");
  return true;
}

// References are stored unresolved: a lowercase word may be a value, an enumerator or a named
// number, depending on the type it is used with.
bool Parser::parseValue(Value &v) {
  v.loc = peek().loc;
  const Token &t = peek();
  // The lexer produces only non-negative numbers, so "-5" arrives as two tokens and is joined
  // here.
  if (t.is("-") && peek(1).kind == Tok::Number) {
    next();
    v.kind = Value::Number;
    v.number = -next().number;
  } else if (t.kind == Tok::Number) {
    v.kind = Value::Number;
    v.number = next().number;
  } else if (t.is("TRUE") || t.is("FALSE")) {
    v.kind = t.is("TRUE") ? Value::True : Value::False;
    next();
  } else if (t.is("MIN") || t.is("MAX")) {
    v.kind = t.is("MIN") ? Value::Min : Value::Max;
    next();
  } else if (t.lower()) {
    v.kind = Value::Ref;
    v.ref = next().text;
  } else if (t.kind == Tok::BString || t.kind == Tok::HString || t.kind == Tok::CString || t.is("NULL")) {
    v.kind = Value::Other;
    v.ref = next().text;
  } else if (t.is("{")) {
    v.kind = Value::Other;
    // Nothing of a braced value is kept but its kind and position.
    return skipBalanced();
  } else {
    return failUnexpected("value");
  }
  return true;
}

// Reads either a table constraint or a value constraint, from "(" to ")". For "(0..7, ..., 8..15)"
// the root holds the range 0..7, extensible is set, and additions holds 8..15.
bool Parser::parseConstraint(Constraint &c) {
  c.loc = peek().loc;
  if (!expect("(")) return false;
  if (peek().is("{")) {  // table constraint ({Set}) or ({Set}{@a})
    c.table = true;
    next();
    if (peek().kind != Tok::Word || peek().reserved) return failUnexpected("object set reference");
    c.set = next().text;
    if (!expect("}")) return false;
    // The component list is optional. Without it atRefs stays empty and only the object set is
    // known.
    if (accept("{")) {
      do {
        if (!expect("@")) return false;
        if (peek().is(".")) return fail(peek(), "unsupported construct: relative component reference");
        if (!peek().lower()) return failUnexpected("component name");
        c.atRefs.push_back(next().text);
        if (peek().is(".")) return fail(peek(), "unsupported construct: nested component reference");
      } while (accept(","));
      if (!expect("}")) return false;
    }
    return expect(")");
  }
  if (peek().is("...")) {
    return fail(peek(), "unsupported construct: constraint with only an extension marker");
  }
  if (!parseElements(c.root)) return false;
  if (accept(",")) {
    if (!expect("...")) return false;
    c.extensible = true;
    if (accept(",") && !parseElements(c.additions)) return false;
  }
  return expect(")");
}

bool Parser::parseElements(std::vector<Element> &elems) {
  do {
    Element e;
    if (!parseElement(e)) return false;
    elems.push_back(std::move(e));
  } while (accept("|") || accept("UNION"));
  // Checked after the whole union, so that an operator the tree cannot represent is refused under
  // its own name instead of as a missing bracket.
  if (peek().is("^") || peek().is("INTERSECTION") || peek().is("EXCEPT"))
    return fail(peek(), "unsupported construct: constraint intersection or exclusion");
  return true;
}

bool Parser::parseElement(Element &e) {
  e.loc = peek().loc;
  if (accept("SIZE")) {
    e.kind = Element::Size;
    e.size = std::make_unique<Constraint>();
    // SIZE has a full constraint of its own, so in "(SIZE (1..4, ...))" the extension marker
    // belongs to the inner constraint and the outer one is not extensible.
    return parseConstraint(*e.size);
  }
  if (peek().is("(")) {  // nested constraint: only a parenthesised single element set is kept
    next();
    if (!parseElement(e)) return false;
    return expect(")");
  }
  const Token &t = peek();
  if (t.is("FROM") || t.is("WITH") || t.is("CONTAINING") || t.is("PATTERN") || t.is("INCLUDES") ||
      t.is("ENCODED") || t.upper())
    return fail(t, "unsupported construct: " + (t.upper() ? std::string("type constraint") : t.text));
  if (!parseValue(e.lo)) return false;  // a string value is kept as Other: not PER-visible
  if (peek().is("<")) return fail(peek(), "unsupported construct: open range end point");
  // With "..", the value just read becomes the lower end and hi the upper; otherwise hi keeps its
  // default and only lo counts.
  if (accept("..")) {
    e.kind = Element::Range;
    if (peek().is("<")) return fail(peek(), "unsupported construct: open range end point");
    if (!parseValue(e.hi)) return false;
  } else {
    e.kind = Element::Single;
  }
  return true;
}

bool Parser::parseSetElem(SetElem &e) {
  e.loc = peek().loc;
  if (peek().is("{")) {
    e.kind = SetElem::Inline;
    // An inline object cannot be read without its class syntax, so its token range is kept for
    // parseObject(), which starts on the opening brace.
    e.begin = pos_;
    if (!skipBalanced()) return false;
    e.end = pos_;
    return true;
  }
  if (peek().lower()) {
    e.kind = SetElem::ObjectRef;
  } else if (peek().upper()) {
    e.kind = SetElem::SetRef;
  } else {
    return failUnexpected("object or object set");
  }
  e.ref = next().text;
  if (peek().is(".")) return fail(peek(), "unsupported construct: object set from objects");
  return true;
}

// Reads the braced body of an object set. The marker switches the target list, so "{ a | b, ..., c
// }" puts a and b in root and c in additions. An empty "{}" is accepted and is not extensible.
bool Parser::parseSetSpec(SetSpec &set) {
  if (!expect("{")) return false;
  if (accept("}")) return true;
  bool additions = false;
  for (;;) {
    if (accept("...")) {
      if (set.extensible) return fail(peek(), "second extension marker in object set");
      set.extensible = additions = true;
    } else {
      do {
        SetElem e;
        if (!parseSetElem(e)) return false;
        (additions ? set.additions : set.root).push_back(std::move(e));
      } while (accept("|") || accept("UNION"));
    }
    if (accept("}")) return true;
    if (!expect(",")) return false;
  }
}

// Matches one (group of) WITH SYNTAX items. An optional group that does not
// start with its first literal is skipped.
bool Parser::matchSyntax(const std::vector<SyntaxItem> &items, const std::vector<FieldSpec> &fields,
                         std::vector<Setting> &settings, bool optional, bool &matched) {
  // Syntax items are followed in order without backtracking. For the syntax "ID &id [CRITICALITY
  // &crit] TYPE &Value" and the input "ID 5 TYPE Foo", &id gets 5, the group sees TYPE and is
  // skipped, and &Value gets Foo.
  matched = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const SyntaxItem &it = items[i];
    if (it.kind == SyntaxItem::Literal) {
      if (!peek().is(it.text.c_str())) {
        // Only the first item may decline the group, because nothing has been consumed yet. After
        // that, a literal that does not match is an error.
        if (optional && i == 0) return true;
        return failUnexpected(("'" + it.text + "'").c_str());
      }
      next();
      matched = true;
    } else if (it.kind == SyntaxItem::Group) {
      bool m = false;
      if (!matchSyntax(it.group, fields, settings, true, m)) return false;
    } else {
      size_t f = 0;
      while (f < fields.size() && fields[f].name != it.text) ++f;
      if (f == fields.size()) return fail(peek(), "syntax names unknown field " + it.text);
      Setting &s = settings[f];
      if (s.given) return fail(peek(), "field " + it.text + " given twice");
      s.given = true;
      s.loc = peek().loc;
      if (fields[f].typeField) {
        s.type = parseType();
        if (!s.type) return false;
      } else if (!parseValue(s.value)) {
        return false;
      }
      matched = true;
    }
  }
  return true;
}

bool Parser::parseObject(const std::vector<SyntaxItem> &syntax, const std::vector<FieldSpec> &fields,
                         std::vector<Setting> &settings) {
  // Clearing before resizing discards settings left by an earlier object, which would otherwise be
  // reported as given twice.
  settings.clear();
  settings.resize(fields.size());
  if (!expect("{")) return false;
  bool matched = false;
  if (!matchSyntax(syntax, fields, settings, false, matched)) return false;
  return expect("}");
}

// Lexes the whole text before parsing starts. If a later module fails, those already finished stay
// in out, so callers must check the result before using the list.
bool parseSource(const std::string &file, const std::string &text, std::vector<std::unique_ptr<Module>> &out,
                 Diag &diag) {
  auto toks = std::make_shared<std::vector<Token>>();
  if (!lex(file, text, *toks, diag)) return false;
  Parser p(toks, diag);
  return p.parseFile(out);
}

}  // namespace asn1c
