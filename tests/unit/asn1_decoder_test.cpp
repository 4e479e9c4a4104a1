// Aligned-PER decoding and value printing, one table row per X.691 rule,
// on a small hand-built schema and hand-computed encodings.
#include <gtest/gtest.h>

#include "asn1_testSchema.h"

using namespace asn1test;

namespace {

struct Fixture {
    SchemaBuilder b;
    uint32_t int8, int32, intExt, semi, unc, named, enm, bits12, flagBits32, bitsVar, flagOct2, octUnc, seq,
        seqOf, seqOf0, choice, oid, field, int05, rec, pf16, pf8, pfBits, pfSmall, pfList;
    Fixture() {
        using K = Kind;
        int8 = b.pdu(b.range(K::Integer, "Int8", 0, 255));
        int32 = b.pdu(b.range(K::Integer, "Int32", 0, 4294967295LL));
        intExt = b.pdu(b.range(K::Integer, "IntExt", 0, 7, true));
        semi = b.pdu(b.type(K::Integer, "Semi", kHasLower, 1));
        unc = b.pdu(b.type(K::Integer, "Unc"));
        uint32_t nt = b.range(K::Integer, "Named", 0, 3);
        b.named(nt, {{0, "zero"}, {2, "two"}}, 0);
        named = b.pdu(nt);
        uint32_t et = b.type(K::Enumerated, "Enum", kExtensible);
        b.named(et, {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}}, 3);
        enm = b.pdu(et);
        bits12 = b.pdu(b.range(K::BitString, "Bits12", 12, 12));
        uint32_t boolT = b.type(K::Boolean);
        uint32_t fb = b.type(K::Sequence, "FlagBits32");
        b.members_(fb, {{"flag", boolT}, {"bits", b.range(K::BitString, nullptr, 32, 32)}}, 2);
        flagBits32 = b.pdu(fb);
        bitsVar = b.pdu(b.range(K::BitString, "BitsVar", 1, 160, true));
        uint32_t fo = b.type(K::Sequence, "FlagOct2");
        b.members_(fo, {{"flag", boolT}, {"o", b.range(K::OctetString, nullptr, 2, 2)}}, 2);
        flagOct2 = b.pdu(fo);
        octUnc = b.pdu(b.type(K::OctetString, "OctUnc"));
        uint32_t st = b.type(K::Sequence, "Seq", kExtensible);
        b.members_(st,
                   {{"a", b.range(K::Integer, nullptr, 0, 7)},
                    {"b", boolT, kOptional},
                    {"c", b.range(K::Integer, nullptr, 0, 255), kAddition, 1}},
                   2);
        seq = b.pdu(st);
        uint32_t so = b.range(K::SequenceOf, "List", 1, 4);
        b.members_(so, {{nullptr, b.range(K::Integer, nullptr, 0, 3)}}, 1);
        seqOf = b.pdu(so);
        uint32_t so0 = b.range(K::SequenceOf, "List0", 0, 4);
        b.members_(so0, {{nullptr, b.range(K::Integer, nullptr, 0, 3)}}, 1);
        seqOf0 = b.pdu(so0);
        uint32_t ct = b.type(K::Choice, "Choice", kExtensible);
        b.members_(ct,
                   {{"x", b.type(K::Null)},
                    {"y", b.range(K::Integer, nullptr, 0, 1)},
                    {"w", boolT},
                    {"z", boolT, kAddition, 1}},
                   3);
        choice = b.pdu(ct);
        oid = b.pdu(b.type(K::ObjectIdentifier, "Oid"));
        // Field ::= SEQUENCE { id CLASS.&id ({Set}), value CLASS.&Value ({Set}{@id}) }
        b.classes.push_back(ObjectClass{b.name("CLASS"), 0, 2, 0});
        b.fields.push_back(ClassField{b.name("&id"), 0, kValueField, kFieldUnique, 0, 0});
        b.fields.push_back(ClassField{b.name("&Value"), kNone, kTypeField, 0, 0, 0});
        b.objects.push_back(Object{0, 0, 0, 3});
        b.objects.push_back(Object{0, 0, 2, 3});
        b.cells.insert(b.cells.end(), {1, int8, 2, enm});
        b.sets.push_back(ObjectSet{b.name("Set"), 0, 0, 2, 2, kSetExtensible, {}});
        b.members.insert(b.members.end(), {0, 1});
        b.links.push_back(Link{0, 0, kNone16, kNone16, 0});
        b.links.push_back(Link{0, 1, 0, 0, 0});
        uint32_t ft = b.type(K::Sequence, "Field");
        b.members_(ft,
                   {{"id", b.range(K::Integer, nullptr, 0, 65535), 0, 0, 0},
                    {"value", b.type(K::OpenType), 0, 0, 1}},
                   2);
        field = b.pdu(ft);
        int05 = b.pdu(b.range(K::Integer, "Int05", 0, 5));
        uint32_t rt = b.type(K::Sequence, "Rec");
        b.members_(rt, {{"a", rt, kOptional}}, 1);
        rec = b.pdu(rt);
        // Protocol fields, the shape of ProtocolIE-Field: SEQUENCE { id (0..ub),
        // criticality Crit, value CLASS.&Value ({Set}{@id}) }, with the id as
        // two aligned octets, one aligned octet, an 8-bit field and a 2-bit field.
        uint32_t crit = b.type(K::Enumerated, "Crit");
        b.named(crit, {{0, "reject"}, {1, "ignore"}, {2, "notify"}}, 3);
        const uint32_t pfLink = uint32_t(b.links.size());
        b.links.push_back(Link{0, 1, 0, 0, 0});
        auto protocolField = [&](const char *n, int64_t ub) {
            uint32_t t = b.type(K::Sequence, n);
            b.members_(t,
                       {{"id", b.range(K::Integer, nullptr, 0, ub), 0, 0, 0},
                        {"criticality", crit},
                        {"value", b.type(K::OpenType), 0, 0, pfLink}},
                       3);
            return t;
        };
        pf16 = b.pdu(protocolField("Pf16", 65535));
        pf8 = b.pdu(protocolField("Pf8", 255));
        uint32_t pfBitsT = protocolField("PfBits", 199);
        pfBits = b.pdu(pfBitsT);
        pfSmall = b.pdu(protocolField("PfSmall", 3));
        uint32_t pl = b.range(K::SequenceOf, "PfList", 0, 3);
        b.members_(pl, {{nullptr, pfBitsT}}, 1);
        pfList = b.pdu(pl);
        b.finish(field);
    }
};

