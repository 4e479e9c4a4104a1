// The untraced aligned-PER decoder of the common case: the same value tree
// as the general decoder (decoder.cpp) in fewer steps: one function per
// value, no trace, no labels, no error path. It gives up on anything
// unusual (any failure, a fragmented length, a presence bitmap of more
// than 64 bits, an OBJECT IDENTIFIER or character string); the general
// decoder then decodes the message again and reports what went wrong.
#include "quickDecoder.h"

#include <cstring>

#include "bitReader.h"
#include "fieldPlan.h"

namespace asn1 {

namespace {

class Quick {
  public:
    Quick(Env &env, const uint8_t *p, size_t n)
        : env_(env), s_(*env.schema), a_(env.arena), r_(p, n), check_(!(env.flags & kNoConstraints)),
          autoOpen_(env.flags & kAutoDecode), optional_(env.indexed == env.schema ? env.optionalCount : nullptr),
          fieldOf_(env.indexed == env.schema && env.fieldPlans ? env.fieldOf : nullptr), plans_(env.fieldPlans) {}

    // The value of type t, in a node of its own; `comp` is the component it
    // is (null for an element, a carried value or the root), siblings its
    // SEQUENCE's values.
    bool value(const Type &t, unsigned depth, const Component *comp, Value *const *siblings, Value *&out) {
        Value *v = static_cast<Value *>(a_.alloc(sizeof(Value)));
        return v && (out = v, fill(t, depth, comp, siblings, v));
    }
    // The same into v, storage the caller took (a SEQUENCE takes its
    // components' nodes and their pointers in one allocation).
    bool fill(const Type &t, unsigned depth, const Component *comp, Value *const *siblings, Value *v);
    size_t pos() const { return r_.pos(); }

  private:
    Env &env_;
    const Schema &s_;
    Arena &a_;
    BitReader r_;
    bool check_, autoOpen_;
    const uint8_t *optional_;  // per type: OPTIONAL/DEFAULT root components (255: count them)
    const uint16_t *fieldOf_;  // per type: its protocol field plan number; null when not built
    const FieldPlan *plans_;

    // n null pointers (at least one), zeroed four at a time in line, and
    // right after them room for `nodes` values (not zeroed: fill sets them).
    Value **pointers(size_t n, size_t nodes, Value *&room) {
        const size_t m = n ? (n + 3) & ~size_t(3) : 4;
        Value **p = static_cast<Value **>(a_.alloc(sizeof(Value *) * m + sizeof(Value) * nodes));
        if (p) {
            for (size_t i = 0; i < m; i += 4) memset(p + i, 0, 4 * sizeof(Value *));
            room = reinterpret_cast<Value *>(p + m);
        }
        return p;
    }
    // The size constraint: the extension bit and the effective bounds (ub < 0: none).
    bool sizeOf(const Type &t, bool &ext, int64_t &lb, int64_t &ub) {
        ext = false;
        if ((t.flags & kRangeExtensible) && !r_.readBit(ext)) return false;
        lb = (t.flags & kHasLower) && !ext ? t.lower : 0;
        ub = (t.flags & kHasUpper) && !ext ? t.upper : -1;
        return true;
    }
    bool sizeOk(const Type &t, bool ext, size_t n) const {
        return !check_ || ext ||
               !(((t.flags & kHasLower) && int64_t(n) < t.lower) || ((t.flags & kHasUpper) && int64_t(n) > t.upper));
    }
    // n octets: in place when aligned, else copied.
    bool take(size_t n, uint8_t *&d) {
        if (n > r_.left() / 8) return false;
        if ((r_.pos() & 7) == 0) {
            d = const_cast<uint8_t *>(r_.data() + r_.pos() / 8);
            r_.seek(r_.pos() + n * 8);
            return true;
        }
        return (d = octets(n)) && r_.readOctets(n, d);
    }
    // The octets of an open type (one length, no fragments).
    bool openOctets(const uint8_t *&p, size_t &n) {
        BitReader::Length len;
        if (!r_.readUnconstrainedLength(len) || len.fragment || len.n > r_.left() / 8) return false;
        p = r_.data() + r_.pos() / 8;
        n = len.n;
        r_.seek(r_.pos() + len.n * 8);
        return true;
    }
    // A value decoded from its own octets (open type contents), into v.
    bool withinInto(const uint8_t *p, size_t n, const Type &t, unsigned depth, const Component *comp,
                Value *const *siblings, Value *v) {
        BitReader saved = r_;
        r_ = BitReader(p, n);
        bool ok = fill(t, depth, comp, siblings, v);
        r_ = saved;
        return ok;
    }
    bool within(const uint8_t *p, size_t n, const Type &t, unsigned depth, const Component *comp,
                Value *const *siblings, Value *&out) {
        Value *v = static_cast<Value *>(a_.alloc(sizeof(Value)));
        return v && (out = v, withinInto(p, n, t, depth, comp, siblings, v));
    }

