// Small hand-built schemas for the runtime units: a builder that fills the
// compiled-table structs the way the ASN.1 compiler does.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "env.h"
#include "schema.h"

namespace asn1test {

using namespace asn1;

// Collects the tables of a schema in growing vectors and lends them to a Schema as raw pointers;
// Capture then runs decode and printPdu on that schema and returns the text. Types, components and
// names refer to one another by index or offset, so a type is added first and members_, named or
// pdu completes its entry afterwards. finish comes last, because a vector or string that grows
// later may move and leave the stored pointers stale. The builder must also outlive every use of
// the Schema it returned.
struct SchemaBuilder {
    std::vector<Type> types;
    std::vector<Component> comps;
    std::vector<NamedValue> values;
    std::vector<Link> links;
    std::vector<ObjectClass> classes;
    std::vector<ClassField> fields;
    std::vector<Object> objects;
    std::vector<int64_t> cells;
    std::vector<ObjectSet> sets;
    std::vector<uint32_t> members;
    // Slot 0 is a filler, so the first PDU gets number 1 and finish passes size() - 1 as the
    // count.
    std::vector<uint32_t> pdus{kNone};
    // Offset 0 holds a lone NUL, which lets name() return 0 for a null or empty name.
    std::string names{std::string(1, '\0')};
    Schema schema{};

    // Gives the offset of the stored copy: "A" and then "BC" yield 1 and 3. Equal names are stored
    // again, not shared.
    uint32_t name(const char *s) {
        if (!s || !*s) return 0;
        uint32_t at = uint32_t(names.size());
        names += s;
        names += '\0';
        return at;
    }
    uint32_t type(Kind k, const char *n = nullptr, uint8_t flags = 0, int64_t lo = 0, int64_t hi = 0) {
        Type t{};
        t.kind = k;
        t.name = name(n);
        t.flags = flags;
        t.lower = lo;
        t.upper = hi;
        t.first = kNone;
        types.push_back(t);
        return uint32_t(types.size() - 1);
    }
    uint32_t range(Kind k, const char *n, int64_t lo, int64_t hi, bool ext = false) {
        return type(k, n, kHasLower | kHasUpper | (ext ? kRangeExtensible : 0), lo, hi);
    }
    struct C {
        const char *name;
        uint32_t type;
        uint16_t flags = 0;
        uint16_t addition = 0;
        uint32_t link = kNone;
    };
    // Components of a SEQUENCE/CHOICE (root count given), or the element of a SEQUENCE OF.
    void members_(uint32_t t, std::initializer_list<C> cs, uint16_t root) {
        // The components go in as one unbroken block, since first and count are all that ties them
        // to the type; a second call for the same type would replace both.
        types[t].first = uint32_t(comps.size());
        types[t].count = uint16_t(cs.size());
        types[t].rootCount = root;
        for (const C &c : cs) comps.push_back(Component{name(c.name), c.type, c.link, c.flags, c.addition, 0});
    }
    void named(uint32_t t, std::initializer_list<std::pair<int64_t, const char *>> vs, uint16_t root) {
        types[t].first = uint32_t(values.size());
        types[t].count = uint16_t(vs.size());
        types[t].rootCount = root;
        uint16_t i = 0;
        for (auto &v : vs) values.push_back(NamedValue{v.first, name(v.second), i++, 0});
    }
    uint32_t pdu(uint32_t t) {
        pdus.push_back(t);
        types[t].pdu = uint16_t(pdus.size() - 1);
        return uint32_t(pdus.size() - 1);
    }
    const Schema &finish(uint32_t mainPdu) {
        schema = Schema{kSchemaVersion, kNamesPresent | kAutoOpenType, "TEST",
                        types.data(), uint32_t(types.size()), comps.data(), uint32_t(comps.size()),
                        values.data(), uint32_t(values.size()), links.data(), uint32_t(links.size()),
                        classes.data(), uint32_t(classes.size()), fields.data(), uint32_t(fields.size()),
                        objects.data(), uint32_t(objects.size()), cells.data(), uint32_t(cells.size()),
                        sets.data(), uint32_t(sets.size()), members.data(), uint32_t(members.size()),
                        pdus.data(), uint32_t(pdus.size() - 1), mainPdu, names.data(), uint32_t(names.size())};
        return schema;
    }
};

// Runs the decoder (and the printer) with output captured in a string.
struct Capture {
    Env env;
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = nullptr;
    explicit Capture(const Schema &s, unsigned flags = kAutoDecode | kNoConstraints) {
        init(env, &s);
        setFlags(env, flags);
        env.asn1chop = 0;
        f = open_memstream(&buf, &len);
        env.sink.f = f;
    }
    ~Capture() {
        fclose(f);
        free(buf);
    }
    std::string text() {
        // Closing the stream flushes it and settles buf and len. The buffer then belongs to this
        // struct, and a fresh stream makes the next text() start empty.
        fclose(f);
        std::string t(buf, len);
        free(buf);
        buf = nullptr;
        f = open_memstream(&buf, &len);
        env.sink.f = f;
        return t;
    }
    // Decodes and prints; returns the printout, or the trace/error text.
    std::string run(int pdu, const std::vector<uint8_t> &enc, int *status = nullptr) {
        static const uint8_t none = 0;  // an empty input is not a null buffer
        Buffer in{int32_t(enc.size()), enc.empty() ? &none : enc.data()};
        Value *v = nullptr;
        int st = decode(env, pdu, &in, &v);
        if (status) *status = st;
        if (st == 0) printPdu(env, pdu, v);
        // Runs after a failed decode too, with whatever v then holds; v starts as null.
        freePdu(env, pdu, v);
        return text();
    }
};

}  // namespace asn1test
