// ranap-leaves: decodes RANAP messages (hex lines) with the runtime and lists
// every leaf value of each in encoding order, one "name value" a line, and a
// line "--" after each message ("ERROR" when it does not decode). The
// differential suite compares this list with tshark's decode.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "env.h"
#include "ranapSchema.h"

extern const asn1::Schema ranap_ctrl;

namespace {

using namespace asn1;

void hex(const uint8_t *p, size_t n) {
    for (size_t i = 0; i < n; ++i) printf("%02x", p[i]);
}

void leaves(const Schema &s, const Value &v, const char *name) {
    const Type &t = *v.type;
    switch (t.kind) {
    case Kind::Sequence:
        for (uint32_t k = 0; k < v.n; ++k)
            if (v.kids[k]) leaves(s, *v.kids[k], nameOf(s, s.components[t.first + k].name));
        break;
    case Kind::SequenceOf:
        for (uint32_t k = 0; k < v.n; ++k) leaves(s, *v.kids[k], name);
        break;
    case Kind::Choice:
        if (v.n && v.kids[0]) leaves(s, *v.kids[0], nameOf(s, s.components[t.first + v.n - 1].name));
        else printf("%s <unknown>\n", name);
        break;
    case Kind::OpenType:
        if (v.open.decoded) {
            leaves(s, *v.open.decoded, nameOf(s, v.open.decoded->type->name));
        } else {
            printf("%s open:", name);  // not decoded: tshark shows no value
            hex(v.open.encoded, v.open.length);
            printf("\n");
        }
        break;
    case Kind::Null:
        break;
    case Kind::Boolean:
    case Kind::Integer:
        printf("%s %" PRId64 "\n", name, v.i);
        break;
    case Kind::Enumerated:
        if (v.i < t.count) printf("%s %s\n", name, nameOf(s, s.values[t.first + v.i].name));
        else printf("%s %" PRId64 "\n", name, v.i);  // unknown extension: its index
        break;
    case Kind::BitString:
        printf("%s ", name);
        hex(v.bits.value, (v.bits.length + 7) / 8);
        printf(" /%u\n", v.bits.length);
        break;
    case Kind::ObjectIdentifier:
        printf("%s ", name);
        for (uint32_t k = 0; k < v.n; ++k) printf(k ? ".%" PRIu64 : "%" PRIu64, v.oid[k]);
        printf("\n");
        break;
    default:
        printf("%s ", name);
        hex(v.os.value, v.os.length);
        printf("\n");
        break;
    }
}

}  // namespace

int main() {
    Env env;
    init(env, &ranap_ctrl);
    setFlags(env, kAutoDecode | kNoConstraints);
    char *line = nullptr;
    size_t cap = 0;
    std::vector<uint8_t> msg;
    while (getline(&line, &cap, stdin) >= 0) {
        msg.clear();
        for (char *p = line; p[0] && p[1]; ++p) {
            if (p[0] == ' ' || p[0] == '\n') continue;
            unsigned b;
            if (sscanf(p, "%2x", &b) != 1) break;
            msg.push_back(uint8_t(b));
            ++p;
        }
        if (msg.empty()) continue;
        Buffer in{int32_t(msg.size()), msg.data()};
        Value *v = nullptr;
        if (decode(env, RANAP_PDU_RANAP_PDU, &in, &v) == 0) leaves(ranap_ctrl, *v, "RANAP-PDU");
        else printf("ERROR\n");
        printf("--\n");
        freePdu(env, RANAP_PDU_RANAP_PDU, v);
    }
    free(line);
    return 0;
}