Fixture &fx() {
    static Fixture f;
    return f;
}

struct Case {
    const char *what;
    uint32_t Fixture::*pdu;
    std::vector<uint8_t> enc;
    const char *want;  // printout, or the error line
};

TEST(Decoder, EachRuleDecodesAndPrints) {
    const Case cases[] = {
        {"constrained, one aligned octet", &Fixture::int8, {0xAB}, "value Int8 ::= 171\n"},
        {"constrained beyond 64K: length and octets", &Fixture::int32, {0x80, 1, 2, 3}, "value Int32 ::= 66051\n"},
        {"extensible range, root value", &Fixture::intExt, {0x50}, "value IntExt ::= 5\n"},
        {"extensible range, extension value", &Fixture::intExt, {0x80, 0x02, 0x01, 0x2C}, "value IntExt ::= 300\n"},
        {"semi-constrained", &Fixture::semi, {0x01, 0xFF}, "value Semi ::= 256\n"},
        {"unconstrained, negative", &Fixture::unc, {0x01, 0x80}, "value Unc ::= -128\n"},
        {"named number", &Fixture::named, {0x80}, "value Named ::= two\n"},
        {"number without a name", &Fixture::named, {0x40}, "value Named ::= 1\n"},
        {"enumerated root", &Fixture::enm, {0x40}, "value Enum ::= c\n"},
        {"enumerated extension", &Fixture::enm, {0x80, 0x00}, "value Enum ::= d\n"},
        {"enumerated unknown extension", &Fixture::enm, {0x82, 0x80}, "value Enum ::= oss-unknown-enumerator\n"},
        {"fixed bit string up to 16 bits", &Fixture::bits12, {0xAA, 0xF0}, "value Bits12 ::= '10101010 1111'B\n"},
        {"fixed bit string over 16 bits is aligned", &Fixture::flagBits32, {0x80, 0xC0, 0xA8, 0x01, 0x01},
         "value FlagBits32 ::= \n{\n  flag TRUE,\n  bits '11000000 10101000 00000001 00000001'B\n}\n"},
        {"sized bit string: length then aligned bits", &Fixture::bitsVar, {0x05, 0x80, 0xAA, 0xF0},
         "value BitsVar ::= '10101010 1111'B\n"},
        {"fixed two-octet string is not aligned", &Fixture::flagOct2, {0x89, 0x1A, 0x00},
         "value FlagOct2 ::= \n{\n  flag TRUE,\n  o '1234'H\n}\n"},
        {"empty octet string", &Fixture::octUnc, {0x00}, "value OctUnc ::= ''H\n"},
        {"sequence root only", &Fixture::seq, {0x28}, "value Seq ::= \n{\n  a 5\n}\n"},
        {"sequence with optional and addition", &Fixture::seq, {0xEC, 0x04, 0x01, 0xAB},
         "value Seq ::= \n{\n  a 5,\n  b TRUE,\n  c 171\n}\n"},
        {"unknown addition is skipped", &Fixture::seq, {0xA8, 0x1C, 0x01, 0xAB, 0x01, 0xFF},
         "value Seq ::= \n{\n  a 5,\n  c 171\n}\n"},
        {"sequence of", &Fixture::seqOf, {0x9B}, "value List ::= \n{\n  1,\n  2,\n  3\n}\n"},
        {"empty sequence of", &Fixture::seqOf0, {0x00}, "value List0 ::= \n{\n}\n"},
        {"choice root", &Fixture::choice, {0x30}, "value Choice ::= y : 1\n"},
        {"choice extension", &Fixture::choice, {0x80, 0x01, 0x80}, "value Choice ::= z : TRUE\n"},
        {"choice unknown extension", &Fixture::choice, {0x83, 0x01, 0x00}, "value Choice ::= <unknown>\n"},
        {"object identifier", &Fixture::oid, {0x08, 0x04, 0, 0, 0x14, 0x03, 0, 0, 0x01},
         "value Oid ::= { 0 4 0 0 20 3 0 0 1 }\n"},
        {"open type by id", &Fixture::field, {0x00, 0x01, 0x01, 0xAB},
         "value Field ::= \n{\n  id 1,\n  value Int8 : 171\n}\n"},
        {"open type of an unknown id keeps its octets", &Fixture::field, {0x00, 0x09, 0x02, 0x0A, 0x0B},
         "value Field ::= \n{\n  id 9,\n  value '0A0B'H\n}\n"},
        {"no constraint check by default", &Fixture::int05, {0xE0}, "value Int05 ::= 7\n"},
        {"protocol field, id in two aligned octets", &Fixture::pf16, {0x00, 0x01, 0x40, 0x01, 0xAB},
         "value Pf16 ::= \n{\n  id 1,\n  criticality ignore,\n  value Int8 : 171\n}\n"},
        {"protocol field, id in one aligned octet", &Fixture::pf8, {0x02, 0x80, 0x01, 0x40},
         "value Pf8 ::= \n{\n  id 2,\n  criticality notify,\n  value Enum : c\n}\n"},
        {"protocol field, id an 8-bit field, not aligned", &Fixture::pfBits, {0x02, 0x80, 0x01, 0x40},
         "value PfBits ::= \n{\n  id 2,\n  criticality notify,\n  value Enum : c\n}\n"},
        {"protocol field, id a 2-bit field", &Fixture::pfSmall, {0x40, 0x01, 0xAB},
         "value PfSmall ::= \n{\n  id 1,\n  criticality reject,\n  value Int8 : 171\n}\n"},
        {"protocol field of an unknown id keeps its octets", &Fixture::pf16, {0x00, 0x09, 0x00, 0x01, 0x0A},
         "value Pf16 ::= \n{\n  id 9,\n  criticality reject,\n  value '0A'H\n}\n"},
        {"list of protocol fields, an 8-bit id after the 2-bit count", &Fixture::pfList, {0x40, 0xA0, 0x01, 0x40},
         "value PfList ::= \n{\n  {\n    id 2,\n    criticality notify,\n    value Enum : c\n  }\n}\n"},
        {"protocol field with a criticality outside the root", &Fixture::pf16, {0x00, 0x01, 0xC0, 0x01, 0xAB},
         "D0071S: Value not among the ENUMERATED: 3; check field 'criticality' (type: Crit) of PDU #21 'Pf16'.\n"},
        {"enumerator outside the root", &Fixture::enm, {0x60}, "D0071S: Value not among the ENUMERATED: 3; check PDU #7 'Enum'.\n"},
        {"choice index outside the root", &Fixture::choice, {0x60},
         "D0009S: Out-of-range CHOICE selector: 3; check PDU #16 'Choice'.\n"},
        {"empty input", &Fixture::field, {}, "D0081S: End of input reached before message was fully decoded; check field 'id' of PDU #18 'Field'.\n"},
        {"carried value cut short", &Fixture::field, {0x00, 0x01, 0x00},
         "D0081S: End of input reached before message was fully decoded; check field 'value' (type: Int8) of PDU #18 'Field'.\n"},
        {"element cut short", &Fixture::seqOf, {0xC0},
         "D0081S: End of input reached before message was fully decoded; check element #4 of PDU #14 'List'.\n"},
        {"nesting cap", &Fixture::rec, std::vector<uint8_t>(16, 0xFF), nullptr},
    };
    for (const Case &c : cases) {
        Capture cap(fx().b.schema, kAutoDecode | kNoConstraints | kPrintErrors);
        int st = -1;
        std::string got = cap.run(int(fx().*c.pdu), c.enc, &st);
        if (c.want) EXPECT_EQ(got, c.want) << c.what;
        else EXPECT_NE(got.find("D0079S"), std::string::npos) << c.what << ": " << got;
        EXPECT_EQ(st != 0, got[0] == 'D') << c.what;
    }
}