    bool integer(const Type &t, Value *v);
    bool enumerated(const Type &t, Value *v);
    bool bitString(const Type &t, Value *v);
    bool octetString(const Type &t, Value *v);
    bool sequence(const Type &t, unsigned depth, Value *v);
    bool field(const FieldPlan &fp, unsigned depth, Value *v);
    bool sequenceOf(const Type &t, unsigned depth, Value *v);
    bool choice(const Type &t, unsigned depth, Value *v);
    bool openType(unsigned depth, const Component *comp, Value *const *siblings, Value *v);
    // Octets the reader fills completely (no zeroing).
    uint8_t *octets(size_t n) { return static_cast<uint8_t *>(a_.alloc(n ? n : 1)); }
    // X.691 10.5 for the ranges of one bit-field or one or two aligned
    // octets in line; the others through the reader.
    bool constrained(int64_t lb, int64_t ub, int64_t &v) {
        const uint64_t range = uint64_t(ub) - uint64_t(lb) + 1;
        uint64_t off;
        if (range - 1 < 255) {
            if (!r_.readBits(bitsForRange(range), off)) return false;
        } else if (range == 256) {
            if (!r_.align() || !r_.readBits(8, off)) return false;
        } else if (range - 1 < 65536) {
            if (!r_.align() || !r_.readBits(16, off)) return false;
        } else {
            return r_.readConstrainedWholeNumber(lb, ub, v);
        }
        v = int64_t(uint64_t(lb) + off);
        return true;
    }
};

bool Quick::fill(const Type &t, unsigned depth, const Component *comp, Value *const *siblings, Value *v) {
    if (depth >= kMaxDepth) return false;
    *v = Value{&t, 0, {}};
    switch (t.kind) {
    case Kind::Null: return true;
    case Kind::Boolean: {
        bool b;
        if (!r_.readBit(b)) return false;
        v->i = b;
        return true;
    }
    case Kind::Integer: return integer(t, v);
    case Kind::Enumerated: return enumerated(t, v);
    case Kind::BitString: return bitString(t, v);
    case Kind::OctetString: return octetString(t, v);
    case Kind::Sequence: return sequence(t, depth, v);
    case Kind::SequenceOf: return sequenceOf(t, depth, v);
    case Kind::Choice: return choice(t, depth, v);
    case Kind::OpenType: return openType(depth, comp, siblings, v);
    default: return false;
    }
}

bool Quick::integer(const Type &t, Value *v) {
    bool ext = false;
    if ((t.flags & kRangeExtensible) && !r_.readBit(ext)) return false;
    const bool lower = t.flags & kHasLower, upper = t.flags & kHasUpper;
    int64_t x = 0;
    bool tooLong = false;
    if (!ext && lower && upper) {
        if (!constrained(t.lower, t.upper, x)) return false;
    } else if (!ext && lower) {
        if (!r_.readSemiConstrainedWholeNumber(t.lower, x, tooLong)) return false;
    } else if (!r_.readUnconstrainedWholeNumber(x, tooLong)) {
        return false;
    }
    if (tooLong || (check_ && !ext && ((lower && x < t.lower) || (upper && x > t.upper)))) return false;
    v->i = x;
    return true;
}

bool Quick::enumerated(const Type &t, Value *v) {
    bool ext = false;
    if ((t.flags & kExtensible) && !r_.readBit(ext)) return false;
    if (!ext) {
        int64_t idx;
        if (t.rootCount == 0 || !constrained(0, t.rootCount - 1, idx) || idx >= t.rootCount)
            return false;
        v->i = idx;
        return true;
    }
    uint64_t e;
    if (!r_.readNormallySmallNonNegativeWholeNumber(e)) return false;
    v->i = e > uint64_t(INT32_MAX) ? INT32_MAX : int64_t(t.rootCount + e);
    return true;
}

bool Quick::bitString(const Type &t, Value *v) {
    bool ext;
    int64_t lb, ub;
    if (!sizeOf(t, ext, lb, ub)) return false;
    if (ub == 0) {
        v->bits = {0, nullptr};
        return true;
    }
    size_t n;
    uint8_t *d = nullptr;
    if (lb == ub && ub < 65536) {
        n = size_t(ub);
        if (n > 16 && !r_.align()) return false;
        if (!(d = octets((n + 7) / 8)) || !r_.readBitField(n, d)) return false;
    } else {
        BitReader::Length len;
        if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len) || len.fragment || len.n > r_.left())
            return false;
        n = len.n;
        if (n && (!r_.align() || !(d = octets((n + 7) / 8)) || !r_.readBitField(n, d))) return false;
        if (!sizeOk(t, ext, n)) return false;
    }
    v->bits = {uint32_t(n), d};
    return true;
}

