// Aligned-PER decoder (ITU-T X.691, ALIGNED variant) driven by the compiled
// schema: one decode function per type kind, each checkable against its
// clause. Failures go through fail(); enclosing components add their path
// step while unwinding. With the trace flag each component prints one line
// once its PER preamble (or its value) has been read.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "bitReader.h"
#include "env.h"
#include "fieldPlan.h"
#include "jer.h"
#include "printer.h"
#include "quickDecoder.h"

namespace asn1 {

namespace {

// How the component being decoded is named in the trace and the error path.
struct Label {
    const char *name = nullptr;  // component name
    uint32_t number = 0;         // component number or element number (1-based)
    bool element = false;        // element of a SEQUENCE OF
    bool carried = false;        // the value carried by an open type
};

class Decoder {
  public:
    Decoder(Env &env, const uint8_t *p, size_t n)
        : env_(env), s_(*env.schema), r_(p, n), trace_(env.flags & kTrace),
          check_(!(env.flags & kNoConstraints)), autoOpen_(env.flags & kAutoDecode) {}

    Status run(const Type &t, Value *&out) { return decode(t, Label{}, out); }
    size_t bitPos() const { return base_ + r_.pos(); }

  private:
    Env &env_;
    const Schema &s_;
    BitReader r_;
    size_t base_ = 0;  // bit offset of r_'s first octet in the whole message
    bool trace_, check_, autoOpen_;
    unsigned depth_ = 0;
    // Set once the trace line of the component being decoded is complete.
    bool headPrinted_ = false;

    __attribute__((noinline, cold)) Status fail(Status st, int64_t v = 0) {
        Error &e = env_.error;
        e.clear();
        e.status = st;
        e.value = v;
        e.bitOffset = bitPos();
        e.inMessage = true;
        return st;
    }
    Status eoi() { return fail(Status::EndOfInput); }

    template <class T>
    T *make() {
        return env_.arena.make<T>();
    }
    Value *node(const Type &t) {
        Value *v = make<Value>();
        if (v) v->type = &t;
        return v;
    }

    // ---- trace ----
    __attribute__((noinline, cold)) void traceIndent(unsigned d) {
        char buf[2 * (kMaxDepth + 4)];
        unsigned n = 0;
        for (unsigned i = 0; i < d && n + 2 <= sizeof buf; ++i) buf[n++] = ' ', buf[n++] = ' ';
        env_.sink.writeOut(buf, n);
    }
    __attribute__((noinline, cold)) void traceHead(const Label &l, const Type &t) {
        traceIndent(depth_);
        if (l.name) env_.sink.printf("%s ", l.name);
        else if (l.number) env_.sink.printf("#%u ", l.number);
        if (t.name) env_.sink.printf("%s ", nameOf(s_, t.name));
        env_.sink.put(kindName(t.kind));
    }
    __attribute__((noinline, cold)) void traceLength(bool encoded, size_t bits, const BitReader::Length *frag = nullptr) {
        env_.sink.printf(" [length %s= %zu.%zu", encoded ? "" : "(not encoded) ", bits / 8, bits % 8);
        if (frag && frag->fragment) env_.sink.printf(" fragment = %zu]", frag->n / 16384);
        else env_.sink.put("]");
    }
    __attribute__((noinline, cold)) void traceValue(const Value &v) {
        env_.sink.putc('\n');
        traceIndent(depth_ + 1);
        printSimple(env_, v);
        env_.sink.putc('\n');
        headPrinted_ = true;
    }

    // ---- kinds ----
    Status decode(const Type &t, const Label &l, Value *&out, const Link *link = nullptr,
                  const Value *const *siblings = nullptr);
    Status decodeKind(const Type &t, const Label &l, Value *&out);
    __attribute__((noinline, cold)) void unwind(const Type &t, const Label &l, const Value *out);
    Status nullValue(const Type &t, const Label &l, Value *&out);
    Status boolean(const Type &t, const Label &l, Value *&out);
    Status integer(const Type &t, const Label &l, Value *&out);
    Status enumerated(const Type &t, const Label &l, Value *&out);
    Status bitString(const Type &t, const Label &l, Value *&out);
    Status octetString(const Type &t, const Label &l, Value *&out);
    Status charString(const Type &t, const Label &l, Value *&out);
    Status objectIdentifier(const Type &t, const Label &l, Value *&out);
    Status sequence(const Type &t, const Label &l, Value *&out);
    Status sequenceOf(const Type &t, const Label &l, Value *&out);
    Status choice(const Type &t, const Label &l, Value *&out);
    Status openType(const Type &t, const Label &l, const Link *link, const Value *const *siblings, Value *&out);

