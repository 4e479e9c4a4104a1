// JER form of each ASN.1 kind (hand-built schema and value trees), and the
// JSON string escapes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "asn1_testSchema.h"
#include "jer.h"

namespace {

using namespace asn1;
using asn1test::SchemaBuilder;

// Sink output collected in a string.
struct Out {
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    Sink sink;
    Out() {
        sink.f = f;
        sink.flushEach = false;
    }
    ~Out() {
        fclose(f);
        free(buf);
    }
    std::string text() {
        sink.end();
        fflush(f);
        std::string t(buf, len);
        rewind(f);
        len = 0;
        return t;
    }
};

const char kName40[] = "a-component-name-of-forty-characters-xyz";
const std::string kName300 = "n" + std::string(299, 'x');

// The types of the cases, and value nodes built by hand (as the decoder lays them out).
struct Fixture {
    SchemaBuilder b;
    uint32_t null_, boolean, integer, enumerated, fixedBits, sizedBits, extBits, octets, ia5, utf8, numeric, oid,
        seq, seqOf, choice, open, field, longNames, crit, planned, fieldList;
    std::vector<std::unique_ptr<Value>> nodes;
    std::vector<std::unique_ptr<Value *[]>> kidArrays;
    std::vector<std::vector<uint8_t>> data;