TEST(Decoder, ConstraintCheckReportsValueOutOfRange) {
    Capture cap(fx().b.schema, kAutoDecode | kPrintErrors);
    EXPECT_EQ(cap.run(int(fx().int05), {0xE0}),
              "D0062S: Value range constraint violated, value = 7; check PDU #19 'Int05'.\n");
}

// A CHOICE value whose selector the schema does not have: 0 is an unknown
// extension alternative, one past the alternatives a bad choice, whether or
// not a value hangs below it.
TEST(Printer, ChoiceSelectorsOutsideTheAlternatives) {
    Capture cap(fx().b.schema);
    const Type *t = pduType(fx().b.schema, fx().choice);
    ASSERT_NE(t, nullptr);
    Value null{};
    null.type = t;
    Value *kid[1] = {nullptr};
    const struct {
        uint32_t selector;
        bool withKid;
        const char *want;
    } cases[] = {
        {0, false, "value Choice ::= <unknown>\n"},
        {uint32_t(t->count) + 1, false, "value Choice ::= <bad choice>\n"},
        {uint32_t(t->count) + 1, true, "value Choice ::= <bad choice>\n"},
        {1, false, "value Choice ::= <error>\n"},
    };
    for (const auto &c : cases) {
        Value v{};
        v.type = t;
        v.n = c.selector;
        v.kids = kid;
        kid[0] = c.withKid ? &null : nullptr;
        printPdu(cap.env, int(fx().choice), &v);
        EXPECT_EQ(cap.text(), c.want) << c.selector;
    }
}

