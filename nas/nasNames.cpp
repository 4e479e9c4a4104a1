// Message names and facts read from the decode driver's catalogue: the walk
// below steps over the elements as nas::decode does (header, mandatory part,
// optional part by identifier class and minimum length) and looks only at
// the elements whose printer shows a mobile identity or a cause. An element
// whose printer decides its own extent (Form::Open) is measured by running
// that printer with its text discarded.
#include "nasNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "nasCatalogue.h"
#include "nasCodec.h"
#include "nasIeClass.h"
#include "printers.h"

namespace nas {

namespace {

// The message type in octet 2: bits 7-8 carry N(SD) in the CC, SS and MM headers.
uint8_t messageType(const Protocol &pr, uint8_t octet2) {
    return pr.header == Header::TiNsd || pr.header == Header::SkipNsd ? octet2 & 0x3F : octet2;
}

bool hasTi(const Protocol &pr) {
    return pr.header == Header::TiNsd || pr.header == Header::Ti || pr.header == Header::TiPadded;
}

// TS 24.008 10.5.1.4 mobile identity (e.p at the length octet).
void identity(const uint8_t *p, const uint8_t *end, MessageFacts &f) {
    if (f.identityType || end - p < 2) return;
    const size_t L = p[0];
    const size_t n = std::min<size_t>(L, size_t(end - p) - 1);  // value octets present
    if (L < 1 || n < 1) return;
    const uint8_t o1 = p[1];
    char *out = f.identity;
    const char *last = f.identity + sizeof f.identity - 1;
    auto digit = [&](unsigned d) {
        if (d <= 9 && out < last) *out++ = char('0' + d);
    };
    switch (o1 & 7) {
    case 1:
    case 2:
    case 3: {
        static const char *const names[] = {"IMSI", "IMEI", "IMEISV"};
        f.identityType = names[(o1 & 7) - 1];
        const bool odd = o1 & 0x08;
        digit(o1 >> 4);
        for (size_t i = 2; i <= n; ++i) {
            digit(p[i] & 0x0F);
            if (i != L || odd) digit(p[i] >> 4);  // an even count ends with a filler
        }
        break;
    }
    case 4: {
        f.identityType = "TMSI";
        static const char hex[] = "0123456789abcdef";
        for (size_t i = 2; i <= n && out + 2 <= last; ++i) {
            *out++ = hex[p[i] >> 4];
            *out++ = hex[p[i] & 15];
        }
        break;
    }
    default: return;
    }
    *out = '\0';
}

void cause(const char *text, int code, MessageFacts &f) {
    if (f.cause) return;
    f.cause = text;
    f.causeCode = code;
}

// Looks at one element that fits (p at its first octet, end the message end).
void look(const Element &el, const uint8_t *p, const uint8_t *end, MessageFacts &f) {
    if (el.print == printMobileIdentity) {
        identity(p, end, f);
    } else if (el.print == printRejectCause) {
        cause(rejectCauseText(p[0]), p[0], f);
    } else if (el.print == printGMMCause) {
        cause(gmmCauseText(p[0]), p[0], f);
    } else if (el.print == printGSMCause) {
        cause(smCauseText(p[0]), p[0], f);
    } else if (el.print == printCause) {
        // 10.5.4.11: L, octet 3, octet 3a when bit 8 of octet 3 is 0, octet 4.
        const size_t L = p[0], have = size_t(end - p) - 1;
        if (L < 2 || have < 2) return;
        const size_t at = (p[1] & 0x80) ? 2 : 3;
        if (at <= L && at <= have) cause(ccCauseText(p[at]), p[at] & 0x7F, f);
    }
}

struct Walk {
    const uint8_t *msg;
    size_t len, pos;
    int dir;
    bool details;  // look at the identity and cause elements
    size_t left() const { return len - pos; }
};

// A stream that takes text and keeps none, one per thread.
FILE *discard() {
    static thread_local FILE *f = [] {
        cookie_io_functions_t io{nullptr, [](void *, const char *, size_t n) -> ssize_t { return ssize_t(n); },
                                 nullptr, nullptr};
        FILE *s = fopencookie(nullptr, "w", io);
        if (s) setvbuf(s, nullptr, _IOFBF, 4096);
        return s;
    }();
    return f;
}

// Octets an Open element covers: what its printer returns, its text discarded.
size_t openExtent(const Element &el, const Walk &w) {
    FILE *sink = discard();
    if (!sink) return w.left();
    int r;
    {
        Scope scope(sink, nullptr, container());
        r = el.print(Ie{w.msg + w.pos, w.msg + w.len, 0, (el.opts & Dir) ? w.dir : 0});
    }
    return r < 0 ? 0 : std::min(size_t(r), w.left());
}

// Octets the element needs at the cursor, as the driver counts them.
size_t needed(const Element &el, const Walk &w) {
    switch (el.form) {
    case Form::Fixed: return el.size;
    case Form::Lv: return w.left() >= 1 ? 1 + size_t(w.msg[w.pos]) : 1;
    case Form::Low:
    case Form::High:
    case Form::Octet: return 1;
    case Form::Open: return 0;
    }
    return 0;
}

// Steps over the element as the driver does; false when it does not fit.
__attribute__((always_inline)) inline bool step(Walk &w, const Element &el, MessageFacts &f) {
    const size_t n = needed(el, w);
    if (n > w.left()) return false;
    if (w.details) look(el, w.msg + w.pos, w.msg + w.len, f);
    switch (el.form) {
    case Form::Low:
    case Form::High:
    case Form::Octet:
        if (!(el.opts & Shared)) w.pos += 1;
        break;
    case Form::Open: w.pos += openExtent(el, w); break;
    default: w.pos += n;
    }
    return true;
}

int walk(Walk &w, const Protocol &pr, const Message *m, MessageFacts &f) {
    if (m && m->mand[0].print && !(m->downlinkOnly && w.dir == 1)) {
        for (const Element &el : m->mand) {
            if (!el.print) break;
            if (el.opts & AfterId) {
                if (w.left() < 1) return 1;
                w.pos += 1;
            }
            if (!step(w, el, f)) return 1;
        }
    }
    if (m && m->endAfterMandatory) return 0;
    while (w.left() > 0) {
        uint8_t value;
        const bool full = classifyIe(w.msg[w.pos], &pr, &value);
        const OptionalIe *ie = findIe(value, &pr);
        if (ie && ie->min > w.left()) return 1;  // minimumLength
        if (full) w.pos += 1;
        if (!ie) {
            w.pos = std::min(w.pos + 1, w.len);
            continue;
        }
        const Element &el = ie->hasAlt && f.type == ie->altType ? ie->alt : ie->el;
        if (!el.print) {
            if (!full) w.pos += 1;
            continue;
        }
        const size_t at = w.pos;
        if (!step(w, el, f)) return 1;
        if (!full && w.pos == at) w.pos += 1;
    }
    return 0;
}

}  // namespace

const char *protocolShortName(uint8_t pd) {
    switch (pd) {
    case 3: return "CC";
    case 5: return "MM";
    case 6: return "RR";
    case 8: return "GMM";
    case 9: return "SMS";
    case 10: return "SM";
    case 11: return "SS";
    default: return nullptr;
    }
}

const char *messageName(uint8_t pd, uint8_t typeOctet) {
    const Protocol *pr = protocolOf(pd & 0x0F);
    if (!pr) return nullptr;
    const Message *m = pr->messages->find(messageType(*pr, typeOctet));
    return m ? m->name : nullptr;
}

size_t longestMessageName() {
    static const size_t longest = [] {
        size_t n = 0;
        for (uint8_t pd = 0; pd < 16; ++pd)
            if (const Protocol *pr = protocolOf(pd))
                for (unsigned type = 0; type < 256; ++type)
                    if (const Message *m = pr->messages->find(uint8_t(type))) n = std::max(n, strlen(m->name));
        return n;
    }();
    return longest;
}

void messageFacts(const uint8_t *msg, size_t len, uint32_t direction, MessageFacts &f, bool details) {
    f = MessageFacts{};
    if (!msg || len < 2) {
        f.result = 1;  // shorter than any header
        return;
    }
    f.pd = msg[0] & 0x0F;
    const Protocol *pr = protocolOf(uint8_t(f.pd));
    if (!pr) {
        f.result = 3;
        return;
    }
    f.protocol = protocolShortName(uint8_t(f.pd));
    f.type = messageType(*pr, msg[1]);
    if (hasTi(*pr)) f.ti = (msg[0] >> 4) & 7;
    const Message *m = pr->messages->find(uint8_t(f.type));
    if (m) f.name = m->name;
    else if (pr->unknownType != UnknownType::GoOn) {
        f.result = 2;
        return;
    }
    Walk w{msg, len, 2, direction == 1 ? 1 : 0, details};
    f.result = walk(w, *pr, m, f);
}

}  // namespace nas