bool Quick::octetString(const Type &t, Value *v) {
    bool ext;
    int64_t lb, ub;
    if (!sizeOf(t, ext, lb, ub)) return false;
    if (ub == 0) {
        v->os = {0, nullptr};
        return true;
    }
    size_t n;
    uint8_t *d;
    if (lb == ub && ub < 65536) {
        n = size_t(ub);
        if ((n > 2 && !r_.align()) || !take(n, d)) return false;
    } else {
        BitReader::Length len;
        if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len) || len.fragment) return false;
        n = len.n;
        if ((n && !r_.align()) || !take(n, d) || !sizeOk(t, ext, n)) return false;
    }
    v->os = {uint32_t(n), d};
    return true;
}

// A protocol field (fieldPlan.h): id, criticality, the open type value and
// (for an id of the direct index) the value it carries in one allocation,
// from the plan init made, without the general steps.
bool Quick::field(const FieldPlan &fp, unsigned depth, Value *v) {
    if (depth + 1 >= kMaxDepth) return false;
    struct Block {
        Value *kids[4];
        Value id, crit, val, carried;
    };
    Block *b = static_cast<Block *>(a_.alloc(sizeof(Block)));
    if (!b) return false;
    b->kids[0] = &b->id;
    b->kids[1] = &b->crit;
    b->kids[2] = &b->val;
    b->kids[3] = nullptr;
    b->id = Value{fp.id, 0, {}};
    b->crit = Value{fp.crit, 0, {}};
    b->val = Value{fp.value, 0, {}};
    v->n = 3;
    v->kids = b->kids;
    // The id (X.691 10.5: a bit-field, or one or two aligned octets) and
    // the criticality index (a bit-field right after it) in one read.
    if (fp.aligned && !r_.align()) return false;
    uint64_t w;
    if (!r_.readBits(fp.bits, w)) return false;
    const uint64_t idx = w & ((uint64_t(1) << fp.critBits) - 1);
    const int64_t id = fp.lower + int64_t(w >> fp.critBits);
    if ((check_ && id > fp.upper) || idx >= fp.crit->rootCount) return false;
    b->id.i = id;
    b->crit.i = int64_t(idx);
    // The value: the open type of the object the id selects (as openType()).
    const uint8_t *p;
    size_t n;
    if (!openOctets(p, n)) return false;
    b->val.open = OpenValue{0, uint32_t(n), p, nullptr};
    if (!autoOpen_) return true;
    if (uint64_t(id) < fp.index->size) {
        const Carried &c = fp.carried[id];
        if (!c.type) return true;
        b->val.open.pdu = c.pdu;
        b->val.open.decoded = &b->carried;
        return withinInto(p, n, *c.type, depth + 2, nullptr, nullptr, &b->carried);
    }
    const Object *o = findObject(s_, *fp.set, fp.keyField, id);
    if (!o) return true;
    const int64_t pdu = cellOf(s_, *o, fp.field);
    const Type *vt = pdu > 0 ? pduType(s_, uint32_t(pdu)) : nullptr;
    if (!vt) return true;
    b->val.open.pdu = int32_t(pdu);
    return within(p, n, *vt, depth + 2, nullptr, nullptr, b->val.open.decoded);
}