TEST(Decoder, FragmentedOctetString) {
    std::vector<uint8_t> enc{0xC1};
    enc.insert(enc.end(), 16384, 0x5A);
    enc.insert(enc.end(), {0x02, 0x0A, 0x0B});
    Capture cap(fx().b.schema);
    std::string got = cap.run(int(fx().octUnc), enc);
    EXPECT_EQ(got.size(), strlen("value OctUnc ::= ''H\n") + 2 * 16386);
    EXPECT_EQ(got.substr(got.size() - 9), "5A0A0B'H\n");
}

// The hex digits are written eight octets at a time, then one at a time:
// every length around those steps, every octet value somewhere.
TEST(Printer, OctetsInHexAtEveryLengthAroundTheEightOctetSteps) {
    Capture cap(fx().b.schema);
    cap.env.asn1chop = 0;
    unsigned next = 0;
    for (size_t n = 0; n <= 33; ++n) {
        std::vector<uint8_t> enc{uint8_t(n)};
        std::string want = "value OctUnc ::= '";
        for (size_t i = 0; i < n; ++i, next = (next + 37) & 0xff) {
            enc.push_back(uint8_t(next));
            want += "0123456789ABCDEF"[next >> 4];
            want += "0123456789ABCDEF"[next & 15];
        }
        want += "'H\n";
        EXPECT_EQ(cap.run(int(fx().octUnc), enc), want) << n << " octets";
    }
}