    Fixture() {
        null_ = b.type(Kind::Null, "N");
        boolean = b.type(Kind::Boolean, "B");
        integer = b.type(Kind::Integer, "I");
        b.named(integer, {{1, "one"}}, 1);  // named numbers do not change the JER form
        enumerated = b.type(Kind::Enumerated, "E", kExtensible);
        b.named(enumerated, {{0, "red"}, {1, "dark-green"}}, 2);
        fixedBits = b.range(Kind::BitString, "F", 12, 12);
        sizedBits = b.range(Kind::BitString, "V", 1, 160);
        extBits = b.range(Kind::BitString, "X", 8, 8, true);  // SIZE(8, ...) is not a fixed size
        octets = b.type(Kind::OctetString, "O");
        ia5 = b.type(Kind::IA5String, "S");
        utf8 = b.type(Kind::UTF8String, "U");
        numeric = b.type(Kind::NumericString, "D");
        oid = b.type(Kind::ObjectIdentifier, "OID");
        seq = b.type(Kind::Sequence, "Seq", kExtensible);
        b.members_(seq, {{"first-one", integer}, {"second", boolean, kOptional}, {"third", enumerated}}, 3);
        seqOf = b.type(Kind::SequenceOf, "List");
        b.members_(seqOf, {{nullptr, integer}}, 1);
        choice = b.type(Kind::Choice, "Ch", kExtensible);
        b.members_(choice, {{"alpha", integer}, {"beta-gamma", octets}}, 2);
        open = b.type(Kind::OpenType, nullptr);
        // A ProtocolIE-Field's form, and names past the 16-octet moves and
        // past the 255 the length table holds.
        field = b.type(Kind::Sequence, "Field");
        b.members_(field, {{"id", integer}, {"criticality", enumerated}, {"value", open}}, 3);
        longNames = b.type(Kind::Sequence, "Long");
        b.members_(longNames, {{kName40, boolean}, {kName300.c_str(), octets}}, 2);
        // A protocol field init makes a plan for: SEQUENCE { id (0..65535),
        // criticality Crit, value CLASS.&Value ({Set}{@id}) }, the set keyed
        // on the id.
        crit = b.type(Kind::Enumerated, "Crit");
        b.named(crit, {{0, "reject"}, {1, "ignore"}, {2, "notify"}}, 3);
        b.classes.push_back(ObjectClass{b.name("CLASS"), 0, 2, 0});
        b.fields.push_back(ClassField{b.name("&id"), 0, kValueField, kFieldUnique, 0, 0});
        b.fields.push_back(ClassField{b.name("&Value"), kNone, kTypeField, 0, 0, 0});
        b.objects.push_back(Object{0, 0, 0, 3});
        b.cells.insert(b.cells.end(), {15, 0});
        b.sets.push_back(ObjectSet{b.name("Set"), 0, 0, 1, 1, 0, {}});
        b.members.push_back(0);
        b.links.push_back(Link{0, 1, 0, 0, 0});
        planned = b.type(Kind::Sequence, "Planned");
        b.members_(planned,
                   {{"id", b.range(Kind::Integer, nullptr, 0, 65535)},
                    {"criticality", crit},
                    {"value", b.type(Kind::OpenType), 0, 0, 0}},
                   3);
        fieldList = b.type(Kind::SequenceOf, "Fields");
        b.members_(fieldList, {{nullptr, planned}}, 1);
        b.finish(0);
    }
    const Schema &s() const { return b.schema; }
    Value *node(uint32_t t) {
        nodes.push_back(std::make_unique<Value>());
        Value *v = nodes.back().get();
        v->type = &b.types[t];
        return v;
    }
    Value *integerValue(int64_t i, uint32_t t = kNone) {
        Value *v = node(t == kNone ? integer : t);
        v->i = i;
        return v;
    }
    uint8_t *bytes(std::vector<uint8_t> d) {
        data.push_back(std::move(d));
        return data.back().empty() ? nullptr : data.back().data();
    }
    Value *octetValue(uint32_t t, std::vector<uint8_t> d) {
        Value *v = node(t);
        v->os.length = uint32_t(d.size());
        v->os.value = bytes(std::move(d));
        return v;
    }
    Value *open_(Value *carried) {
        Value *v = node(open);
        v->open = OpenValue{1, 0, nullptr, carried};
        return v;
    }
    Value *text(uint32_t t, const std::string &s) { return octetValue(t, std::vector<uint8_t>(s.begin(), s.end())); }
    Value *bits(uint32_t t, std::vector<uint8_t> d, uint32_t n) {
        Value *v = node(t);
        v->bits.length = n;
        v->bits.value = bytes(std::move(d));
        return v;
    }
    Value *parent(uint32_t t, std::initializer_list<Value *> kids, uint32_t n = kNone) {
        Value *v = node(t);
        kidArrays.push_back(std::make_unique<Value *[]>(kids.size() ? kids.size() : 1));
        size_t i = 0;
        for (Value *k : kids) kidArrays.back()[i++] = k;
        v->kids = kidArrays.back().get();
        v->n = n == kNone ? uint32_t(kids.size()) : n;
        return v;
    }
};

std::string jer(Fixture &fx, const Value &v) {
    Out o;
    writeJer(o.sink, fx.s(), v);
    return o.text();
}

// The same through an environment init built the name tables for.
std::string jerWithTables(Fixture &fx, const Value &v) {
    Env env;
    EXPECT_EQ(init(env, &fx.s()), 0);
    JsonText t;
    writeJer(t, env, v);
    return std::string(t.begin, t.size());
}

TEST(Jer, EveryKind) {
    Fixture fx;
    static uint64_t arcs[] = {1, 2, 840, 113549, uint64_t(1) << 63};
    Value *oidValue = fx.node(fx.oid);
    oidValue->n = 5;
    oidValue->oid = arcs;
    Value *openDecoded = fx.node(fx.open);
    openDecoded->open = OpenValue{1, 2, nullptr, fx.integerValue(-7)};
    Value *openOctets = fx.node(fx.open);
    static const uint8_t carried[] = {0x0a, 0xbc};
    openOctets->open = OpenValue{0, 2, carried, nullptr};
    Value *openEmpty = fx.node(fx.open);
    openEmpty->open = OpenValue{0, 0, nullptr, nullptr};

    const struct {
        const char *what;
        Value *v;
        const char *json;
    } cases[] = {
        {"NULL", fx.node(fx.null_), "null"},
        {"BOOLEAN true", fx.integerValue(1, fx.boolean), "true"},
        {"BOOLEAN false", fx.integerValue(0, fx.boolean), "false"},
        {"INTEGER named", fx.integerValue(1), "1"},
        {"INTEGER negative", fx.integerValue(-9223372036854775807 - 1), "-9223372036854775808"},
        {"INTEGER large", fx.integerValue(9223372036854775807), "9223372036854775807"},
        {"ENUMERATED", fx.integerValue(1, fx.enumerated), "\"dark-green\""},
        {"ENUMERATED unknown extension", fx.integerValue(5, fx.enumerated), "null"},
        {"BIT STRING fixed size, bits after the last cleared", fx.bits(fx.fixedBits, {0xAB, 0xCF}, 12), "\"ABC0\""},
        {"BIT STRING variable size", fx.bits(fx.sizedBits, {0xC0, 0xA8, 0x01, 0x01}, 32),
         "{\"value\":\"C0A80101\",\"length\":32}"},
        {"BIT STRING variable size, partial octet", fx.bits(fx.sizedBits, {0xFF}, 3), "{\"value\":\"E0\",\"length\":3}"},
        {"BIT STRING extensible size", fx.bits(fx.extBits, {0x5A}, 8), "{\"value\":\"5A\",\"length\":8}"},
        {"BIT STRING empty", fx.bits(fx.sizedBits, {}, 0), "{\"value\":\"\",\"length\":0}"},
        {"OCTET STRING", fx.octetValue(fx.octets, {0x00, 0x1f, 0xa0, 0xff}), "\"001FA0FF\""},
        {"OCTET STRING empty", fx.octetValue(fx.octets, {}), "\"\""},
        {"IA5String", fx.text(fx.ia5, "ab\"c\\d"), "\"ab\\\"c\\\\d\""},
        {"NumericString", fx.text(fx.numeric, "12 34"), "\"12 34\""},
        {"UTF8String", fx.text(fx.utf8, "gr\xC3\xBC\xC3\x9F"), "\"gr\xC3\xBC\xC3\x9F\""},
        {"OBJECT IDENTIFIER", oidValue, "\"1.2.840.113549.9223372036854775808\""},
        {"SEQUENCE, absent component left out",
         fx.parent(fx.seq, {fx.integerValue(3), nullptr, fx.integerValue(0, fx.enumerated)}),
         "{\"first-one\":3,\"third\":\"red\"}"},
        {"SEQUENCE OF", fx.parent(fx.seqOf, {fx.integerValue(1), fx.integerValue(2)}), "[1,2]"},
        {"SEQUENCE OF empty", fx.parent(fx.seqOf, {}), "[]"},
        {"CHOICE", fx.parent(fx.choice, {fx.octetValue(fx.octets, {0x01})}, 2), "{\"beta-gamma\":\"01\"}"},
        {"CHOICE unknown extension alternative", fx.parent(fx.choice, {nullptr}, 0), "null"},
        {"open type: the carried value", openDecoded, "-7"},
        {"open type not decoded: its octets", openOctets, "\"0ABC\""},
        {"open type without octets", openEmpty, "\"\""},
        {"ProtocolIE-Field: open type member as the value it carries",
         fx.parent(fx.field, {fx.integerValue(15), fx.integerValue(1, fx.enumerated), openDecoded}),
         "{\"id\":15,\"criticality\":\"dark-green\",\"value\":-7}"},
        {"SEQUENCE OF ProtocolIE-Fields, an element missing",
         fx.parent(fx.seqOf, {fx.parent(fx.field, {fx.integerValue(3), nullptr, openOctets}), nullptr}),
         "[{\"id\":3,\"value\":\"0ABC\"},null]"},
        {"protocol field",
         fx.parent(fx.planned, {fx.integerValue(15), fx.integerValue(1, fx.crit), openDecoded}),
         "{\"id\":15,\"criticality\":\"ignore\",\"value\":-7}"},
        {"protocol field, an id of three digits carrying a SEQUENCE",
         fx.parent(fx.planned, {fx.integerValue(300), fx.integerValue(0, fx.crit),
                                fx.open_(fx.parent(fx.seq, {fx.integerValue(3), nullptr, fx.integerValue(1, fx.enumerated)}))}),
         "{\"id\":300,\"criticality\":\"reject\",\"value\":{\"first-one\":3,\"third\":\"dark-green\"}}"},
        {"protocol field, a criticality the schema does not know",
         fx.parent(fx.planned, {fx.integerValue(7), fx.integerValue(3, fx.crit), openOctets}),
         "{\"id\":7,\"criticality\":null,\"value\":\"0ABC\"}"},
        {"protocol field without its criticality",
         fx.parent(fx.planned, {fx.integerValue(99), nullptr, openDecoded}), "{\"id\":99,\"value\":-7}"},
        {"protocol field without its value", fx.parent(fx.planned, {fx.integerValue(0), fx.integerValue(2, fx.crit), nullptr}),
         "{\"id\":0,\"criticality\":\"notify\"}"},
        {"protocol field cut short", fx.parent(fx.planned, {fx.integerValue(10), fx.integerValue(2, fx.crit)}),
         "{\"id\":10,\"criticality\":\"notify\"}"},
        {"SEQUENCE OF protocol fields",
         fx.parent(fx.fieldList, {fx.parent(fx.planned, {fx.integerValue(9), fx.integerValue(2, fx.crit), openEmpty}),
                                  fx.parent(fx.planned, {fx.integerValue(10), fx.integerValue(1, fx.crit), openDecoded})}),
         "[{\"id\":9,\"criticality\":\"notify\",\"value\":\"\"},{\"id\":10,\"criticality\":\"ignore\",\"value\":-7}]"},
        {"long names, octets past eight",
         fx.parent(fx.longNames, {fx.integerValue(0, fx.boolean), fx.octetValue(fx.octets, {1, 2, 3, 4, 5, 6, 7, 8, 0xfe})}),
         nullptr},
    };
    const std::string longJson = std::string("{\"") + kName40 + "\":false,\"" + kName300 + "\":\"0102030405060708FE\"}";
    for (const auto &c : cases) {
        const std::string want = c.json ? c.json : longJson;
        EXPECT_EQ(jer(fx, *c.v), want) << c.what;
        EXPECT_EQ(jerWithTables(fx, *c.v), want) << c.what << " (name tables)";
    }
}

// Octet strings and bit strings of every length around the eight octets
// written at a time, numbers around the digit-pair table, and a text that
// outgrows the buffer; with and without the tables init builds.
TEST(Jer, LengthsAndNumbers) {
    Fixture fx;
    auto hex = [](const std::vector<uint8_t> &d) {
        std::string h;
        char b[3];
        for (uint8_t c : d) h += (snprintf(b, sizeof b, "%02X", c), b);
        return h;
    };
    struct Case {
        std::string what;
        Value *v;
        std::string json;
    };
    std::vector<Case> cases;
    for (uint32_t n = 0; n <= 40; ++n) {
        std::vector<uint8_t> d(n);
        for (uint32_t i = 0; i < n; ++i) d[i] = uint8_t(0x5b * i + 0xa7);
        cases.push_back({"OCTET STRING of " + std::to_string(n), fx.octetValue(fx.octets, d), "\"" + hex(d) + "\""});
        std::vector<uint8_t> bits = d;
        if (n % 8 && n / 8 < bits.size()) bits[n / 8] &= uint8_t(0xFF00 >> (n % 8));
        bits.resize((n + 7) / 8);
        cases.push_back({"BIT STRING of " + std::to_string(n), fx.bits(fx.sizedBits, d, n),
                         "{\"value\":\"" + hex(bits) + "\",\"length\":" + std::to_string(n) + "}"});
    }
    for (int64_t i : {0, 1, 9, 10, 11, 42, 99, 100, 101, 999, 1000, 65535, -1, -10, -99, -100})
        cases.push_back({"INTEGER " + std::to_string(i), fx.integerValue(i), std::to_string(i)});
    // Past the 4096 characters JsonText starts with, in pieces of every kind.
    std::vector<Value *> many;
    std::string manyJson = "[";
    for (int i = 0; i < 600; ++i) {
        std::vector<uint8_t> d(size_t(i % 13), uint8_t(i));
        many.push_back(
            fx.parent(fx.seq, {fx.integerValue(i), fx.integerValue(i % 2, fx.boolean), fx.integerValue(1, fx.enumerated)}));
        many.push_back(fx.octetValue(fx.octets, d));
        manyJson += std::string(i ? "," : "") + "{\"first-one\":" + std::to_string(i) + ",\"second\":" +
                    (i % 2 ? "true" : "false") + ",\"third\":\"dark-green\"},\"" + hex(d) + "\"";
    }
    Value *list = fx.node(fx.seqOf);
    list->n = uint32_t(many.size());
    list->kids = many.data();
    cases.push_back({"a long SEQUENCE OF", list, manyJson + "]"});
    for (const auto &c : cases) {
        EXPECT_EQ(jer(fx, *c.v), c.json) << c.what;
        EXPECT_EQ(jerWithTables(fx, *c.v), c.json) << c.what << " (name tables)";
    }
}

TEST(Jer, StringEscapes) {
    const struct {
        const char *what;
        std::string in;
        bool utf8;
        const char *json;
    } cases[] = {
        {"controls", "a\nb\tc\rd\be\ff\x01g\x1f", false, "\"a\\nb\\tc\\rd\\be\\ff\\u0001g\\u001F\""},
        {"NUL inside", std::string("a\0b", 3), false, "\"a\\u0000b\""},
        {"8-bit text byte by byte", "\xE9t\xE9", false, "\"\\u00E9t\\u00E9\""},
        {"DEL escaped", "\x7f", false, "\"\\u007F\""},
        {"UTF-8 kept", "\xE2\x82\xAC \xF0\x9F\x98\x80", true, "\"\xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"UTF-8 cut short", "a\xE2\x82", true, "\"a\\uFFFD\\uFFFD\""},
        {"UTF-8 overlong", "\xC0\xAF", true, "\"\\uFFFD\\uFFFD\""},
        {"UTF-8 surrogate", "\xED\xA0\x80", true, "\"\\uFFFD\\uFFFD\\uFFFD\""},
        {"UTF-8 beyond U+10FFFF", "\xF4\x90\x80\x80", true, "\"\\uFFFD\\uFFFD\\uFFFD\\uFFFD\""},
        {"UTF-8 lone continuation", "\x80z", true, "\"\\uFFFDz\""},
        {"UTF-8 quote and control", "\"\n", true, "\"\\\"\\n\""},
        // Runs longer than the sixteen and eight octets checked at a time.
        {"escape after a long run", std::string(20, 'a') + "\"" + std::string(9, 'b'), false,
         "\"aaaaaaaaaaaaaaaaaaaa\\\"bbbbbbbbb\""},
        {"DEL after sixteen", std::string(17, 'a') + "\x7f", false, "\"aaaaaaaaaaaaaaaaa\\u007F\""},
        {"UTF-8 across the sixteenth octet", std::string(15, 'a') + "\xE2\x82\xAC" + "x", true,
         "\"aaaaaaaaaaaaaaa\xE2\x82\xAC" "x\""},
        {"UTF-8 cut short after a long run", std::string(16, 'a') + "\xE2\x82", true,
         "\"aaaaaaaaaaaaaaaa\\uFFFD\\uFFFD\""},
    };
    for (const auto &c : cases) {
        Out o;
        if (c.utf8) jsonUtf8(o.sink, reinterpret_cast<const uint8_t *>(c.in.data()), c.in.size());
        else jsonText(o.sink, c.in.data(), c.in.size());
        EXPECT_EQ(o.text(), c.json) << c.what;
    }
}

// The padded writer (the NAS breakdown's) gives what jsonUtf8 gives, for
// every length around the sixteen and a character to escape at every place.
TEST(Jer, PaddedTextAsUnpadded) {
    for (size_t n = 0; n <= 40; ++n)
        for (size_t at = 0; at <= n; ++at)
            for (const char special : {'\t', '"', '\x7f', '\xC3'}) {
                std::string text(n, 'k');
                if (at < n) text[at] = special;
                std::string padded = text + std::string(15, '\0');
                JsonText a, b;
                jsonUtf8(a, reinterpret_cast<const uint8_t *>(text.data()), n);
                jsonUtf8Padded(b, reinterpret_cast<const uint8_t *>(padded.data()), n);
                ASSERT_EQ(std::string(b.begin, b.size()), std::string(a.begin, a.size())) << n << " " << at;
            }
}

TEST(Jer, LongHexCrossesTheChunk) {
    std::vector<uint8_t> v(300);
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i);
    Out o;
    jsonHex(o.sink, v.data(), v.size());
    const std::string t = o.text();
    ASSERT_EQ(t.size(), 602u);
    EXPECT_EQ(t.substr(0, 7), "\"000102");
    EXPECT_EQ(t.substr(t.size() - 7), "292A2B\"");  // 297..299 mod 256
}

}  // namespace
