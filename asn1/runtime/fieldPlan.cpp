/*
 * Finds the schema's three-component sequences of integer id, enumerated criticality and open-type
 * value, and works out ahead what decoding and printing them needs. planOf tests one type and
 * fills its plan; buildFieldPlans runs it over the types, then resolves which type each id carries
 * into one shared pool. The object set indexes must be built first, and the plans keep pointers
 * into them and into the schema.
 */
#include "fieldPlan.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "bitReader.h"

namespace asn1 {

namespace {

// The plan of t when it is a protocol field; false otherwise.
bool planOf(const Env &env, const Schema &s, const Type &t, FieldPlan &fp) {
    // The first index is compared with the component count before the subtraction, which is
    // unsigned and would wrap.
    if (t.kind != Kind::Sequence || t.count != 3 || t.rootCount != 3 || (t.flags & kExtensible) ||
        t.first > s.componentCount || s.componentCount - t.first < 3)
        return false;
    const Component *c = s.components + t.first;
    for (int k = 0; k < 3; ++k)
        if ((c[k].flags & (kOptional | kDefault | kAddition)) || c[k].type >= s.typeCount) return false;
    const Type &id = s.types[c[0].type], &crit = s.types[c[1].type], &val = s.types[c[2].type];
    const bool idOk = id.kind == Kind::Integer && id.count == 0 && (id.flags & kHasLower) && (id.flags & kHasUpper) &&
                      !(id.flags & kRangeExtensible) && id.lower >= 0 && id.upper >= id.lower &&
                      id.upper - id.lower < 65536;
    // The criticality index is a bit-field right after the id (at most 255 enumerators).
    const bool critOk = crit.kind == Kind::Enumerated && !(crit.flags & kExtensible) && crit.rootCount >= 1 &&
                        crit.rootCount <= 255 && crit.rootCount == crit.count;
    if (!idOk || !critOk || val.kind != Kind::OpenType || c[2].link == kNone || c[2].link >= s.linkCount)
        return false;
    const Link &l = s.links[c[2].link];
    // The open type must be selected by component 0, the id, and the set's index must be keyed by
    // the same field; otherwise looking up objects by id would give wrong answers.
    if (l.refComponent != 0 || l.keyField == kNone16 || l.objectSet >= s.objectSetCount ||
        env.setIndex[l.objectSet].keyField != l.keyField)
        return false;
    fp = FieldPlan{};
    fp.id = &id;
    fp.crit = &crit;
    fp.value = &val;
    fp.lower = id.lower;
    fp.upper = id.upper;
    fp.set = &s.objectSets[l.objectSet];
    fp.index = &env.setIndex[l.objectSet];
    fp.keyField = l.keyField;
    fp.field = l.field;
    // X.691 10.5: a bit-field up to 255 values, else one or two aligned octets.
    const uint64_t range = uint64_t(id.upper - id.lower) + 1;
    // Ids 0..99 stay a bit-field, 0..255 take 8 aligned bits and 0..65535 take 16. With three
    // criticality values, which need 2 bits, the last case reads 18 bits in all.
    const unsigned idBits = range - 1 < 255 ? bitsForRange(range) : range == 256 ? 8 : 16;
    fp.aligned = range - 1 >= 255;
    fp.critBits = uint8_t(bitsForRange(crit.rootCount));
    fp.bits = uint8_t(idBits + fp.critBits);
    // The heads of the id and the value, the criticality lines.
    auto text = [](char *to, size_t room, const char *a, const char *b) -> uint8_t {
        const size_t na = strlen(a), nb = strlen(b);
        // Returns 0 for an empty name or a text that would not leave one spare byte; "id" with an
        // empty second part becomes "id " of length 3.
        if (na == 0 || na + 1 + nb > room - 1) return 0;
        memcpy(to, a, na);
        to[na] = ' ';
        memcpy(to + na + 1, b, nb);
        return uint8_t(na + 1 + nb);
    };
    fp.idLen = text(fp.idHead, sizeof fp.idHead, nameOf(s, c[0].name), "");
    fp.valueLen = text(fp.valueHead, sizeof fp.valueHead, nameOf(s, c[2].name), "");
    // Failing here only clears printable; the plan itself is still accepted for decoding.
    fp.printable = fp.idLen && fp.valueLen && crit.count <= 4 && crit.first <= s.valueCount &&
                   s.valueCount - crit.first >= crit.count;
    for (uint32_t k = 0; fp.printable && k < crit.count; ++k) {
        fp.critLen[k] = text(fp.critLine[k], sizeof fp.critLine[k], nameOf(s, c[1].name),
                             nameOf(s, s.values[crit.first + k].name));
        fp.printable = fp.critLen[k] != 0;
    }
    return true;
}

}  // namespace

// Can be called again: the old tables go first, and on a failed allocation all three pointers end
// up null.
void buildFieldPlans(Env &env, const Schema &s) {
    delete[] env.fieldPlans;
    delete[] env.fieldOf;
    delete[] env.carried;
    env.fieldPlans = nullptr;
    env.fieldOf = nullptr;
    env.carried = nullptr;
    if (!env.setIndex) return;
    std::vector<FieldPlan> plans;
    uint16_t *of = new (std::nothrow) uint16_t[s.typeCount ? s.typeCount : 1]();
    if (!of) return;
    for (uint32_t i = 0; i < s.typeCount; ++i) {
        FieldPlan fp;
        // The cap keeps the 1-based plan number within 16 bits, with 0 left to mean no plan.
        if (plans.size() < 65535 && planOf(env, s, s.types[i], fp)) {
            plans.push_back(fp);
            of[i] = uint16_t(plans.size());
        }
    }
    env.fieldPlans = new (std::nothrow) FieldPlan[plans.empty() ? 1 : plans.size()];
    if (!env.fieldPlans) {
        delete[] of;
        return;
    }
    // Each plan's carried types by id, resolved once through its object set.
    size_t total = 0;
    for (const FieldPlan &fp : plans) total += fp.index->size;
    env.carried = new (std::nothrow) Carried[total ? total : 1]();
    if (!env.carried) {
        delete[] env.fieldPlans;
        delete[] of;
        env.fieldPlans = nullptr;
        return;
    }
    size_t at = 0;
    for (FieldPlan &fp : plans) {
        // Each plan owns a run of the pool as long as its index, addressed by the raw id, not by
        // its distance from the lower bound. After a first plan of size 10, id 3 of the second is
        // at slot 13.
        fp.carried = env.carried + at;
        for (uint32_t id = 0; id < fp.index->size; ++id) {
            const uint32_t k = fp.index->objectOf[id];
            // Ids without an object or a usable PDU keep the zeroed entry, whose type is null.
            if (!k) continue;
            const int64_t pdu = cellOf(s, s.objects[k - 1], fp.field);
            const Type *t = pdu > 0 ? pduType(s, uint32_t(pdu)) : nullptr;
            if (t) env.carried[at + id] = Carried{t, int32_t(pdu)};
        }
        at += fp.index->size;
    }
    // Copied only now, so that the copies include the carried pointers set in the loop above.
    std::copy(plans.begin(), plans.end(), env.fieldPlans);
    env.fieldOf = of;
}

}  // namespace asn1