TEST(Decoder, TruncationLimitShortensStrings) {
    Capture cap(fx().b.schema);
    cap.env.asn1chop = 4;
    EXPECT_EQ(cap.run(int(fx().octUnc), {0x03, 1, 2, 3}), "value OctUnc ::= '0102 ...'H\n");
    EXPECT_EQ(cap.run(int(fx().bits12), {0xAA, 0xF0}), "value Bits12 ::= '1010 ...'B\n");
}

TEST(Decoder, TraceOfACompleteDecoding) {
    Capture cap(fx().b.schema, kAutoDecode | kTrace);
    Buffer in{4, (const uint8_t *)"\x00\x01\x01\xAB"};
    Value *v = nullptr;
    ASSERT_EQ(decode(cap.env, int(fx().field), &in, &v), 0);
    EXPECT_EQ(cap.text(),
              "Field SEQUENCE [fieldcount (not encoded) = 2]\n"
              "  id INTEGER [length (not encoded) = 2.0]\n"
              "    1\n"
              "  value OpenType [length = 1.0]\n"
              "    Int8 INTEGER [length (not encoded) = 1.0]\n"
              "      171\n"
              "Total PDV length = 4.0\n");
}

TEST(Decoder, TraceOfAFailedDecoding) {
    Capture cap(fx().b.schema, kAutoDecode | kTrace);
    EXPECT_EQ(cap.run(int(fx().field), {0x00}),
              "Field SEQUENCE [fieldcount (not encoded) = 2]\n"
              "  id INTEGER [encode/decode error]\n"
              "D0081S: End of input reached before message was fully decoded; check field 'id' of PDU #18 'Field'.\n");
}

TEST(Decoder, NullBufferIsRejectedBeforeDecoding) {
    Capture cap(fx().b.schema, kTrace);
    Buffer in{3, nullptr};
    Value *v = reinterpret_cast<Value *>(1);
    EXPECT_NE(decode(cap.env, int(fx().field), &in, &v), 0);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(cap.text(), "D0006S: Unexpected NULL pointer as argument to encoder/decoder.\n");
}

TEST(Decoder, EveryPrefixFailsCleanly) {
    const std::vector<uint8_t> full{0xEC, 0x04, 0x01, 0xAB};
    for (size_t n = 0; n < full.size(); ++n) {
        Capture cap(fx().b.schema, kAutoDecode | kPrintErrors);
        std::vector<uint8_t> part(full.begin(), full.begin() + long(n));
        std::string got = cap.run(int(fx().seq), part);
        EXPECT_EQ(got.rfind("D0081S", 0), 0u) << n << ": " << got;
    }
}