bool Quick::sequence(const Type &t, unsigned depth, Value *v) {
    if (fieldOf_ && fieldOf_[&t - s_.types]) return field(plans_[fieldOf_[&t - s_.types] - 1], depth, v);
    bool ext = false;
    if ((t.flags & kExtensible) && !r_.readBit(ext)) return false;
    const Component *comps = s_.components + t.first;
    uint32_t nOpt = optional_ ? optional_[&t - s_.types] : 255;
    if (nOpt == 255) {
        nOpt = 0;
        for (uint32_t k = 0; k < t.rootCount; ++k)
            if (comps[k].flags & (kOptional | kDefault)) ++nOpt;
    }
    uint64_t present = 0;
    if (nOpt > 64 || (nOpt && !r_.readBits(nOpt, present))) return false;
    Value *nodes;
    Value **kids = pointers(t.count, t.rootCount, nodes);
    if (!kids) return false;
    v->n = t.count;
    v->kids = kids;
    uint64_t bit = nOpt ? uint64_t(1) << (nOpt - 1) : 0;  // presence bit of the next optional component
    for (uint32_t k = 0; k < t.rootCount; ++k) {
        const Component &c = comps[k];
        if (c.flags & (kOptional | kDefault)) {
            const bool here = present & bit;
            bit >>= 1;
            if (!here) continue;
        }
        const Type &ct = s_.types[c.type];
        Value *x = kids[k] = &nodes[k];
        if (ct.kind == Kind::Integer || ct.kind == Kind::Enumerated) {
            // The most frequent components without the value step.
            if (depth + 1 >= kMaxDepth) return false;
            *x = Value{&ct, 0, {}};
            if (!(ct.kind == Kind::Integer ? integer(ct, x) : enumerated(ct, x))) return false;
            continue;
        }
        if (!fill(ct, depth + 1, &c, kids, x)) return false;
    }
    if (!ext) return true;

    // Extension additions: the bitmap, then each present addition as an open type.
    uint64_t nBits;
    if (!r_.readNormallySmallNonNegativeWholeNumber(nBits)) return false;
    ++nBits;
    if (nBits > r_.left()) return false;
    const size_t mapPos = r_.pos();
    r_.seek(mapPos + nBits);
    for (uint64_t a = 1; a <= nBits; ++a) {
        const size_t at = mapPos + a - 1;
        if (!((r_.data()[at >> 3] >> (7 - (at & 7))) & 1)) continue;
        const uint8_t *p;
        size_t n;
        if (!openOctets(p, n)) return false;
        uint32_t k0, k1;
        additionRange(t, comps, a, k0, k1);
        if (k0 == t.count) continue;  // unknown addition: skipped
        BitReader saved = r_;
        r_ = BitReader(p, n);
        bool ok = true;
        uint64_t groupPresent = ~uint64_t(0);
        uint32_t gOpt = 0;
        const bool group = comps[k0].flags & kInGroup;
        if (group) {
            for (uint32_t k = k0; k < k1; ++k)
                if (comps[k].flags & (kOptional | kDefault)) ++gOpt;
            if (gOpt && !r_.readBits(gOpt > 64 ? 64 : gOpt, groupPresent)) ok = false;
        }
        uint32_t gi = 0;
        for (uint32_t k = k0; k < k1 && ok; ++k) {
            const Component &c = comps[k];
            if (group && (c.flags & (kOptional | kDefault)) && !((groupPresent >> (gOpt - 1 - gi++)) & 1)) continue;
            ok = value(s_.types[c.type], depth + 1, &c, kids, kids[k]);
        }
        r_ = saved;
        if (!ok) return false;
    }
    return true;
}

