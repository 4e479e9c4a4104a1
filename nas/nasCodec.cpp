// NAS decode driver: prints the TS 24.007 header by protocol discriminator,
// names the message, walks its mandatory elements in catalogue order and
// then its optional elements by identifier, calling one printer per element.
//
// Bounds: the whole octet count is walked (a wide signed count). Before any
// element is printed the driver checks that it fits in what remains (fixed
// size, or the length octet and L octets) and hands the printer a view that
// ends at the element; an element that does not fit, or a message shorter
// than its header, ends decoding with the length-mismatch warning, result 1.
#include "nasCodec.h"

#include <cstdio>

#include "nas.h"
#include "nasCatalogue.h"
#include "nasIeClass.h"
#include "nasPrint.h"
#include "nasFormat.h"

namespace nas {

namespace {
thread_local nasDataContainer_t *t_container = &nasDataContainer_r;
}  // namespace

nasDataContainer_t *container() { return t_container; }
void setContainer(nasDataContainer_t *c) { t_container = c ? c : &nasDataContainer_r; }

Scope::Scope(FILE *out, asn1::TextBuffer *text, nasDataContainer_t *record)
    : out_(nas::out()), text_(nas::text()), record_(container()) {
    setOut(out);
    setText(text);
    setContainer(record);
}

Scope::~Scope() {
    setOut(out_);
    setText(text_);
    setContainer(record_);
}

std::recursive_mutex &entryLock() {
    static std::recursive_mutex m;
    return m;
}

namespace {

constexpr char kIndent3[] = "   ";
constexpr char kIndent6[] = "      ";

// Reports for the discriminators without a decoder (TS 24.007 11.2.3.1.1).
constexpr const char *kNotDecoded[16] = {
    "GCC Protocol Descriptors not handled",
    "BCC Protocol Descriptors not handled",
    "SS1 Protocol Descriptors not handled",
    nullptr,
    "SS2 Protocol Descriptors not handled",
    nullptr,
    nullptr,
    "Unable to decode Protocol Descriptor",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "LS Protocol Descriptors not handled",
    "Unable to decode Protocol Descriptor",
    "Unable to decode Protocol Descriptor",
    "Unable to decode Protocol Descriptor",
};

struct Walk {
    const uint8_t *msg;
    int64_t len;
    int64_t pos;
    int dir;  // normalised: 1 mobile to network, 0 network to mobile
    const char *indent;
    size_t indentLen;

    template <size_t N>
    void indentTo(const char (&s)[N]) {
        indent = s;
        indentLen = N - 1;
    }