    Status component(const Component &c, uint32_t number, const Value *const *siblings, Value *&out);
    Status sizeOf(const Type &t, bool &ext, int64_t &lb, int64_t &ub);
    Status checkSize(const Type &t, bool ext, size_t n);
    Status readOpenOctets(const uint8_t *&p, size_t &n, BitReader::Length &first);
    Status decodeCarried(const Type &carried, const uint8_t *p, size_t n, Value *&out);
};

Status Decoder::decode(const Type &t, const Label &l, Value *&out, const Link *link,
                       const Value *const *siblings) {
    if (depth_ >= kMaxDepth) return fail(Status::TooDeep);
    headPrinted_ = false;
    Status st = t.kind == Kind::OpenType ? openType(t, l, link, siblings, out) : decodeKind(t, l, out);
    if (st != Status::Ok) unwind(t, l, out);
    return st;
}

// A component failed: completes its trace line and adds its path step.
void Decoder::unwind(const Type &t, const Label &l, const Value *out) {
    if (trace_ && !headPrinted_) {
        // The component failed before its line was complete.
        traceHead(l, t);
        env_.sink.put(" [encode/decode error]\n");
    }
    headPrinted_ = true;
    if (l.carried || !(l.name || l.number)) return;
    const char *typeName = t.name ? nameOf(s_, t.name) : nullptr;
    if (t.kind == Kind::OpenType) {
        // An open type is named after the type it carries.
        typeName = nullptr;
        if (out && out->open.pdu > 0)
            if (const Type *pt = pduType(s_, uint32_t(out->open.pdu)); pt && pt->name) typeName = nameOf(s_, pt->name);
    }
    env_.error.push(PathStep{l.name, typeName, l.name && !l.element ? 0 : l.number, l.element});  // an element always by number
}

Status Decoder::decodeKind(const Type &t, const Label &l, Value *&out) {
    switch (t.kind) {
    case Kind::Null: return nullValue(t, l, out);
    case Kind::Boolean: return boolean(t, l, out);
    case Kind::Integer: return integer(t, l, out);
    case Kind::Enumerated: return enumerated(t, l, out);
    case Kind::BitString: return bitString(t, l, out);
    case Kind::OctetString: return octetString(t, l, out);
    case Kind::ObjectIdentifier: return objectIdentifier(t, l, out);
    case Kind::Sequence: return sequence(t, l, out);
    case Kind::SequenceOf: return sequenceOf(t, l, out);
    case Kind::Choice: return choice(t, l, out);
    case Kind::OpenType: return openType(t, l, nullptr, nullptr, out);
    case Kind::IA5String:
    case Kind::PrintableString:
    case Kind::VisibleString:
    case Kind::NumericString:
    case Kind::UTF8String: return charString(t, l, out);
    }
    return fail(Status::BadPdu, int64_t(t.kind));
}

// X.691 18: NULL has no encoding.
Status Decoder::nullValue(const Type &t, const Label &l, Value *&out) {
    if (!(out = node(t))) return fail(Status::NoMemory);
    if (trace_) {
        traceHead(l, t);
        env_.sink.put(" [not encoded]");
        traceValue(*out);
    }
    return Status::Ok;
}

// X.691 12: one bit.
Status Decoder::boolean(const Type &t, const Label &l, Value *&out) {
    bool b;
    if (!r_.readBit(b)) return eoi();
    if (!(out = node(t))) return fail(Status::NoMemory);
    out->i = b;
    if (trace_) {
        traceHead(l, t);
        traceLength(false, 1);
        traceValue(*out);
    }
    return Status::Ok;
}

// X.691 13: INTEGER. An extensible constraint adds a bit; a value outside
// the root is an unconstrained whole number. Otherwise constrained,
// semi-constrained or unconstrained by the bounds given.
Status Decoder::integer(const Type &t, const Label &l, Value *&out) {
    bool ext = false;
    if ((t.flags & kRangeExtensible) && !r_.readBit(ext)) return eoi();
    int64_t v = 0;
    bool encodedLength = true, tooLong = false;
    bool lower = t.flags & kHasLower, upper = t.flags & kHasUpper;
    size_t width = 0;  // bits of the value field, for the trace
    if (!ext && lower && upper) {
        uint64_t range = uint64_t(t.upper) - uint64_t(t.lower) + 1;
        encodedLength = range == 0 || range > 65536;
        if (!r_.readConstrainedWholeNumber(t.lower, t.upper, v)) return eoi();
        if (!trace_) {
        } else if (!encodedLength) {
            width = range <= 255 ? bitsForRange(range) : range == 256 ? 8 : 16;
        } else {
            uint64_t off = uint64_t(v) - uint64_t(t.lower);
            width = 8;
            while (width < 64 && (off >> width)) width += 8;
        }
    } else if (!ext && lower) {
        if (!r_.readSemiConstrainedWholeNumber(t.lower, v, tooLong)) return eoi();
    } else {
        if (!r_.readUnconstrainedWholeNumber(v, tooLong)) return eoi();
    }
    if (tooLong) return fail(Status::IntegerTooLarge);
    if (!width && trace_) {
        // Octets of a semi-constrained (offset from lb) or unconstrained (two's complement) value.
        bool semi = !ext && lower;
        uint64_t off = semi ? uint64_t(v) - uint64_t(t.lower) : 0;
        width = 8;
        if (semi)
            while (width < 64 && (off >> width)) width += 8;
        else
            while (width < 64 && (v < -(int64_t(1) << (width - 1)) || v >= (int64_t(1) << (width - 1)))) width += 8;
    }
    if (check_ && !ext && ((lower && v < t.lower) || (upper && v > t.upper)))
        return fail(Status::RangeViolated, v);
    if (!(out = node(t))) return fail(Status::NoMemory);
    out->i = v;
    if (trace_) {
        traceHead(l, t);
        traceLength(encodedLength, width);
        traceValue(*out);
    }
    return Status::Ok;
}

// X.691 14: ENUMERATED. Root index as a constrained whole number; with the
// extension bit set, an extension index as a normally small number.
Status Decoder::enumerated(const Type &t, const Label &l, Value *&out) {
    size_t start = r_.pos();
    bool ext = false;
    if ((t.flags & kExtensible) && !r_.readBit(ext)) return eoi();
    int64_t idx;
    if (!ext) {
        if (t.rootCount == 0) return fail(Status::BadEnumerated, 0);
        if (!r_.readConstrainedWholeNumber(0, t.rootCount - 1, idx)) return eoi();
        if (idx >= t.rootCount) return fail(Status::BadEnumerated, idx);
    } else {
        uint64_t e;
        if (!r_.readNormallySmallNonNegativeWholeNumber(e)) return eoi();
        idx = e > uint64_t(INT32_MAX) ? INT32_MAX : int64_t(t.rootCount + e);
    }
    if (!(out = node(t))) return fail(Status::NoMemory);
    out->i = idx;
    if (trace_) {
        traceHead(l, t);
        traceLength(false, r_.pos() - start);
        traceValue(*out);
    }
    return Status::Ok;
}

// Size constraint of a string or SEQUENCE OF: the extension bit (when the
// constraint is extensible) and the effective bounds; ub < 0 = no bound.
Status Decoder::sizeOf(const Type &t, bool &ext, int64_t &lb, int64_t &ub) {
    ext = false;
    if ((t.flags & kRangeExtensible) && !r_.readBit(ext)) return eoi();
    lb = (t.flags & kHasLower) && !ext ? t.lower : 0;
    ub = (t.flags & kHasUpper) && !ext ? t.upper : -1;
    return Status::Ok;
}

Status Decoder::checkSize(const Type &t, bool ext, size_t n) {
    if (!check_ || ext) return Status::Ok;
    if (((t.flags & kHasLower) && int64_t(n) < t.lower) || ((t.flags & kHasUpper) && int64_t(n) > t.upper))
        return fail(Status::SizeViolated, int64_t(n));
    return Status::Ok;
}

// X.691 16: BIT STRING. Fixed sizes up to 16 bits are neither length-prefixed
// nor aligned; fixed sizes up to 64K are aligned; otherwise a length
// determinant, then the bits octet-aligned, in fragments of 16K beyond that.
Status Decoder::bitString(const Type &t, const Label &l, Value *&out) {
    bool ext;
    int64_t lb, ub;
    if (Status st = sizeOf(t, ext, lb, ub); st != Status::Ok) return st;
    if (!(out = node(t))) return fail(Status::NoMemory);
    if (ub == 0) {
        out->bits = {0, nullptr};
        if (trace_) traceHead(l, t), traceLength(false, 0), traceValue(*out);
        return Status::Ok;
    }
    if (lb == ub && ub < 65536) {
        if (ub > 16 && !r_.align()) return eoi();
        size_t n = size_t(ub);
        uint8_t *d = env_.arena.array<uint8_t>((n + 7) / 8);
        if (!d) return fail(Status::NoMemory);
        if (!r_.readBitField(n, d)) return eoi();
        out->bits = {uint32_t(n), d};
        if (trace_) traceHead(l, t), traceLength(false, n), traceValue(*out);
        return Status::Ok;
    }
    // Length-prefixed, possibly fragmented.
    BitReader::Length len, firstLen;
    size_t total = 0;
    uint8_t *d = nullptr;
    bool first = true;
    do {
        if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len)) return eoi();
        if (first) firstLen = len, first = false;
        if (len.n > r_.left()) return eoi();
        if (len.n) {
            if (!r_.align()) return eoi();
            uint8_t *nd = env_.arena.array<uint8_t>((total + len.n + 7) / 8);
            if (!nd) return fail(Status::NoMemory);
            if (total) memcpy(nd, d, (total + 7) / 8);
            // Fragments are multiples of 16K bits, so total stays octet-aligned.
            if (!r_.readBitField(len.n, nd + total / 8)) return eoi();
            d = nd;
            total += len.n;
        }
    } while (len.fragment);
    if (total > UINT32_MAX) return fail(Status::BadLength);
    if (Status st = checkSize(t, ext, total); st != Status::Ok) return st;
    out->bits = {uint32_t(total), d};
    if (trace_) traceHead(l, t), traceLength(true, total, &firstLen), traceValue(*out);
    return Status::Ok;
}

