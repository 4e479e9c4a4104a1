// Facts of a decoded RANAP message. Everything is found by the schema's own
// names: the procedure by its RANAP-ELEMENTARY-PROCEDURE object, the IEs of
// interest by their type names (Cause, CN-DomainIndicator, RAB-ID, IMSI,
// IMEI, IMEISV, TMSI, P-TMSI) wherever they sit in the tree, the NAS-PDU of
// DirectTransfer and InitialUE-Message as the printout hands it on.
#include "ranapFacts.h"

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <vector>

#include "decodingContext.h"
#include "nasNames.h"
#include "ranapSchema.h"
#include "schema.h"

extern const asn1::Schema ranap_ctrl;

namespace ranapfe {

namespace {

using asn1::Kind;
using asn1::Schema;
using asn1::Type;
using asn1::Value;

enum Role : uint8_t { kNoRole, kCause, kDomain, kRabId, kImsi, kImei, kImeisv, kTmsi, kPtmsi };

constexpr long kMaxCode = 256;

// What the facts need from the schema, built once.
struct Tables {
    const Schema &s = ranap_ctrl;
    std::vector<uint8_t> role;   // per type
    std::vector<uint8_t> reach;  // per type: a value of it may hold one of the roles
    char procedure[kMaxCode][48] = {};
    bool response[kMaxCode] = {};
    size_t width = 0;

    Tables() {
        static const struct {
            const char *name;
            Role role;
        } kRoles[] = {{"Cause", kCause}, {"CN-DomainIndicator", kDomain}, {"RAB-ID", kRabId}, {"IMSI", kImsi},
                      {"IMEI", kImei},   {"IMEISV", kImeisv},            {"TMSI", kTmsi},    {"P-TMSI", kPtmsi}};
        role.assign(s.typeCount, kNoRole);
        for (uint32_t t = 0; t < s.typeCount; ++t)
            for (const auto &r : kRoles)
                if (s.types[t].name && std::strcmp(asn1::nameOf(s, s.types[t].name), r.name) == 0) role[t] = r.role;
        reaches();
        procedures();
    }

    // A role itself, an open type (it may carry anything), or a type with a
    // component that reaches one.
    void reaches() {
        reach.assign(s.typeCount, 0);
        for (uint32_t t = 0; t < s.typeCount; ++t) reach[t] = role[t] != kNoRole || s.types[t].kind == Kind::OpenType;
        for (bool more = true; more;) {
            more = false;
            for (uint32_t t = 0; t < s.typeCount; ++t) {
                const Type &ty = s.types[t];
                if (reach[t] || (ty.kind != Kind::Sequence && ty.kind != Kind::SequenceOf && ty.kind != Kind::Choice))
                    continue;
                for (uint32_t k = 0; k < ty.count && !reach[t]; ++k) {
                    const uint32_t c = s.components[ty.first + k].type;
                    if (c >= s.typeCount || reach[c]) reach[t] = 1;
                }
                more |= reach[t] != 0;
            }
        }
    }
    // Whether the walk needs to look into v (types of other schemas: yes).
    bool reaches(const Value &v) const {
        const size_t at = size_t(v.type - s.types);
        return at >= s.typeCount || reach[at];
    }