// An untraced decoding takes the quick pass, a traced one the general
// decoder only. On every input, valid or not, both must agree: the same
// outcome, the same printout and the same bit count.
TEST(Decoder, QuickPassAgreesWithTheGeneralDecoder) {
    uint32_t Fixture::*const pdus[] = {&Fixture::int8,  &Fixture::int32,      &Fixture::intExt,  &Fixture::semi,
                                       &Fixture::unc,   &Fixture::named,      &Fixture::enm,     &Fixture::bits12,
                                       &Fixture::flagBits32, &Fixture::bitsVar, &Fixture::flagOct2, &Fixture::octUnc,
                                       &Fixture::seq,   &Fixture::seqOf,      &Fixture::seqOf0,  &Fixture::choice,
                                       &Fixture::oid,   &Fixture::field,      &Fixture::int05,   &Fixture::rec,
                                       &Fixture::pf16,  &Fixture::pf8,        &Fixture::pfBits,  &Fixture::pfSmall,
                                       &Fixture::pfList};
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (unsigned checked : {0u, 1u})
        for (uint32_t Fixture::*pdu : pdus)
            for (int round = 0; round < 300; ++round) {
                std::vector<uint8_t> enc(next() % 7);
                for (uint8_t &o : enc) o = uint8_t(next());
                const unsigned flags = kAutoDecode | (checked ? 0u : unsigned(kNoConstraints));
                Capture quick(fx().b.schema, flags), general(fx().b.schema, flags | kTrace);
                int qs = -1, gs = -1;
                std::string q = quick.run(int(fx().*pdu), enc, &qs);
                std::string g = general.run(int(fx().*pdu), enc, &gs);
                ASSERT_EQ(qs, gs) << "PDU " << fx().*pdu << " round " << round;
                if (qs != 0) continue;
                // The traced run: the trace, the bit count, then the printout.
                const size_t total = g.find("Total PDV length = ");
                ASSERT_NE(total, std::string::npos);
                const size_t bits = quick.env.decodedBits;
                const std::string count = "Total PDV length = " + std::to_string(bits / 8) + "." +
                                          std::to_string(bits % 8) + "\n";
                EXPECT_EQ(g.compare(total, count.size(), count), 0) << g;
                EXPECT_EQ(g.substr(total + count.size()), q) << "PDU " << fx().*pdu << " round " << round;
            }
}

TEST(Arena, ReusesItsBlocksAfterReset) {
    Arena a;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5000; ++i) ASSERT_NE(a.alloc(48), nullptr);
        ASSERT_NE(a.alloc(200000), nullptr);
        a.reset();
    }
    EXPECT_LE(a.blockCount(), 6u);
}

}  // namespace

namespace {

TEST(ErrorLine, IsCutAt512Characters) {
    Error e;
    e.status = Status::EndOfInput;
    e.inMessage = true;
    for (int i = 0; i < 30; ++i) e.push(PathStep{"aComponentWithALongName", "ALongTypeName-Of-The-Component", 0, false});
    char buf[600];
    size_t n = formatErrorLine(e, 249, "RANAP-PDU", buf, sizeof buf);
    ASSERT_EQ(n, 513u);
    EXPECT_EQ(std::string(buf + 509), "...\n");
    EXPECT_EQ(std::string(buf, 69), "D0081S: End of input reached before message was fully decoded; check ");
    e.depth = 1;
    n = formatErrorLine(e, 249, "RANAP-PDU", buf, sizeof buf);
    EXPECT_STREQ(buf,
                 "D0081S: End of input reached before message was fully decoded; check field 'aComponentWithALongName' "
                 "(type: ALongTypeName-Of-The-Component) of PDU #249 'RANAP-PDU'.\n");
}

}  // namespace