// X.691 17: OCTET STRING. As BIT STRING with octets: fixed sizes up to two
// octets unaligned, up to 64K aligned, otherwise length and aligned octets.
Status Decoder::octetString(const Type &t, const Label &l, Value *&out) {
    bool ext;
    int64_t lb, ub;
    if (Status st = sizeOf(t, ext, lb, ub); st != Status::Ok) return st;
    if (!(out = node(t))) return fail(Status::NoMemory);
    if (ub == 0) {
        out->os = {0, nullptr};
        if (trace_) traceHead(l, t), traceLength(false, 0), traceValue(*out);
        return Status::Ok;
    }
    auto take = [&](size_t n, uint8_t *&dst) -> Status {
        if (n > r_.left() / 8) return eoi();
        if ((r_.pos() & 7) == 0) {
            dst = const_cast<uint8_t *>(r_.data() + r_.pos() / 8);
            r_.seek(r_.pos() + n * 8);
            return Status::Ok;
        }
        dst = env_.arena.array<uint8_t>(n ? n : 1);
        if (!dst) return fail(Status::NoMemory);
        r_.readOctets(n, dst);
        return Status::Ok;
    };
    if (lb == ub && ub < 65536) {
        size_t n = size_t(ub);
        if (n > 2 && !r_.align()) return eoi();
        uint8_t *d;
        if (Status st = take(n, d); st != Status::Ok) return st;
        out->os = {uint32_t(n), d};
        if (trace_) traceHead(l, t), traceLength(false, n * 8), traceValue(*out);
        return Status::Ok;
    }
    BitReader::Length len, firstLen;
    size_t total = 0;
    uint8_t *d = nullptr;
    bool first = true;
    do {
        if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len)) return eoi();
        if (first) firstLen = len, first = false;
        if (len.n && !r_.align()) return eoi();
        uint8_t *part;
        if (Status st = take(len.n, part); st != Status::Ok) return st;
        if (len.fragment || total) {
            // Reassemble fragments into one block.
            uint8_t *nd = env_.arena.array<uint8_t>(total + len.n ? total + len.n : 1);
            if (!nd) return fail(Status::NoMemory);
            if (total) memcpy(nd, d, total);
            memcpy(nd + total, part, len.n);
            d = nd;
        } else {
            d = part;
        }
        total += len.n;
    } while (len.fragment);
    if (total > UINT32_MAX) return fail(Status::BadLength);
    if (Status st = checkSize(t, ext, total); st != Status::Ok) return st;
    out->os = {uint32_t(total), d};
    if (trace_) traceHead(l, t), traceLength(true, total * 8, &firstLen), traceValue(*out);
    return Status::Ok;
}