bool Quick::sequenceOf(const Type &t, unsigned depth, Value *v) {
    bool ext;
    int64_t lb, ub;
    if (!sizeOf(t, ext, lb, ub)) return false;
    BitReader::Length len;
    if (lb == ub && ub >= 0 && ub < 65536) len.n = size_t(ub);
    else if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len)) return false;
    if (len.fragment || !sizeOk(t, ext, len.n)) return false;
    const Component &ec = s_.components[t.first];
    const Type &et = s_.types[ec.type];
    if (len.n > r_.left() && et.kind != Kind::Null && !(et.kind == Kind::Sequence && et.count == 0)) return false;
    if (len.n > 65535) return false;
    Value *nodes;
    Value **kids = pointers(len.n, len.n, nodes);
    if (!kids) return false;
    v->n = uint32_t(len.n);
    v->kids = kids;
    if (fieldOf_ && fieldOf_[&et - s_.types] && depth + 1 < kMaxDepth) {
        // A list of protocol fields (ProtocolIE-Container): each field straight away.
        const FieldPlan &fp = plans_[fieldOf_[&et - s_.types] - 1];
        for (size_t i = 0; i < len.n; ++i) {
            Value *x = kids[i] = &nodes[i];
            *x = Value{&et, 0, {}};
            if (!field(fp, depth + 1, x)) return false;
        }
        return true;
    }
    for (size_t i = 0; i < len.n; ++i)
        if (!fill(et, depth + 1, nullptr, nullptr, kids[i] = &nodes[i])) return false;
    return true;
}

bool Quick::choice(const Type &t, unsigned depth, Value *v) {
    bool ext = false;
    if ((t.flags & kExtensible) && !r_.readBit(ext)) return false;
    int64_t idx = 0;
    if (!ext) {
        if (t.rootCount > 1 && !constrained(0, t.rootCount - 1, idx)) return false;
        if (idx >= t.rootCount) return false;
    } else {
        uint64_t e;
        if (!r_.readNormallySmallNonNegativeWholeNumber(e)) return false;
        idx = e > 0xffff ? 0xffff : int64_t(t.rootCount + e);
    }
    Value *node;
    Value **kids = pointers(1, 1, node);
    if (!kids) return false;
    v->kids = kids;
    if (!ext) {
        v->n = uint32_t(idx + 1);
        const Component &c = s_.components[t.first + uint32_t(idx)];
        return fill(s_.types[c.type], depth + 1, &c, nullptr, kids[0] = node);
    }
    const uint8_t *p;
    size_t n;
    if (!openOctets(p, n)) return false;
    if (idx >= t.count) {
        v->n = 0;  // an alternative this schema does not know
        return true;
    }
    v->n = uint32_t(idx + 1);
    const Component &c = s_.components[t.first + uint32_t(idx)];
    return within(p, n, s_.types[c.type], depth + 1, &c, nullptr, kids[0]);
}

// As the general decoder: the carried type from the link's object set by the
// value of the referenced sibling; an id the set does not know keeps the octets.
bool Quick::openType(unsigned depth, const Component *comp, Value *const *siblings, Value *v) {
    const uint8_t *p;
    size_t n;
    if (!openOctets(p, n)) return false;
    v->open = OpenValue{0, uint32_t(n), p, nullptr};
    const Link *link = comp && comp->link != kNone && comp->link < s_.linkCount ? &s_.links[comp->link] : nullptr;
    if (!autoOpen_ || !link) return true;
    int64_t pdu;
    const Type *ct = carriedType(env_, s_, *link, siblings, pdu);
    if (!ct) return true;
    v->open.pdu = int32_t(pdu);
    return within(p, n, *ct, depth + 1, nullptr, nullptr, v->open.decoded);
}

}  // namespace

bool quickDecode(Env &env, const Type &t, const uint8_t *p, size_t n, Value *&out, size_t &bits) {
    Quick q(env, p, n);
    Value *root = nullptr;
    if (!q.value(t, 0, nullptr, nullptr, root)) return false;
    out = root;
    bits = q.pos();
    return true;
}

}  // namespace asn1