    int64_t left() const { return len - pos; }
    const uint8_t *cur() const { return msg + pos; }
    // Steps over what a printer covered; never past the end of the message.
    void advance(int64_t n) {
        if (n < 0) n = 0;
        pos = n < left() ? pos + n : len;
    }
};

int mismatch() {
    print<"%s%s\n">("WARNING: Message length and contents mismatch. ", "Some IEs might be erroneously decoded.");
    return 1;
}

// Octets the element needs from the cursor.
int64_t needed(const Element &el, const Walk &w) {
    switch (el.form) {
    case Form::Fixed: return el.size;
    case Form::Lv: return w.left() >= 1 ? 1 + int64_t(*w.cur()) : 1;
    case Form::Low:
    case Form::High:
    case Form::Octet: return 1;
    case Form::Open: return 0;
    }
    return 0;
}

// Prints the element at the cursor (name line, then its printer) and steps
// over it. Returns false, printing nothing, when it does not fit.
bool printElement(Walk &w, const Element &el) {
    int64_t n = needed(el, w);
    if (n > w.left()) return false;
    if (el.name) heading(w.indent, w.indentLen, el.name, el.nameLen);
    const uint8_t *p = w.cur();
    Ie e{p, el.form == Form::Open ? w.msg + w.len : p + n, el.form == Form::High ? 1 : 0,
         (el.opts & Dir) ? w.dir : 0};
    int r = el.print(e);
    switch (el.form) {
    case Form::Low:
    case Form::High:
    case Form::Octet:
        // half-octet printers return no count: the driver steps the octet
        // once, after the last element sharing it
        if (!(el.opts & Shared)) w.pos += 1;
        break;
    default: w.advance(r);
    }
    return true;
}

// Returns -1 to go on with the optional part, otherwise the result.
int mandatoryPart(Walk &w, const Message &m) {
    if (!m.mand[0].print || (m.downlinkOnly && w.dir == 1)) return -1;
    if (!m.noHeading) {
        heading(w.indent, "Mandatory Part");
        if (!m.shortIndent) w.indentTo(kIndent6);
    }
    for (const Element &el : m.mand) {
        if (!el.print) break;
        if (el.opts & AfterId) {  // identifier octet stepped over unexamined
            if (w.left() < 1) return mismatch();
            w.pos += 1;
        }
        if (!printElement(w, el)) return mismatch();
    }
    return -1;
}

int optionalPart(Walk &w, const Protocol &pr, int msgType, bool withHeading) {
    if (w.left() <= 0) return 0;
    w.indentTo(kIndent3);
    if (withHeading) heading(w.indent, "Optional Part");
    w.indentTo(kIndent6);
    while (w.left() > 0) {
        uint8_t value;
        bool full = classifyIe(*w.cur(), &pr, &value);
        int32_t remaining = w.left() > INT32_MAX ? INT32_MAX : int32_t(w.left());
        if (minimumLength(value, &pr) > remaining) return mismatch();
        if (full) w.pos += 1;  // a half-octet identifier stays: its bits 1-4 are the value
        const OptionalIe *ie = findIe(value, &pr);
        if (!ie) {
            if (pr.unknownIeNoLineEnd) print<"Unknown IE in message: %i">(value);
            else print<"Unknown IE in message: %i\n">(value);
            w.pos += 1;
            continue;
        }
        const Element &el = ie->hasAlt && msgType == ie->altType ? ie->alt : ie->el;
        if (!el.print) {  // identifier only
            const char *name = !full && ie->halfNames ? ie->halfNames[*w.cur() & 0x0F] : nullptr;
            if (name) heading(w.indent, name);
            else heading(w.indent, w.indentLen, el.name, el.nameLen);
            if (!full) w.pos += 1;
            continue;
        }
        int64_t at = w.pos;
        if (!printElement(w, el)) return mismatch();
        if (!full && w.pos == at) w.pos += 1;  // always make progress
    }
    return 0;
}

[[gnu::always_inline]] inline void headerValue(const char *label, unsigned v) { print<"%s%-53s%x\n">(kIndent3, label, v); }

// Prints the header lines and records TI / N(SD) for the builder. Returns the message type.
uint8_t printHeader(const Protocol &pr, const uint8_t *m) {
    unsigned ti = m[0] >> 4, nsd = m[1] >> 6;
    uint8_t type = m[1];
    switch (pr.header) {
    case Header::TiNsd:
        headerValue("Transaction Identifier", ti);
        print<"%s%-53s%s\n">(kIndent3, "Protocol Discriminator", pr.pdName);
        headerValue("Send Sequence No N(SD)", nsd);
        container()->ti = uint8_t(ti);
        container()->nsd = uint8_t(nsd);
        type &= 0x3F;
        break;
    case Header::SkipNsd:
    case Header::Skip:
        headerValue("Skip indicator TI flag", m[0] >> 7);
        headerValue("Skip indicator TI", (m[0] >> 4) & 7);
        print<"%s%-53s%s\n">(kIndent3, "Protocol Discriminator", pr.pdName);
        if (pr.header == Header::SkipNsd) {
            headerValue("Send Sequence No N(SD)", nsd);
            container()->nsd = uint8_t(nsd);
            type &= 0x3F;
        }
        break;
    case Header::Ti:
        headerValue("Transaction Identifier", ti);
        print<"%s%-53s%s\n">(kIndent3, "Protocol Discriminator", pr.pdName);
        container()->ti = uint8_t(ti);
        break;
    case Header::TiPadded:
        print<"%s%-53s%-20x\n">(kIndent3, "Transaction Identifier", ti);
        print<"%s%-53s%-20s\n">(kIndent3, "Protocol Discriminator", pr.pdName);
        container()->ti = uint8_t(ti);
        break;
    }
    label(kIndent3, 53, "Message Type");
    return type;
}

}  // namespace

int decode(const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode) {
    Walk w{msg, int64_t(len), 0, direction == 1 ? 1 : 0, kIndent3, sizeof kIndent3 - 1};
    if (mode > 1) mode = 0;

    if (mode == 1) {  // a bare list of call-control elements
        if (w.left() <= 0) return 0;
        line("Decoded NAS IE:\n");
        return optionalPart(w, ccProtocol, -1, false);
    }

    print<"%s\t">("Decoded NAS PDU");
    print<"%s\n\n">(w.dir ? "UE -> NW" : "NW -> UE");
    if (w.left() < 2) return mismatch();
    uint8_t pd = msg[0] & 0x0F;
    const Protocol *pr = protocolOf(pd);
    if (!pr) {
        perror(kNotDecoded[pd]);
        return 3;
    }
    uint8_t type = printHeader(*pr, msg);
    w.pos = 2;

    const Message *m = pr->messages->find(type);
    if (!m) {
        switch (pr->unknownType) {
        case UnknownType::Perror: perror("Unable to decode message type"); return 2;
        case UnknownType::Decimal: print<"%s: %d">("Unable to decode message type", type); return 2;
        case UnknownType::Hex: print<"%s: %x">("Unable to decode message type\n", type); return 2;
        case UnknownType::GoOn: break;
        }
    } else {
        line(m->name);
        int r = mandatoryPart(w, *m);
        if (r >= 0) return r;
        if (m->endAfterMandatory) return 0;
    }
    return optionalPart(w, *pr, type, true);
}

}  // namespace nas

extern "C" int nasDecode(NAS_PDU *pdu, uint32_t direction, uint32_t mode) {
    std::lock_guard<std::recursive_mutex> lock(nas::entryLock());
    setvbuf(stdout, nullptr, _IOLBF, 1024);
    nas::StreamLock stream(nas::out());
    if (!pdu) return 0;
    return nas::decode(pdu->value, pdu->value ? pdu->length : 0, direction, mode);
}