// X.691 30: known-multiplier character strings without a permitted alphabet:
// 8 bits a character in the ALIGNED variant (4 for NumericString, which
// prints through its digit table); UTF8String as an unconstrained octet count.
Status Decoder::charString(const Type &t, const Label &l, Value *&out) {
    bool ext;
    int64_t lb, ub;
    if (Status st = sizeOf(t, ext, lb, ub); st != Status::Ok) return st;
    if (t.kind == Kind::UTF8String) lb = 0, ub = -1;
    unsigned bitsPer = t.kind == Kind::NumericString ? 4 : 8;
    BitReader::Length len;
    len.n = size_t(lb);
    if (!(lb == ub && ub < 65536)) {
        if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len)) return eoi();
        if (len.fragment) return fail(Status::BadLength);
    }
    if (len.n * bitsPer > 16 && !r_.align()) return eoi();
    if (len.n * bitsPer > r_.left()) return eoi();
    if (!(out = node(t))) return fail(Status::NoMemory);
    uint8_t *d = env_.arena.array<uint8_t>(len.n ? len.n : 1);
    if (!d) return fail(Status::NoMemory);
    static const char kNumeric[] = " 0123456789?????";
    for (size_t i = 0; i < len.n; ++i) {
        uint64_t c = 0;  // in bounds: the length was checked against what is left
        r_.readBits(bitsPer, c);
        d[i] = bitsPer == 4 ? uint8_t(kNumeric[c & 15]) : uint8_t(c);
    }
    if (Status st = checkSize(t, ext, len.n); st != Status::Ok) return st;
    out->os = {uint32_t(len.n), d};
    if (trace_) traceHead(l, t), traceLength(true, len.n * bitsPer), traceValue(*out);
    return Status::Ok;
}

// X.691 24: OBJECT IDENTIFIER: length octet(s) and the X.690 8.19 contents.
Status Decoder::objectIdentifier(const Type &t, const Label &l, Value *&out) {
    BitReader::Length len;
    if (!r_.readUnconstrainedLength(len)) return eoi();
    if (len.fragment) return fail(Status::BadLength);
    if (len.n > r_.left() / 8) return eoi();
    const uint8_t *p = r_.data() + r_.pos() / 8;  // aligned after the length
    r_.seek(r_.pos() + len.n * 8);
    if (!(out = node(t))) return fail(Status::NoMemory);
    uint64_t *arcs = env_.arena.array<uint64_t>(len.n + 1);
    if (!arcs) return fail(Status::NoMemory);
    uint32_t n = 0;
    uint64_t acc = 0;
    for (size_t i = 0; i < len.n; ++i) {
        acc = acc << 7 | (p[i] & 0x7f);
        if (p[i] & 0x80) continue;
        if (n == 0) {
            uint64_t first = acc < 80 ? acc / 40 : 2;
            arcs[n++] = first;
            arcs[n++] = acc - first * 40;
        } else {
            arcs[n++] = acc;
        }
        acc = 0;
    }
    out->n = n;
    out->oid = arcs;
    if (trace_) traceHead(l, t), traceLength(true, len.n * 8), traceValue(*out);
    return Status::Ok;
}

