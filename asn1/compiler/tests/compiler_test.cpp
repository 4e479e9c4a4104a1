// asn1-compile units: a table of ASN.1 snippets and the definition each
// compiles to (as the schema dump writes it), a whole-module case for
// classes, object sets and parameterized types, and a table of bad inputs
// with their exact diagnostics.
#include <gtest/gtest.h>

#include <string>

#include "compile.h"
#include "dump.h"

namespace {

std::string wrap(const std::string &body) { return "Test DEFINITIONS AUTOMATIC TAGS ::=\nBEGIN\n" + body + "\nEND\n"; }

// Compiles one module; on failure returns the first diagnostic.
bool compileText(const std::string &text, asn1c::Compiled &c, std::string &diag) {
  asn1c::Diag d;
  // The file name given here is the one that begins the positions in the expected diagnostics. The
  // default options name no main PDU.
  bool ok = asn1c::compileSources({{"t.asn", text}}, asn1c::Options{}, c, d);
  // The Diag dies with this function, so its first message is copied out. With none reported, diag
  // becomes empty instead of keeping text from an earlier call.
  diag = d.messages().empty() ? "" : d.messages()[0];
  return ok;
}

// Gives the index of the first type with this name, or kNone. Name offset 0 marks a type without a
// name, such as that of an inline component, and is skipped rather than read as a string.
uint32_t typeNamed(const asn1c::Compiled &c, const std::string &name) {
  for (uint32_t i = 0; i < c.types.size(); ++i)
    if (c.types[i].name && name == c.names.c_str() + c.types[i].name) return i;
  return asn1::kNone;
}

// asn may hold several assignments, but one of them has to define T, since only that type is
// compared.
struct Snippet {
  const char *asn;
  const char *def;  // definition of type T
};

// Some results need working out. lowX..maxX runs from 16 to 16 and is written as a single value.
// The union 1 | 5 | 3 becomes the span 1..5. U (0..100) narrowed by (10..200) leaves the overlap
// 10..100. In { a (5), b, c (0) } b takes the lowest free number, 1, and the order follows the
// values. After { a, b (3), ... } the additions c and d take the free numbers 1 and 2, while e
// after d (7) gets 8. A component behind a second marker joins the root, so c comes before b.
const Snippet kSnippets[] = {
    // INTEGER: ranges, extensible ranges, value references, MIN/MAX, named numbers, unions, serial constraints
    {"T ::= INTEGER", "INTEGER"},
    {"T ::= INTEGER (0..255)", "INTEGER (0..255)"},
    {"T ::= INTEGER (1..100, ...)", "INTEGER (1..100, ...)"},
    {"T ::= INTEGER (-30..46, ...)", "INTEGER (-30..46, ...)"},
    {"T ::= INTEGER (1..8639999, ..., 9000000)", "INTEGER (1..8639999, ...)"},
    {"maxX INTEGER ::= 16\nlowX INTEGER ::= maxX\nT ::= INTEGER (lowX..maxX)", "INTEGER (16)"},
    {"T ::= INTEGER (0..MAX)", "INTEGER (0..MAX)"},
    {"T ::= INTEGER (MIN..5)", "INTEGER (MIN..5)"},
    {"T ::= INTEGER (7)", "INTEGER (7)"},
    {"T ::= INTEGER (1 | 5 | 3)", "INTEGER (1..5)"},
    {"T ::= INTEGER { spare (0), highest (1), lowest (14) } (0..15)",
     "INTEGER { spare(0), highest(1), lowest(14) } (0..15)"},
    {"U ::= INTEGER (0..100)\nT ::= U (10..200)", "INTEGER (10..100)"},
    {"U ::= INTEGER (0..100, ...)\nT ::= U (10..20)", "INTEGER (10..20)"},
    // ENUMERATED: numbering, PER index order, extension
    {"T ::= ENUMERATED { c, a, b }", "ENUMERATED { c(0), a(1), b(2) }"},
    {"T ::= ENUMERATED { a (5), b, c (0) }", "ENUMERATED { c(0), b(1), a(5) }"},
    {"T ::= ENUMERATED { a, b, ..., c, d (7), e }", "ENUMERATED { a(0), b(1), ..., c(2), d(7), e(8) }"},
    {"T ::= ENUMERATED { a, ... }", "ENUMERATED { a(0), ... }"},
    {"T ::= ENUMERATED { a, b (3), ..., c (1) }", "ENUMERATED { a(0), b(3), ..., c(1) }"},
    {"T ::= ENUMERATED { a, b (3), ..., c, d }", "ENUMERATED { a(0), b(3), ..., c(1), d(2) }"},
    // strings, sizes
    {"T ::= BIT STRING (SIZE (1..160, ...))", "BIT STRING (SIZE (1..160, ...))"},
    {"T ::= BIT STRING (SIZE (10))", "BIT STRING (SIZE (10))"},
    {"T ::= OCTET STRING (SIZE (1..MAX))", "OCTET STRING (SIZE (1..MAX))"},
    {"n INTEGER ::= 3\nT ::= OCTET STRING (SIZE (n))", "OCTET STRING (SIZE (3))"},
    {"T ::= OCTET STRING ('00'H)", "OCTET STRING"},
    {"T ::= IA5String (SIZE (1..32))", "IA5String (SIZE (1..32))"},
    {"A ::= OCTET STRING\nT ::= A (SIZE (2))", "OCTET STRING (SIZE (2))"},
    {"T ::= BOOLEAN", "BOOLEAN"},
    // comments end at "--" or the line end; a no-break space is a blank
    {"T ::= INTEGER -- note -- (0..3) -- rest of line\n/* block\ncomment */", "INTEGER (0..3)"},
    {"T ::=\xC2\xA0" "BOOLEAN", "BOOLEAN"},
    {"T ::= NULL", "NULL"},
    {"T ::= OBJECT IDENTIFIER", "OBJECT IDENTIFIER"},
    // SEQUENCE: OPTIONAL, DEFAULT, extension additions, groups, a second marker
    {"T ::= SEQUENCE { a INTEGER (0..7), b BOOLEAN OPTIONAL, c ENUMERATED { x, y } DEFAULT y, ...,\n"
     "  d NULL, [[ e BOOLEAN, f OCTET STRING OPTIONAL ]], g BOOLEAN OPTIONAL }",
     "SEQUENCE {\n  a INTEGER (0..7)\n  b BOOLEAN OPTIONAL\n  c ENUMERATED { x(0), y(1) } DEFAULT y\n  ...\n"
     "  d NULL -- addition 1\n  e BOOLEAN -- addition 2 [[ ]]\n  f OCTET STRING OPTIONAL -- addition 2 [[ ]]\n"
     "  g BOOLEAN OPTIONAL -- addition 3\n}"},
    {"T ::= SEQUENCE { a BOOLEAN, ..., b NULL, ..., c BOOLEAN }",
     "SEQUENCE {\n  a BOOLEAN\n  c BOOLEAN\n  ...\n  b NULL -- addition 1\n}"},
    {"T ::= SEQUENCE { a INTEGER DEFAULT -3, b BOOLEAN DEFAULT TRUE }",
     "SEQUENCE {\n  a INTEGER DEFAULT -3\n  b BOOLEAN DEFAULT TRUE\n}"},
    {"T ::= SEQUENCE { ... }", "SEQUENCE {\n  ...\n}"},
    {"T ::= SEQUENCE { inner SEQUENCE { x NULL } OPTIONAL }",
     "SEQUENCE {\n  inner SEQUENCE {\n    x NULL\n  } OPTIONAL\n}"},
    // CHOICE, SEQUENCE OF
    {"T ::= CHOICE { a NULL, b INTEGER (0..3), ..., c BOOLEAN }",
     "CHOICE {\n  a NULL\n  b INTEGER (0..3)\n  ...\n  c BOOLEAN -- addition 1\n}"},
    {"maxX INTEGER ::= 16\nT ::= SEQUENCE (SIZE (1..maxX)) OF INTEGER (0..3)",
     "SEQUENCE (SIZE (1..16)) OF INTEGER (0..3)"},
    {"T ::= SEQUENCE SIZE (2) OF item BOOLEAN", "SEQUENCE (SIZE (2)) OF item BOOLEAN"},
    {"T ::= SEQUENCE (SIZE (1..4, ...)) OF SEQUENCE { a NULL, ... }",
     "SEQUENCE (SIZE (1..4, ...)) OF SEQUENCE {\n  a NULL\n  ...\n}"},
    {"T ::= SEQUENCE OF E\nE ::= ENUMERATED { a }", "SEQUENCE OF E"},
    {"T ::= SEQUENCE { next T OPTIONAL }", "SEQUENCE {\n  next T OPTIONAL\n}"},
    {"o OBJECT IDENTIFIER ::= { itu-t (0) 4 }\nb BOOLEAN ::= TRUE\nT ::= BOOLEAN", "BOOLEAN"},
    // parameterized types with type and value parameters
    {"Box {Elem, INTEGER : hi} ::= SEQUENCE (SIZE (1..hi)) OF Elem\nT ::= Box {BOOLEAN, 4}",
     "SEQUENCE (SIZE (1..4)) OF BOOLEAN"},
    {"Pair {A, B} ::= SEQUENCE { first A, second B }\nT ::= Pair {NULL, INTEGER (1..2)}",
     "SEQUENCE {\n  first NULL\n  second INTEGER (1..2)\n}"},
};

// Definitions are compared as text, so spacing, line breaks and the order of enumerators and
// components all count. Other named types stay as names, as in SEQUENCE OF E.
TEST(Asn1Compiler, SnippetsCompileToTheirDefinitions) {
  for (const Snippet &s : kSnippets) {
    // Each row needs new tables: the compiler appends to them, so a T left from an earlier row
    // would be found first.
    asn1c::Compiled c;
    std::string diag;
    ASSERT_TRUE(compileText(wrap(s.asn), c, diag)) << s.asn << "\n" << diag;
    uint32_t t = typeNamed(c, "T");
    ASSERT_NE(t, asn1::kNone) << s.asn;
    EXPECT_EQ(asn1c::typeText(c.view("Test"), t), s.def) << s.asn;
  }
}

// Information object classes with WITH SYNTAX (optional groups, DEFAULT),
// object sets with unions, references and extension markers, object-set
// parameters, and the table constraints that tie an open type to its id.
const char kObjects[] = R"(Objects DEFINITIONS AUTOMATIC TAGS ::=
BEGIN
IMPORTS maxN FROM Values;
C ::= CLASS {
  &id INTEGER (0..255) UNIQUE,
  &crit ENUMERATED { reject, ignore } DEFAULT ignore,
  &Value
} WITH SYNTAX { ID &id [CRITICALITY &crit] TYPE &Value }

Field {C : Set} ::= SEQUENCE {
  id    C.&id    ({Set}),
  crit  C.&crit  ({Set}{@id}),
  value C.&Value ({Set}{@id})
}
List {INTEGER : hi, C : Set} ::= SEQUENCE (SIZE (1..hi)) OF Field {{Set}}

Msg ::= SEQUENCE { ies List {maxN, {All}}, ... }

Root C ::= { {ID 1 CRITICALITY reject TYPE BOOLEAN} | two, ... }
All C ::= { Root | two | {ID 3 TYPE Small}, ..., {ID 4 TYPE OCTET STRING} }
two C ::= { ID 2 TYPE Small }
Small ::= INTEGER (0..7)
END
Values DEFINITIONS AUTOMATIC TAGS ::=
BEGIN
maxN INTEGER ::= 4
END
)";

