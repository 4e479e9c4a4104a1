// Printer line formats parsed at compile time: print<"%s%-47s0x%02x\n">(indent,
// label, v) writes what printf would, but the format was cut into its
// pieces by the compiler, so nothing is parsed per call. Conversions: %s %c
// %d %i %u %x %X %%, the flags '-' and '0', a width or '*'.
//
// Into a decoding context's text buffer (the CLI's text path) a format is
// written in place: its line's greatest length is summed
// (the literal runs and widths are constants, string lengths fold for
// literal labels), room for it is made once, and each piece is stored
// without further checks: a literal run as one constant copy, a padded label
// as a constant run of blanks overwritten by the label. A format that opens
// with an indent and a padded label ("%s%-47s...") or an indent and a
// heading ("%s%s\n...") writes its label alone and marks it for the JSON
// breakdown while marks are taken. Streams take
// emit(), which walks the same pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "nasDirect.h"

namespace nas {
namespace fmt {

template <size_t N>
struct Text {
    char s[N]{};
    consteval Text(const char (&a)[N]) {
        for (size_t i = 0; i < N; ++i) s[i] = a[i];
    }
};

enum class Kind : uint8_t { Literal, String, Char, Signed, Unsigned, Hex, HexUpper };

// One piece of a format: a literal run of the format text, or a conversion.
struct Op {
    Kind kind = Kind::Literal;
    bool left = false, zero = false, star = false;
    uint16_t width = 0;
    uint16_t offset = 0, length = 0;  // literal: its place in the format text
};

// One argument as the conversions read it.
struct Arg {
    union {
        long long i;
        const char *s;
    };
    Arg() : i(0) {}
    Arg(const char *v) : s(v) {}
    Arg(char *v) : s(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    Arg(T v) : i(static_cast<long long>(v)) {}
};

template <size_t K, size_t N>
struct Ops {
    Op op[K ? K : 1];
    size_t n = 0;
    consteval Ops(const Text<N> &f) {
        for (size_t i = 0; i + 1 < N; ++i) {
            if (f.s[i] == '%' && f.s[i + 1] == '%') {
                op[n++] = Op{Kind::Literal, false, false, false, 0, uint16_t(i + 1), 1};
                ++i;
                continue;
            }
            if (f.s[i] != '%') {
                if (n && op[n - 1].kind == Kind::Literal && op[n - 1].offset + op[n - 1].length == i)
                    ++op[n - 1].length;
                else
                    op[n++] = Op{Kind::Literal, false, false, false, 0, uint16_t(i), 1};
                continue;
            }
            Op o;
            ++i;
            for (; f.s[i] == '-' || f.s[i] == '0'; ++i) (f.s[i] == '-' ? o.left : o.zero) = true;
            if (f.s[i] == '*') o.star = true, ++i;
            for (; f.s[i] >= '0' && f.s[i] <= '9'; ++i) o.width = uint16_t(o.width * 10 + (f.s[i] - '0'));
            switch (f.s[i]) {
            case 's': o.kind = Kind::String; break;
            case 'c': o.kind = Kind::Char; break;
            case 'd':
            case 'i': o.kind = Kind::Signed; break;
            case 'u': o.kind = Kind::Unsigned; break;
            case 'x': o.kind = Kind::Hex; break;
            case 'X': o.kind = Kind::HexUpper; break;
            default: throw "unsupported conversion in a printer format";
            }
            op[n++] = o;
        }
    }
};

template <size_t N>
consteval size_t countOps(const Text<N> &f) {
    return Ops<N, N>{f}.n;
}

// Arguments a format takes (a '*' width takes one more).
template <size_t K, size_t N>
consteval size_t argCount(const Ops<K, N> &ops) {
    size_t a = 0;
    for (size_t i = 0; i < ops.n; ++i)
        if (ops.op[i].kind != Kind::Literal) a += 1 + (ops.op[i].star ? 1 : 0);
    return a;
}

// Writes the pieces with their arguments to the printers' stream; returns
// the characters written, as printf does.
int emit(const Op *ops, size_t n, const char *text, const Arg *args);

// The argument an op reads first (its '*' width, else its value).
template <size_t K, size_t N>
consteval std::array<uint8_t, K ? K : 1> argIndex(const Ops<K, N> &ops) {
    std::array<uint8_t, K ? K : 1> at{};
    size_t a = 0;
    for (size_t i = 0; i < ops.n; ++i) {
        at[i] = uint8_t(a);
        if (ops.op[i].kind != Kind::Literal) a += 1 + (ops.op[i].star ? 1 : 0);
    }
    return at;
}

// Characters of the literal runs, and the widest each conversion can be
// apart from its strings.
template <size_t K, size_t N>
consteval size_t fixedLength(const Ops<K, N> &ops) {
    size_t n = 0;
    for (size_t i = 0; i < ops.n; ++i) {
        const Op &o = ops.op[i];
        if (o.kind == Kind::Literal) n += o.length;
        else if (o.kind == Kind::Char) n += o.width > 1 ? o.width : 1;
        else if (o.kind != Kind::String) n += o.width > 11 ? o.width : 11;  // "-2147483648"
    }
    return n;
}

// Literal line ends a format opens with (they close the line before): 1
// when its first piece is such a run, else 0.
template <size_t K, size_t N>
consteval size_t leadingLineEnds(const Ops<K, N> &ops, const Text<N> &f) {
    if (!ops.n || ops.op[0].kind != Kind::Literal) return 0;
    for (size_t i = 0; i < ops.op[0].length; ++i)
        if (f.s[ops.op[0].offset + i] != '\n') return 0;
    return 1;
}

// The structure a format's opening pieces (after its leading line ends)
// carry: an indent and a padded label, its value the rest of the line; an
// indent and a heading closed by a line end; or none.
enum class Shape : uint8_t { None, Field, Heading };
template <size_t K, size_t N>
consteval Shape shapeOf(const Ops<K, N> &ops, const Text<N> &f, size_t k) {
    if (ops.n < k + 2) return Shape::None;
    const Op &a = ops.op[k], &b = ops.op[k + 1];
    if (a.kind != Kind::String || a.width || a.star || b.kind != Kind::String || b.star) return Shape::None;
    if (b.left && b.width) return Shape::Field;
    if (!b.width && ops.n >= k + 3 && ops.op[k + 2].kind == Kind::Literal && f.s[ops.op[k + 2].offset] == '\n')
        return Shape::Heading;
    return Shape::None;
}

template <Text F>
struct Parsed {
    static constexpr size_t kOps = countOps(F);
    static constexpr Ops<kOps, sizeof F.s> ops{F};
    static constexpr size_t kArgs = argCount(ops);
    static constexpr auto argAt = argIndex(ops);
    static constexpr size_t kFixed = fixedLength(ops);
    static constexpr size_t kLead = leadingLineEnds(ops, F);
    static constexpr Shape kShape = shapeOf(ops, F, kLead);
};

// A %d %i %u %x %X conversion of v (read as printf reads an int or unsigned
// int) at o; o has room for max(11, width).
char *number(char *o, Kind kind, size_t width, bool left, bool zero, long long v);

template <Op O>
[[gnu::always_inline]] inline char *numberAt(char *o, long long v, size_t width, bool left) {
    const unsigned u = unsigned(v);
    if constexpr (!O.star && O.kind == Kind::Hex && O.width == 2 && O.zero && !O.left) {
        if (u < 256) {
            memcpy(o, kHexPairs.s + 2 * u, 2);
            return o + 2;
        }
    } else if constexpr (!O.star && O.width <= 1 && O.kind != Kind::Signed) {
        if (u < (O.kind == Kind::Unsigned ? 10u : 16u)) {
            *o = "0123456789abcdef0123456789ABCDEF"[u + (O.kind == Kind::HexUpper ? 16 : 0)];
            return o + 1;
        }
    } else if constexpr (!O.star && O.width <= 1) {
        if (u < 100u) {  // a non-negative int below 100
            if (u < 10u) {
                *o = char('0' + u);
                return o + 1;
            }
            o[0] = char('0' + u / 10);
            o[1] = char('0' + u % 10);
            return o + 2;
        }
    } else if constexpr (!O.star && O.left && !O.zero && O.width >= 2 && O.width <= kMaxBlanks &&
                         (O.kind == Kind::Signed || O.kind == Kind::Unsigned)) {
        if (u < 100u) {  // a non-negative decimal below 100, then blanks to the width
            memcpy(o, kBlanks.s, O.width);
            if (u < 10u) {
                *o = char('0' + u);
            } else {
                o[0] = char('0' + u / 10);
                o[1] = char('0' + u % 10);
            }
            return o + O.width;
        }
    } else if constexpr (!O.star && O.left && O.width <= kMaxBlanks && O.kind != Kind::Signed) {
        if (u < (O.kind == Kind::Unsigned ? 10u : 16u)) {  // one digit, then blanks to the width
            memcpy(o, kBlanks.s, O.width);
            *o = "0123456789abcdef0123456789ABCDEF"[u + (O.kind == Kind::HexUpper ? 16 : 0)];
            return o + O.width;
        }
    }
    return number(o, O.kind, width, left, O.zero, v);
}

template <Text F, size_t K>
[[gnu::always_inline]] inline char *writeOp(char *o, const Arg *args, const size_t *len) {
    using P = Parsed<F>;
    static constexpr const Op &op = P::ops.op[K];
    constexpr size_t a = P::argAt[K];
    if constexpr (op.kind == Kind::Literal) {
        memcpy(o, F.s + op.offset, op.length);
        return o + op.length;
    } else {
        size_t width = op.width;
        bool left = op.left;
        if constexpr (op.star) {
            const int w = int(args[a].i);
            left = left || w < 0;
            width = w < 0 ? 0u - unsigned(w) : unsigned(w);
        }
        const Arg &v = args[a + (op.star ? 1 : 0)];
        if constexpr (op.kind == Kind::String) {
            return field(o, v.s ? v.s : "(null)", len[K], width, left);
        } else if constexpr (op.kind == Kind::Char) {
            const char c = char(v.i);
            return field(o, &c, 1, width, left);
        } else {
            return numberAt<op>(o, v.i, width, left);
        }
    }
}

// The greatest length of op K's output; a string's length is kept in len.
template <Text F, size_t K>
[[gnu::always_inline]] inline size_t boundOp(const Arg *args, size_t *len) {
    using P = Parsed<F>;
    static constexpr const Op &op = P::ops.op[K];
    constexpr size_t a = P::argAt[K];
    size_t width = 0;
    if constexpr (op.star) {
        const int w = int(args[a].i);
        width = w < 0 ? 0u - unsigned(w) : unsigned(w);
    }
    if constexpr (op.kind == Kind::String) {
        const char *s = args[a + (op.star ? 1 : 0)].s;
        len[K] = s ? strlen(s) : 6;
        width = width > op.width ? width : op.width;
        return len[K] > width ? len[K] : width;
    } else if constexpr (op.kind != Kind::Literal) {
        return width;  // beyond the constant part counted in kFixed
    } else {
        return 0;
    }
}

template <Text F, bool Marked, size_t... K>
[[gnu::always_inline]] inline int writeDirect(asn1::TextBuffer &t, const Arg *args, std::index_sequence<K...>) {
    using P = Parsed<F>;
    size_t len[sizeof...(K) ? sizeof...(K) : 1];
    const size_t need = P::kFixed + (size_t(0) + ... + boundOp<F, K>(args, len));
    char *const start = room(t, need);
    if (!start) return 0;
    char *o = start;
    if constexpr (!Marked) {
        ((o = writeOp<F, K>(o, args, len)), ...);
    } else {
        // The leading line ends; then, when the first string is an indent,
        // the label alone and marked, else the line as it is printed.
        constexpr size_t lead = P::kLead, at = P::argAt[lead];
        ((o = K < lead ? writeOp<F, K>(o, args, len) : o), ...);
        const char *const indent = args[at].s ? args[at].s : "(null)";
        const int depth = indentDepth(indent, len[lead]);
        if (depth < 0) {
            ((o = K >= lead ? writeOp<F, K>(o, args, len) : o), ...);
        } else {
            constexpr bool field = P::kShape == Shape::Field;
            const size_t n = len[lead + 1], width = P::ops.op[lead + 1].width;
            // The label goes at the text's end, where the leading line ends stop.
            t.n = size_t(o - t.p);
            char *const label = o;
            o = markLabel<field ? MarkKind::Field : MarkKind::Heading>(*t_marks, t, depth,
                                                                       args[at + 1].s ? args[at + 1].s : "(null)", n);
            const size_t kept = size_t(o - label);
            ((o = K > lead + 1 ? writeOp<F, K>(o, args, len) : o), ...);
            t.n = size_t(o - t.p);
            // What printf gives: the indent and the padded label as printed.
            return int(size_t(o - start) - kept + len[lead] + (n > width ? n : width));
        }
    }
    t.n += size_t(o - start);
    return int(o - start);
}

// A marking format into the text buffer while marks are taken: out of line,
// one copy per format.
template <Text F>
[[gnu::noinline]] int writeMarked(asn1::TextBuffer &t, const Arg *args) {
    return writeDirect<F, true>(t, args, std::make_index_sequence<Parsed<F>::kOps>{});
}

}  // namespace fmt

template <fmt::Text F, class... A>
[[gnu::always_inline]] inline int print(A... a) {
    using P = fmt::Parsed<F>;
    static_assert(sizeof...(A) == P::kArgs, "argument count does not match the format");
    const fmt::Arg args[sizeof...(A) ? sizeof...(A) : 1] = {fmt::Arg(a)...};
    if constexpr (P::kShape == fmt::Shape::None) {
        if (asn1::TextBuffer *t = fmt::t_direct)
            return fmt::writeDirect<F, false>(*t, args, std::make_index_sequence<P::kOps>{});
    } else {
        if (asn1::TextBuffer *t = fmt::t_unmarked)
            return fmt::writeDirect<F, false>(*t, args, std::make_index_sequence<P::kOps>{});
        if (asn1::TextBuffer *t = fmt::t_direct) return fmt::writeMarked<F>(*t, args);
    }
    return fmt::emit(P::ops.op, P::ops.n, F.s, args);
}

}  // namespace nas