// One component of a SEQUENCE (or an alternative of a CHOICE): an open type
// under a table constraint goes through its link, everything else by type.
Status Decoder::component(const Component &c, uint32_t number, const Value *const *siblings, Value *&out) {
    const Type &ct = s_.types[c.type];
    Label l{c.name ? nameOf(s_, c.name) : nullptr, number, false, false};
    const Link *link = c.link != kNone && c.link < s_.linkCount ? &s_.links[c.link] : nullptr;
    ++depth_;
    Status st = decode(ct, l, out, link, siblings);
    --depth_;
    return st;
}

// X.691 19: SEQUENCE. Extension bit, the presence bitmap of the OPTIONAL and
// DEFAULT root components, the root components; then, with the extension
// bit set, the bitmap of the additions (its length as a normally small
// number) and each present addition as an open type.
Status Decoder::sequence(const Type &t, const Label &l, Value *&out) {
    bool ext = false;
    if ((t.flags & kExtensible) && !r_.readBit(ext)) return eoi();
    const Component *comps = s_.components + t.first;
    uint32_t nOpt = 0;
    for (uint32_t k = 0; k < t.rootCount; ++k)
        if (comps[k].flags & (kOptional | kDefault)) ++nOpt;
    uint64_t present = 0;
    bool bigBitmap = nOpt > 64;
    size_t bitmapPos = r_.pos();
    if (nOpt && !bigBitmap && !r_.readBits(nOpt, present)) return eoi();
    if (bigBitmap) {
        if (nOpt > r_.left()) return eoi();
        r_.seek(r_.pos() + nOpt);
    }
    if (!(out = node(t))) return fail(Status::NoMemory);
    Value **kids = env_.arena.array<Value *>(t.count ? t.count : 1);
    if (!kids) return fail(Status::NoMemory);
    out->n = t.count;
    out->kids = kids;
    auto optBit = [&](uint32_t i) -> bool {
        if (!bigBitmap) return (present >> (nOpt - 1 - i)) & 1;
        size_t bit = bitmapPos + i;
        return (r_.data()[bit >> 3] >> (7 - (bit & 7))) & 1;
    };
    uint32_t optIdx = 0;
    if (trace_) {
        uint32_t fieldCount = 0;
        for (uint32_t k = 0; k < t.rootCount; ++k)
            if (!(comps[k].flags & (kOptional | kDefault)) || optBit(optIdx++)) ++fieldCount;
        traceHead(l, t);
        env_.sink.printf(" [%sfieldcount (not encoded) = %u]\n", (t.flags & kExtensible) ? "root " : "",
                         fieldCount);
        headPrinted_ = true;
    }
    optIdx = 0;
    for (uint32_t k = 0; k < t.rootCount; ++k) {
        if ((comps[k].flags & (kOptional | kDefault)) && !optBit(optIdx++)) continue;
        if (Status st = component(comps[k], k + 1, kids, kids[k]); st != Status::Ok) return st;
    }
    if (!ext) return Status::Ok;

    // Extension additions.
    uint64_t nBits;
    if (!r_.readNormallySmallNonNegativeWholeNumber(nBits)) return eoi();
    ++nBits;
    if (nBits > r_.left()) return eoi();
    size_t mapPos = r_.pos();
    r_.seek(mapPos + nBits);
    for (uint64_t a = 1; a <= nBits; ++a) {
        size_t bit = mapPos + a - 1;
        if (!((r_.data()[bit >> 3] >> (7 - (bit & 7))) & 1)) continue;
        const uint8_t *p;
        size_t n;
        BitReader::Length first;
        if (Status st = readOpenOctets(p, n, first); st != Status::Ok) return st;
        uint32_t k0, k1;
        additionRange(t, comps, a, k0, k1);
        if (k0 == t.count) continue;  // unknown addition: skipped
        BitReader saved = r_;
        size_t savedBase = base_;
        base_ = base_ + size_t(p - r_.data()) * 8;
        r_ = BitReader(p, n);
        Status st = Status::Ok;
        uint64_t groupPresent = ~uint64_t(0);
        uint32_t gOpt = 0;
        if (comps[k0].flags & kInGroup) {
            for (uint32_t k = k0; k < k1; ++k)
                if (comps[k].flags & (kOptional | kDefault)) ++gOpt;
            if (gOpt && !r_.readBits(gOpt > 64 ? 64 : gOpt, groupPresent)) st = eoi();
        }
        uint32_t gi = 0;
        for (uint32_t k = k0; k < k1 && st == Status::Ok; ++k) {
            if ((comps[k0].flags & kInGroup) && (comps[k].flags & (kOptional | kDefault)) &&
                !((groupPresent >> (gOpt - 1 - gi++)) & 1))
                continue;
            st = component(comps[k], k + 1, kids, kids[k]);
        }
        r_ = saved;
        base_ = savedBase;
        if (st != Status::Ok) return st;
    }
    return Status::Ok;
}