// Nine types are counted but six are listed: the INTEGER, the ENUMERATED and the open type of
// Field's components have no name. PDU numbers go to the types an open type can carry, in type
// order, so Msg has none. Small gets one number although two objects use it. The object two
// reaches All both through Root and directly, yet appears once. @#0 gives the governing component
// by its index in Field.
const char kObjectsDump[] = R"(schema Test: 9 types, 2 object sets, 3 PDUs
Msg ::= SEQUENCE {
  ies List
  ...
}
BOOLEAN ::= BOOLEAN  -- pdu 1
Small ::= INTEGER (0..7)  -- pdu 2
OCTET STRING ::= OCTET STRING  -- pdu 3
List ::= SEQUENCE (SIZE (1..4)) OF Field
Field ::= SEQUENCE {
  id INTEGER (0..255) ({All}.&id)
  crit ENUMERATED { reject(0), ignore(1) } ({All}.&crit @#0)
  value open type ({All}.&Value @#0)
}
C ::= CLASS { &id INTEGER (0..255) UNIQUE, &crit ENUMERATED { reject(0), ignore(1) } DEFAULT ignore, &Value }
Root C ::= {
  { &id 1, &crit reject, &Value BOOLEAN (pdu 1) }
  two { &id 2, &Value Small (pdu 2) }
  ...
}
All C ::= {
  { &id 1, &crit reject, &Value BOOLEAN (pdu 1) }
  two { &id 2, &Value Small (pdu 2) }
  { &id 3, &Value Small (pdu 2) }
  ...
  { &id 4, &Value OCTET STRING (pdu 3) }
}
pdu 1 BOOLEAN
pdu 2 Small
pdu 3 OCTET STRING
)";

// Checks the whole dump, then walks the tables by hand: from the component to its link, to the
// object set, to the object with key 3, and through that object's cell to a type.
TEST(Asn1Compiler, ObjectSetsAndOpenTypes) {
  asn1c::Compiled c;
  std::string diag;
  ASSERT_TRUE(compileText(kObjects, c, diag)) << diag;
  asn1::Schema s = c.view("Test");
  EXPECT_EQ(asn1c::dump(s), kObjectsDump);

  // the open type finds its governing id: sibling 0, key field &id of set All
  uint32_t field = typeNamed(c, "Field");
  ASSERT_NE(field, asn1::kNone);
  // The components of a type lie side by side from first: id at +0, crit at +1, value at +2.
  const asn1::Component &value = c.components[c.types[field].first + 2];
  ASSERT_NE(value.link, asn1::kNone);
  const asn1::Link &l = c.links[value.link];
  EXPECT_EQ(l.refComponent, 0);
  EXPECT_EQ(l.keyField, 0);
  EXPECT_EQ(l.field, 2);
  const asn1::Object *o = asn1::findObject(s, s.objectSets[l.objectSet], l.keyField, 3);
  ASSERT_NE(o, nullptr);
  // The cell of a type field holds a PDU number, not a type index, since the compiler's last step
  // replaces it. Here it is 2, which pduType turns into Small.
  EXPECT_STREQ(asn1::nameOf(s, asn1::pduType(s, static_cast<uint32_t>(asn1::cellOf(s, *o, l.field)))->name),
               "Small");
  EXPECT_EQ(asn1::cellOf(s, *o, 1), 1);  // CRITICALITY left out: the DEFAULT ignore
  // Bit n is set when field n was written in the object: 0x5 is 101 in binary, so &id and &Value
  // were given and &crit was not, although its cell holds the default.
  EXPECT_EQ(o->given, 0x5u);
  EXPECT_EQ(asn1::findObject(s, s.objectSets[l.objectSet], l.keyField, 5), nullptr);
  // Objects written inline have no name and are not listed, and two is entered once however often
  // it is referred to.
  ASSERT_EQ(c.namedObjects.size(), 1u);
  EXPECT_EQ(c.namedObjects[0].name, "two");
}

// The main PDU at a fixed number: the open-type targets from that number on
// move up by one, and every type field follows its target.
TEST(Asn1Compiler, MainPduAtAFixedNumber) {
  struct Case {
    uint32_t number;
    bool ok;
    const char *order;  // the PDU lines of the dump
  };
  // The three targets take 1 to 3, so Msg is appended as 4. 0 means no fixed number and leaves it
  // there, and asking for 4 changes nothing. With 2, BOOLEAN keeps 1 while Small and OCTET STRING
  // move to 3 and 4; with 1, all three move. 5 lies past the last number and is refused.
  const Case kCases[] = {
      {0, true, "pdu 1 BOOLEAN\npdu 2 Small\npdu 3 OCTET STRING\npdu 4 Msg (main)\n"},
      {2, true, "pdu 1 BOOLEAN\npdu 2 Msg (main)\npdu 3 Small\npdu 4 OCTET STRING\n"},
      {1, true, "pdu 1 Msg (main)\npdu 2 BOOLEAN\npdu 3 Small\npdu 4 OCTET STRING\n"},
      {4, true, "pdu 1 BOOLEAN\npdu 2 Small\npdu 3 OCTET STRING\npdu 4 Msg (main)\n"},
      {5, false, ""},
  };
  for (const Case &k : kCases) {
    asn1c::Options opt;
    opt.mainPdu = "Msg";
    opt.mainPduNumber = k.number;
    asn1c::Compiled c;
    asn1c::Diag d;
    bool ok = asn1c::compileSources({{"t.asn", kObjects}}, opt, c, d);
    ASSERT_EQ(ok, k.ok) << k.number << (d.messages().empty() ? "" : d.messages()[0]);
    if (!ok) {
      // No file position begins this message, as it is raised with an empty Loc. at(0) throws if
      // nothing was reported instead of reading past the end.
      EXPECT_EQ(d.messages().at(0), "error: PDU number 5 for 'Msg' is beyond the 4 PDUs");
      continue;
    }
    asn1::Schema s = c.view("Test");
    std::string order;  // the "pdu N TYPE" lines of the dump
    std::string text = asn1c::dump(s);
    // The newline in the pattern keeps out the pdu notes inside other lines, such as "-- pdu 1".
    // Each piece appended runs up to and including its closing newline, and the search restarts at
    // at + 1 so that this same newline can begin the next match.
    for (size_t at = text.find("\npdu "); at != std::string::npos; at = text.find("\npdu ", at + 1))
      order += text.substr(at + 1, text.find('\n', at + 1) - at);
    // The number kept in a type must lead back to its place in the PDU list; moving entries
    // without renumbering the types would show here. Counting starts at 1 because entry 0 is no
    // PDU.
    for (uint32_t p = 1; p <= s.pduCount; ++p) EXPECT_EQ(asn1::pduType(s, p)->pdu, p);
    EXPECT_EQ(order, k.order) << k.number;
    EXPECT_EQ(s.mainPdu, k.number ? k.number : 4u);
    uint32_t field = typeNamed(c, "Field");
    const asn1::Link &l = c.links[c.components[c.types[field].first + 2].link];
    // Small moves from PDU 2 to 3 when Msg takes 1 or 2, and the object's cell has to follow. A
    // cell still holding 2 would lead to BOOLEAN in the first case and to Msg in the second.
    const asn1::Object *o = asn1::findObject(s, s.objectSets[l.objectSet], l.keyField, 3);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(asn1::nameOf(s, asn1::pduType(s, static_cast<uint32_t>(asn1::cellOf(s, *o, l.field)))->name),
                 "Small");
  }
}

struct Bad {
  const char *text;  // a whole file
  const char *diag;  // the first diagnostic
};

// Some positions need explaining. In { a INTEGER, } the brace after the comma stands in column 29.
// A missing ')' or 'END' is reported at what was found instead, so on the next line. With A ::= B
// and B ::= A, the second reference closes the circle, hence 3:7. The extension enumerator c
// already took 2, the first number after a and b, so d (2) clashes. Two objects with the same id
// are reported at the start of the set's assignment, not at the second object.
const Bad kBad[] = {
    // syntax
    {"Test DEFINITIONS ::= BEGIN\nT ::= SEQUENCE { a INTEGER, }\nEND\n",
     "t.asn:2:29: error: expected component name, found '}'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= INTEGER (0..7\nEND\n", "t.asn:3:1: error: expected ')', found 'END'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= INTEGER $\nEND\n", "t.asn:2:15: error: unexpected character '$'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= BOOLEAN\n", "t.asn:3:1: error: expected 'END', found end of file"},
    {"Test DEFINITIONS ::= BEGIN\n/* open\nEND\n", "t.asn:2:1: error: unterminated comment"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= ENUMERATED { a, ..., b, ... }\nEND\n",
     "t.asn:2:31: error: second extension marker in ENUMERATED"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= ENUMERATED { a, b, ..., c, d (2) }\nEND\n",
     "t.asn:2:34: error: value 2 of extension enumerator 'd' is used or not above the one before"},
    // unknown and duplicate references
    {"Test DEFINITIONS ::= BEGIN\nT ::= SEQUENCE { a U }\nEND\n", "t.asn:2:20: error: unknown reference 'U'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= INTEGER (0..maxX)\nEND\n", "t.asn:2:19: error: unknown reference 'maxX'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= BOOLEAN\nT ::= NULL\nEND\n",
     "t.asn:3:1: error: duplicate definition of 'T' (first at t.asn:2:1)"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= SEQUENCE { a NULL, a BOOLEAN }\nEND\n",
     "t.asn:2:26: error: duplicate component 'a'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= ENUMERATED { a, b, a }\nEND\n", "t.asn:2:26: error: duplicate name 'a'"},
    {"Test DEFINITIONS ::= BEGIN\nIMPORTS X FROM Other;\nEND\n", "t.asn:2:9: error: unknown module 'Other'"},
    {"Test DEFINITIONS ::= BEGIN\nIMPORTS X FROM Test2;\nEND\nTest2 DEFINITIONS ::= BEGIN\nY ::= NULL\nEND\n",
     "t.asn:2:9: error: 'X' is not defined in module Test2"},
    {"Test DEFINITIONS ::= BEGIN\nA ::= B\nB ::= A\nEND\n", "t.asn:3:7: error: circular definition of 'A'"},
    {"Test DEFINITIONS ::= BEGIN\nB {X} ::= SEQUENCE { x X }\nT ::= B {NULL, NULL}\nEND\n",
     "t.asn:3:7: error: wrong number of parameters for 'B'"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= SEQUENCE { a BOOLEAN DEFAULT maybe }\nEND\n",
     "t.asn:2:36: error: expected TRUE or FALSE"},
    // bad constraints
    {"Test DEFINITIONS ::= BEGIN\nT ::= INTEGER (5..1)\nEND\n", "t.asn:2:16: error: empty range 5..1"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= INTEGER (SIZE (1..2))\nEND\n",
     "t.asn:2:16: error: SIZE constraint on this type"},
    {"Test DEFINITIONS ::= BEGIN\nU ::= INTEGER (0..3)\nT ::= U (5..9)\nEND\n",
     "t.asn:3:9: error: constraint excludes every value"},
    // unsupported constructs
    {"Test DEFINITIONS ::= BEGIN\nT ::= [0] INTEGER\nEND\n", "t.asn:2:7: error: unsupported construct: tagged type"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= SET { a NULL }\nEND\n", "t.asn:2:7: error: unsupported construct: SET"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= REAL\nEND\n", "t.asn:2:7: error: unsupported construct: REAL"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= IA5String (FROM (\"a\"..\"z\"))\nEND\n",
     "t.asn:2:18: error: unsupported construct: FROM"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= INTEGER (1..4 ^ 2..3)\nEND\n",
     "t.asn:2:21: error: unsupported construct: constraint intersection or exclusion"},
    {"Test DEFINITIONS IMPLICIT TAGS ::= BEGIN\nEND\n",
     "t.asn:1:18: error: unsupported construct: IMPLICIT TAGS (only AUTOMATIC TAGS)"},
    {"Test DEFINITIONS ::= BEGIN\nT ::= SEQUENCE { COMPONENTS OF U }\nEND\n",
     "t.asn:2:18: error: unsupported construct: COMPONENTS OF"},
    // information objects
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER UNIQUE, &T } WITH SYNTAX { ID &id TYPE &T }\n"
     "S C ::= { { ID 1 TYPE NULL } | { ID 1 TYPE BOOLEAN } }\nEND\n",
     "t.asn:3:1: error: object set 'S' has two objects with &id 1"},
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER, &c ENUMERATED { a, b } } WITH SYNTAX { ID &id C &c }\n"
     "o C ::= { ID 1 C z }\nEND\n",
     "t.asn:3:18: error: 'z' is not an enumerator of the type"},
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER, &T } WITH SYNTAX { ID &id [TYPE &T] }\n"
     "o C ::= { TYPE NULL }\nEND\n",
     "t.asn:3:11: error: expected 'ID', found 'TYPE'"},
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER, &T } WITH SYNTAX { ID &id [TYPE &T] }\n"
     "o C ::= { }\nEND\n",
     "t.asn:3:11: error: expected 'ID', found '}'"},
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER, &T } WITH SYNTAX { ID &id TYPE &T }\n"
     "F ::= SEQUENCE { id C.&id ({S}), v C.&T ({S}{@key}) }\nS C ::= { ... }\nEND\n",
     "t.asn:3:41: error: unknown component '@key'"},
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER, &T } WITH SYNTAX { ID &id TYPE &T }\n"
     "F ::= SEQUENCE { id C.&nope }\nEND\n",
     "t.asn:3:21: error: class 'C' has no field &nope"},
    {"Test DEFINITIONS ::= BEGIN\nC ::= CLASS { &id INTEGER, &T }\no C ::= { &id 1, &T NULL }\nEND\n",
     "t.asn:3:1: error: unsupported construct: object of class 'C' without WITH SYNTAX"},
};

TEST(Asn1Compiler, BadInputsGiveTheirDiagnostics) {
  for (const Bad &b : kBad) {
    asn1c::Compiled c;
    std::string diag;
    // EXPECT lets the remaining rows run. If a bad text compiles without a message, diag is empty
    // and the next check fails too.
    EXPECT_FALSE(compileText(b.text, c, diag)) << b.text;
    EXPECT_EQ(diag, b.diag) << b.text;
  }
}

}  // namespace