    // The object set of the procedures: the one the InitiatingMessage's
    // value is taken from (RANAP-PDU's first alternative, its third component).
    void procedures() {
        const Type *pdu = asn1::pduType(s, s.mainPdu);
        if (!pdu || pdu->kind != Kind::Choice || pdu->count < 1) return;
        const Type &msg = s.types[s.components[pdu->first].type];
        if (msg.kind != Kind::Sequence || msg.count < 3) return;
        const asn1::Component &value = s.components[msg.first + 2];
        if (value.link == asn1::kNone || value.link >= s.linkCount) return;
        const asn1::Link &link = s.links[value.link];
        if (link.objectSet >= s.objectSetCount) return;
        const asn1::ObjectSet &set = s.objectSets[link.objectSet];
        const asn1::ObjectClass &cls = s.classes[set.objectClass];
        uint32_t answers = 0;  // fields of the response messages
        for (uint16_t f = 0; f < cls.fieldCount; ++f) {
            const char *n = asn1::nameOf(s, s.fields[cls.firstField + f].name);
            if (!std::strcmp(n, "&SuccessfulOutcome") || !std::strcmp(n, "&UnsuccessfulOutcome") ||
                !std::strcmp(n, "&Outcome"))
                answers |= 1u << f;
        }
        for (uint32_t m = 0; m < set.count; ++m) {
            const asn1::Object &o = s.objects[s.members[set.firstMember + m]];
            const int64_t code = asn1::cellOf(s, o, link.keyField);
            if (code < 0 || code >= kMaxCode || procedure[code][0] || !o.name) continue;
            char *p = procedure[code];
            std::snprintf(p, sizeof procedure[code], "%s", asn1::nameOf(s, o.name));
            if (p[0] >= 'a' && p[0] <= 'z') p[0] = char(p[0] - 'a' + 'A');
            width = std::max(width, std::strlen(p));
            response[code] = (o.given & answers) != 0;
        }
    }
};

const Tables &tables() {
    static const Tables t;
    return t;
}

// s in out (size characters with the terminator), cut to fit.
void copyText(char *out, size_t size, const char *s) {
    const size_t n = strnlen(s, size - 1);
    memcpy(out, s, n);
    out[n] = '\0';
}

const Value *kid(const Value *v, Kind kind, uint32_t i) {
    if (!v || v->type->kind != kind || i >= v->n || !v->kids) return nullptr;
    return v->kids[i];
}

const char *namedValue(const Schema &s, const Type &t, int64_t v) {
    for (uint32_t k = 0; k < t.count; ++k)
        if (s.values[t.first + k].value == v) return asn1::nameOf(s, s.values[t.first + k].name);
    return nullptr;
}

// "alternative:name" of a Cause (INTEGER with named numbers, or ENUMERATED).
void causeText(const Schema &s, const Value &v, char *out, size_t size) {
    const Type &t = *v.type;
    if (v.n == 0 || v.n > t.count || !v.kids || !v.kids[0]) {
        std::snprintf(out, size, "unknown");
        return;
    }
    const char *alt = asn1::nameOf(s, s.components[t.first + v.n - 1].name);
    const Value &c = *v.kids[0];
    const Type &ct = *c.type;
    const char *name = nullptr;
    if (ct.kind == Kind::Integer) name = namedValue(s, ct, c.i);
    else if (ct.kind == Kind::Enumerated && c.i >= 0 && c.i < ct.count)
        name = asn1::nameOf(s, s.values[ct.first + uint32_t(c.i)].name);
    if (name) std::snprintf(out, size, "%s:%s", alt, name);
    else std::snprintf(out, size, "%s:%lld", alt, static_cast<long long>(c.i));
}

// An identity IE of the RANAP message (before any NAS identity is known).
struct RanapIdentity {
    const char *type = nullptr;
    char text[24] = {};
};

// TBCD digits (TS 29.002: low nibble first, filler 0xF).
void tbcd(const asn1::Octets &o, char *out, size_t size) {
    size_t k = 0;
    for (uint32_t i = 0; i < o.length && k + 1 < size; ++i) {
        const unsigned lo = o.value[i] & 15, hi = o.value[i] >> 4;
        if (lo <= 9) out[k++] = char('0' + lo);
        if (hi <= 9 && k + 1 < size) out[k++] = char('0' + hi);
    }
    out[k] = '\0';
}

void hex(const asn1::Octets &o, char *out, size_t size) {
    static const char digits[] = "0123456789abcdef";
    size_t k = 0;
    for (uint32_t i = 0; i < o.length && k + 2 < size; ++i) {
        out[k++] = digits[o.value[i] >> 4];
        out[k++] = digits[o.value[i] & 15];
    }
    out[k] = '\0';
}

struct Walker {
    const Tables &tb;
    ranap_facts &f;
    RanapIdentity id;

    void visit(const Value &v) {
        const Type &t = *v.type;
        const size_t at = size_t(&t - tb.s.types);
        const uint8_t role = at < tb.role.size() ? tb.role[at] : uint8_t(kNoRole);
        switch (role) {
        case kCause:
            if (!f.cause[0]) causeText(tb.s, v, f.cause, sizeof f.cause);
            return;
        case kDomain:
            if (!f.cn_domain && t.kind == Kind::Enumerated && v.i >= 0 && v.i < t.count)
                f.cn_domain = asn1::nameOf(tb.s, tb.s.values[t.first + uint32_t(v.i)].name);
            return;
        case kRabId:
            if (t.kind == Kind::BitString && v.bits.length == 8) rab(v.bits.value[0]);
            return;
        case kImsi:
        case kImei:
        case kImeisv:
            if (!id.type && t.kind == Kind::OctetString) {
                id.type = role == kImsi ? "IMSI" : role == kImei ? "IMEI" : "IMEISV";
                tbcd(v.os, id.text, sizeof id.text);
            }
            return;
        case kTmsi:
        case kPtmsi:
            if (!id.type && t.kind == Kind::OctetString) {
                id.type = role == kTmsi ? "TMSI" : "P-TMSI";
                hex(v.os, id.text, sizeof id.text);
            }
            return;
        }
        switch (t.kind) {
        case Kind::Sequence:
        case Kind::SequenceOf:
            for (uint32_t k = 0; k < v.n; ++k)
                if (v.kids[k] && tb.reaches(*v.kids[k])) visit(*v.kids[k]);
            return;
        case Kind::Choice:
            if (v.n && v.kids && v.kids[0] && tb.reaches(*v.kids[0])) visit(*v.kids[0]);
            return;
        case Kind::OpenType:
            if (v.open.decoded && tb.reaches(*v.open.decoded)) visit(*v.open.decoded);
            return;
        default: return;
        }
    }

    uint64_t seen[4] = {};  // RAB ids met (8 bits)