// X.691 20: SEQUENCE OF: the count as a length determinant under the size
// constraint (none for a fixed size), then the elements.
Status Decoder::sequenceOf(const Type &t, const Label &l, Value *&out) {
    bool ext;
    int64_t lb, ub;
    if (Status st = sizeOf(t, ext, lb, ub); st != Status::Ok) return st;
    BitReader::Length len;
    bool counted = !(lb == ub && ub >= 0 && ub < 65536);
    if (!counted) len.n = size_t(ub);
    else if (!r_.readLengthDeterminant(lb, ub >= 0 ? ub : INT64_MAX, len)) return eoi();
    if (len.fragment) return fail(Status::BadLength);  // 16K elements: beyond any RANAP list
    if (Status st = checkSize(t, ext, len.n); st != Status::Ok) return st;
    // Every element takes at least one bit unless it is empty by type; do not
    // trust a count that the rest of the input cannot hold.
    const Component &ec = s_.components[t.first];
    const Type &et = s_.types[ec.type];
    if (len.n > r_.left() && et.kind != Kind::Null && !(et.kind == Kind::Sequence && et.count == 0))
        return eoi();
    if (len.n > 65535) return fail(Status::BadLength);
    if (!(out = node(t))) return fail(Status::NoMemory);
    Value **kids = env_.arena.array<Value *>(len.n ? len.n : 1);
    if (!kids) return fail(Status::NoMemory);
    out->n = uint32_t(len.n);
    out->kids = kids;
    if (trace_) {
        traceHead(l, t);
        env_.sink.printf(" [count %s= %zu]\n", counted ? "" : "(not encoded) ", len.n);
        headPrinted_ = true;
    }
    for (size_t i = 0; i < len.n; ++i) {
        Label el{ec.name ? nameOf(s_, ec.name) : nullptr, uint32_t(i + 1), true, false};
        ++depth_;
        Status st = decode(et, el, kids[i]);
        --depth_;
        if (st != Status::Ok) {
            out->n = uint32_t(i);
            return st;
        }
    }
    return Status::Ok;
}

// X.691 23: CHOICE: extension bit, the root index as a constrained whole
// number, or an extension index (normally small) with the value in an open type.
Status Decoder::choice(const Type &t, const Label &l, Value *&out) {
    bool ext = false;
    if ((t.flags & kExtensible) && !r_.readBit(ext)) return eoi();
    int64_t idx = 0;
    if (!ext) {
        if (t.rootCount > 1 && !r_.readConstrainedWholeNumber(0, t.rootCount - 1, idx)) return eoi();
        if (idx >= t.rootCount) return fail(Status::BadChoice, idx);
    } else {
        uint64_t e;
        if (!r_.readNormallySmallNonNegativeWholeNumber(e)) return eoi();
        idx = e > 0xffff ? 0xffff : int64_t(t.rootCount + e);
    }
    if (!(out = node(t))) return fail(Status::NoMemory);
    Value **kids = env_.arena.array<Value *>(1);
    if (!kids) return fail(Status::NoMemory);
    out->kids = kids;
    if (trace_) {
        traceHead(l, t);
        env_.sink.printf(" [index = %" PRId64 "]\n", idx);
        headPrinted_ = true;
    }
    if (!ext) {
        out->n = uint32_t(idx + 1);
        return component(s_.components[t.first + uint32_t(idx)], uint32_t(idx + 1), nullptr, kids[0]);
    }
    const uint8_t *p;
    size_t n;
    BitReader::Length first;
    if (Status st = readOpenOctets(p, n, first); st != Status::Ok) return st;
    if (idx >= t.count) {
        out->n = 0;  // an alternative this schema does not know
        return Status::Ok;
    }
    out->n = uint32_t(idx + 1);
    const Component &c = s_.components[t.first + uint32_t(idx)];
    BitReader saved = r_;
    size_t savedBase = base_;
    base_ += size_t(p - r_.data()) * 8;
    r_ = BitReader(p, n);
    Status st = component(c, uint32_t(idx + 1), nullptr, kids[0]);
    r_ = saved;
    base_ = savedBase;
    return st;
}

// X.691 11.2: the octets of an open type: a length determinant in octets
// (fragments of 16K reassembled), octet-aligned contents.
Status Decoder::readOpenOctets(const uint8_t *&p, size_t &n, BitReader::Length &first) {
    BitReader::Length len;
    n = 0;
    p = nullptr;
    uint8_t *joined = nullptr;
    bool isFirst = true;
    do {
        if (!r_.readUnconstrainedLength(len)) return eoi();
        if (isFirst) first = len;
        if (len.n > r_.left() / 8) return eoi();
        const uint8_t *part = r_.data() + r_.pos() / 8;
        r_.seek(r_.pos() + len.n * 8);
        if (isFirst && !len.fragment) {
            p = part;
        } else {
            uint8_t *nd = env_.arena.array<uint8_t>(n + len.n ? n + len.n : 1);
            if (!nd) return fail(Status::NoMemory);
            if (n) memcpy(nd, joined, n);
            memcpy(nd + n, part, len.n);
            joined = nd;
            p = joined;
        }
        n += len.n;
        isFirst = false;
    } while (len.fragment);
    return Status::Ok;
}

// The value an open type carries, decoded from its own octets.
Status Decoder::decodeCarried(const Type &carried, const uint8_t *p, size_t n, Value *&out) {
    BitReader saved = r_;
    size_t savedBase = base_;
    if (p >= saved.data() && p <= saved.data() + saved.sizeBits() / 8)
        base_ += size_t(p - saved.data()) * 8;
    r_ = BitReader(p, n);
    Label l;
    l.carried = true;
    ++depth_;
    Status st = decode(carried, l, out);
    --depth_;
    r_ = saved;
    base_ = savedBase;
    return st;
}

// Open type (X.691 11.2) under a table constraint: with automatic decoding the
// carried type is found in the link's object set by the value of the
// referenced sibling (the IE id or procedure code). An id the set does not
// know keeps its octets.
Status Decoder::openType(const Type &t, const Label &l, const Link *link, const Value *const *siblings,
                         Value *&out) {
    const uint8_t *p;
    size_t n;
    BitReader::Length first;
    if (Status st = readOpenOctets(p, n, first); st != Status::Ok) return st;
    if (!(out = node(t))) return fail(Status::NoMemory);
    out->open = OpenValue{0, uint32_t(n), p, nullptr};
    if (trace_) {
        traceHead(l, t);
        traceLength(true, n * 8, &first);
        env_.sink.putc('\n');
        headPrinted_ = true;
    }
    if (!autoOpen_ || !link) return Status::Ok;
    int64_t pdu;
    const Type *ct = carriedType(env_, s_, *link, siblings, pdu);
    if (!ct) return Status::Ok;
    out->open.pdu = int32_t(pdu);
    return decodeCarried(*ct, p, n, out->open.decoded);
}

}  // namespace

// Builds the direct indexes of the object sets (once per schema): keys of the
// UNIQUE field up to kMaxIndexedKey; larger keys use the linear search.
static void indexSets(Env &env, const Schema &s) {
    constexpr int64_t kMaxIndexedKey = 4095;
    if (env.indexed == &s) return;
    delete[] env.nameLength;
    env.nameLength = new (std::nothrow) uint8_t[s.componentCount ? s.componentCount : 1];
    if (env.nameLength)
        for (uint32_t c = 0; c < s.componentCount; ++c) {
            size_t n = strlen(nameOf(s, s.components[c].name));
            env.nameLength[c] = uint8_t(n < 255 ? n : 255);
        }
    delete[] env.namePad;
    delete[] env.nameLen;
    env.namePad = new (std::nothrow) char[s.namesSize + 32]();
    env.nameLen = env.namePad ? new (std::nothrow) uint8_t[s.namesSize + 1]() : nullptr;
    if (!env.nameLen) {
        delete[] env.namePad;
        env.namePad = nullptr;
    } else {
        memcpy(env.namePad, s.names, s.namesSize);
        // Each name's length at its first character, counted back from its NUL.
        size_t run = 0;
        for (size_t i = s.namesSize; i-- > 0;) {
            run = s.names[i] ? run + 1 : 0;
            env.nameLen[i] = uint8_t(run < 255 ? run : 255);
        }
    }
    delete[] env.heads;
    delete[] env.headRef;
    env.heads = nullptr;
    env.headRef = new (std::nothrow) HeadRef[s.componentCount ? s.componentCount : 1];
    if (env.headRef) {
        size_t total = 0;
        for (uint32_t c = 0; c < s.componentCount; ++c) {
            size_t n = strlen(nameOf(s, s.components[c].name));
            total += n ? n + 1 : 0;
        }
        env.heads = total < UINT32_MAX - 32 ? new (std::nothrow) char[total + 32]() : nullptr;
        if (!env.heads) {
            delete[] env.headRef;
            env.headRef = nullptr;
        } else {
            uint32_t at = 0;
            for (uint32_t c = 0; c < s.componentCount; ++c) {
                const char *name = nameOf(s, s.components[c].name);
                uint32_t n = uint32_t(strlen(name));
                env.headRef[c] = {at, n ? n + 1 : 0};
                if (!n) continue;
                memcpy(env.heads + at, name, n);
                env.heads[at + n] = ' ';
                at += n + 1;
            }
        }
    }
    delete[] env.optionalCount;
    env.optionalCount = new (std::nothrow) uint8_t[s.typeCount ? s.typeCount : 1];
    if (env.optionalCount)
        for (uint32_t i = 0; i < s.typeCount; ++i) {
            const Type &t = s.types[i];
            uint32_t n = 0;
            if (t.kind == Kind::Sequence)
                for (uint32_t k = 0; k < t.rootCount && t.first + k < s.componentCount; ++k)
                    if (s.components[t.first + k].flags & (kOptional | kDefault)) ++n;
            env.optionalCount[i] = uint8_t(n < 255 ? n : 255);
        }
    delete[] env.setIndex;
    delete[] env.fieldPlans;
    delete[] env.fieldOf;
    env.fieldPlans = nullptr;
    env.fieldOf = nullptr;
    env.setIndex = new (std::nothrow) SetIndex[s.objectSetCount ? s.objectSetCount : 1];
    env.indexed = env.setIndex ? &s : nullptr;
    if (!env.setIndex) return;
    for (uint32_t i = 0; i < s.objectSetCount; ++i) {
        const ObjectSet &set = s.objectSets[i];
        if (set.objectClass >= s.classCount) continue;
        const ObjectClass &cls = s.classes[set.objectClass];
        uint16_t key = kNone16;
        for (uint16_t f = 0; f < cls.fieldCount; ++f)
            if (s.fields[cls.firstField + f].flags & kFieldUnique) { key = f; break; }
        if (key == kNone16) continue;
        int64_t maxKey = -1;
        for (uint32_t m = 0; m < set.count; ++m) {
            int64_t k = cellOf(s, s.objects[s.members[set.firstMember + m]], key);
            if (k > maxKey && k <= kMaxIndexedKey) maxKey = k;
        }
        if (maxKey < 0) continue;
        SetIndex &ix = env.setIndex[i];
        ix.objectOf = new (std::nothrow) uint32_t[size_t(maxKey) + 1]();
        if (!ix.objectOf) continue;
        ix.size = uint32_t(maxKey + 1);
        ix.keyField = key;
        // The first object with a key wins, as in the linear search.
        for (uint32_t m = set.count; m-- > 0;) {
            uint32_t obj = s.members[set.firstMember + m];
            int64_t k = cellOf(s, s.objects[obj], key);
            if (k >= 0 && k <= maxKey) ix.objectOf[k] = obj + 1;
        }
    }
    buildFieldPlans(env, s);
    freeJerPieces(env.jerPieces);  // of the schema indexed before
    env.jerPieces = nullptr;
}