    void rab(unsigned char id) {
        if (seen[id >> 6] >> (id & 63) & 1) return;
        seen[id >> 6] |= uint64_t(1) << (id & 63);
        if (f.rab_count < RANAP_FACTS_MAX_RABS) f.rab_ids[f.rab_count] = id;
        ++f.rab_count;
    }
};

// The protocol IEs (ProtocolIE-Container) of the message value, or null.
inline const Value *protocolIes(const Value *message) {
    const Value *open = kid(message, Kind::Sequence, 2);
    if (!open || open->type->kind != Kind::OpenType) return nullptr;
    const Value *ies = kid(open->open.decoded, Kind::Sequence, 0);
    return ies && ies->type->kind == Kind::SequenceOf ? ies : nullptr;
}

// The value of a ProtocolIE-Field (id, criticality, value) with the given id.
const Value *ieValue(const Value *field, long id) {
    const Value *key = kid(field, Kind::Sequence, 0);
    const Value *value = kid(field, Kind::Sequence, 2);
    if (!key || key->i != id || !value || value->type->kind != Kind::OpenType) return nullptr;
    return value->open.decoded;
}

int nasStatus(int result) {
    switch (result) {
    case 1: return RANAP_STATUS_NAS_MISMATCH;
    case 2: return RANAP_STATUS_NAS_UNKNOWN;
    case 3: return RANAP_STATUS_NAS_NOT_DECODED;
    default: return RANAP_STATUS_OK;
    }
}

}  // namespace

const char *procedureName(long code) {
    const Tables &t = tables();
    return code >= 0 && code < kMaxCode && t.procedure[code][0] ? t.procedure[code] : nullptr;
}

size_t procedureWidth() { return tables().width; }

bool procedureHasResponse(long code) { return code >= 0 && code < kMaxCode && tables().response[code]; }

namespace {

// f cleared but for its info, with the decode's result.
inline void start(const ranap_result &r, int direction, ranap_facts &f) {
    // Cleared from `selected` on: info is kept, direction and result set.
    static_assert(offsetof(ranap_facts, result) < offsetof(ranap_facts, selected) &&
                      offsetof(ranap_facts, direction) < offsetof(ranap_facts, selected) &&
                      offsetof(ranap_facts, info) < offsetof(ranap_facts, selected),
                  "the fields kept or set come before selected");
    std::memset(&f.selected, 0, sizeof f - offsetof(ranap_facts, selected));
    f.direction = direction == 1 ? 1 : 0;
    if (&f.result != &r) f.result = r;
    f.nas_pd = f.nas_type = f.nas_ti = f.nas_cause_code = -1;
}

// The facts of that NAS-PDU (null: none); without details its identity
// and cause are not looked for.
inline void nasFacts(const Value *nas, int direction, bool details, ranap_facts &f) {
    if (!nas) return;
    nas::MessageFacts m;
    nas::messageFacts(nas->os.value, nas->os.length, uint32_t(direction), m, details);
    f.nas_pd = m.pd;
    f.nas_type = m.type;
    f.nas_ti = m.ti;
    f.nas_protocol = m.protocol;
    f.nas_message = m.name;
    f.nas_cause = m.cause;
    f.nas_cause_code = m.causeCode;
    if (m.identityType) {
        f.identity_type = m.identityType;
        copyText(f.identity, sizeof f.identity, m.identity);
    }
    f.result.nas_result = m.result;
    if (f.result.status == RANAP_STATUS_OK) f.result.status = nasStatus(m.result);
}

}  // namespace

const Value *factsOf(const Value *pdu, const ranap_result &r, int direction, ranap_facts &f) {
    start(r, direction, f);
    if (!pdu || r.pdu_kind == 0) return nullptr;
    const Tables &tb = tables();
    const Value *message = pdu->kids[0];
    if (const char *name = procedureName(r.procedure_code)) copyText(f.procedure, sizeof f.procedure, name);
    else std::snprintf(f.procedure, sizeof f.procedure, "#%d", r.procedure_code);
    const Value *open = kid(message, Kind::Sequence, 2);
    if (open && open->type->kind == Kind::OpenType && open->open.decoded)
        f.message = asn1::nameOf(tb.s, open->open.decoded->type->name);

    Walker w{tb, f, {}, {}};
    // A cause among the message's own IEs goes before one inside a list.
    const Value *ies = protocolIes(message);
    if (ies)
        for (uint32_t i = 0; i < ies->n && !f.cause[0]; ++i)
            if (const Value *c = ieValue(ies->kids[i], RANAP_id_Cause)) w.visit(*c);
    w.visit(*message);

    const Value *nas = handedOnNas(pdu);
    nasFacts(nas, direction, true, f);
    if (!f.identity_type && w.id.type) {
        f.identity_type = w.id.type;
        copyText(f.identity, sizeof f.identity, w.id.text);
    }
    return nas;
}

const Value *lineFactsOf(const Value *pdu, const ranap_result &r, int direction, ranap_facts &f) {
    start(r, direction, f);
    if (!pdu || r.pdu_kind == 0) return nullptr;
    const Value *nas = handedOnNas(pdu);
    nasFacts(nas, direction, false, f);
    return nas;
}

}  // namespace ranapfe