int init(Env &env, const Schema *schema) {
    if (!schema || schema->version != kSchemaVersion) {
        env.ready = false;
        return 1;
    }
    indexSets(env, *schema);
    env.schema = schema;
    env.flags = kNoTrapping;
    env.ready = true;
    return 0;
}

void setFlags(Env &env, unsigned flags) { env.flags = flags | kNoTrapping; }

static int decodePdu(Env &env, int pdu, const Buffer *in, Value **out) {
    Error &e = env.error;
    e.clear();
    if (out) *out = nullptr;
    bool report = env.flags & (kTrace | kPrintErrors);
    const Type *t = env.schema ? pduType(*env.schema, uint32_t(pdu)) : nullptr;
    Status st = Status::Ok;
    if (!out || !in || !in->value) st = Status::NullArgument;
    else if (!t) st = Status::BadPdu, e.value = pdu;
    if (st != Status::Ok) {
        e.status = st;
        if (report) {
            char line[600];
            size_t k = formatErrorLine(e, pdu, nullptr, line, sizeof line);
            env.sink.writeOut(line, k);
        }
        return int(st);
    }
    env.arena.reset();
    env.decodedBits = 0;
    const size_t octets = in->length > 0 ? size_t(in->length) : 0;
    if (!(env.flags & kTrace)) {
        // The common case in one quick pass; anything unusual is decoded
        // (and reported) again by the general decoder.
        Value *root = nullptr;
        size_t bits = 0;
        if (quickDecode(env, *t, in->value, octets, root, bits)) {
            env.decodedBits = bits;
            *out = root;
            return 0;
        }
        env.arena.reset();
    }
    Decoder d(env, in->value, octets);
    Value *root = nullptr;
    st = d.run(*t, root);
    if (st != Status::Ok) {
        env.arena.reset();
        if (report) {
            char line[600];
            size_t k = formatErrorLine(e, pdu, nameOf(*env.schema, t->name), line, sizeof line);
            env.sink.writeOut(line, k);
        }
        return int(st);
    }
    env.decodedBits = d.bitPos();
    if (env.flags & kTrace) {
        size_t bits = d.bitPos();
        env.sink.printf("Total PDV length = %zu.%zu\n", bits / 8, bits % 8);
    }
    *out = root;
    return 0;
}

int decode(Env &env, int pdu, const Buffer *in, Value **out) {
    int st = decodePdu(env, pdu, in, out);
    env.sink.end();
    return st;
}

void freePdu(Env &env, int, Value *) { env.arena.reset(); }

}  // namespace asn1

Asn1Env::~Asn1Env() {
    if (setIndex)
        for (uint32_t i = 0; indexed && i < indexed->objectSetCount; ++i) delete[] setIndex[i].objectOf;
    delete[] setIndex;
    delete[] nameLength;
    delete[] namePad;
    delete[] nameLen;
    delete[] optionalCount;
    delete[] fieldPlans;
    delete[] fieldOf;
    delete[] carried;
    delete[] heads;
    delete[] headRef;
    asn1::freeJerPieces(jerPieces);
}

namespace asn1 {

}  // namespace asn1
