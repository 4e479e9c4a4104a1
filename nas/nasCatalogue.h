// Message catalogue of the NAS decode driver: for each protocol
// discriminator its header form, its messages (name, mandatory elements in
// TS 24.008 / 24.011 / 24.080 / 44.018 order) and its optional elements
// (identifier class, minimum length, name, printer). The driver and the
// identifier classification both read these tables; nothing else holds
// this knowledge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nasPrint.h"

namespace nas {

// How much of the message an element covers, so that the driver can check it
// fits before the printer runs and can tell the printer where to stop.
enum class Form : uint8_t {
    Fixed,  // V / TV: `size` octets
    Lv,     // LV / TLV: length octet L and L octets
    Low,    // half octet in bits 1-4 (or a whole octet the printer picks its bits from)
    High,   // half octet in bits 5-8
    Octet,  // one whole octet the printer reads itself; the driver steps it
    Open,   // the printer decides how far it reads, up to the end of the message
};

enum : uint8_t {
    Dir = 1,      // the printer receives the normalised direction
    Shared = 2,   // Low/High/Octet: the next element reads the same octet
    AfterId = 4,  // mandatory element carrying its identifier octet, skipped unexamined
};

struct Element {
    const char *name = nullptr;  // name line; nullptr: none (SMS CP Data / CP Error)
    Printer print = nullptr;     // nullptr ends a mandatory list; identifier-only optional element
    Form form = Form::Fixed;
    uint8_t size = 0;     // Form::Fixed
    uint8_t opts = 0;     // Dir | Shared | AfterId
    uint8_t nameLen = 0;  // characters of name, counted when the catalogue is compiled
};

// Characters of an element name; a name longer than a length octet holds
// does not compile.
constexpr uint8_t nameLength(const char *name) {
    size_t n = 0;
    while (name && name[n]) ++n;
    if (n > 255) throw "element name longer than 255 characters";
    return uint8_t(n);
}

constexpr Element fixed(const char *name, Printer p, uint8_t size, uint8_t opts = 0) {
    return {name, p, Form::Fixed, size, opts, nameLength(name)};
}
constexpr Element lv(const char *name, Printer p, uint8_t opts = 0) {
    return {name, p, Form::Lv, 0, opts, nameLength(name)};
}
constexpr Element low(const char *name, Printer p, uint8_t opts = 0) {
    return {name, p, Form::Low, 0, opts, nameLength(name)};
}
constexpr Element high(const char *name, Printer p, uint8_t opts = 0) {
    return {name, p, Form::High, 0, opts, nameLength(name)};
}
constexpr Element octet(const char *name, Printer p) { return {name, p, Form::Octet, 0, 0, nameLength(name)}; }
constexpr Element toEnd(const char *name, Printer p) { return {name, p, Form::Open, 0, 0, nameLength(name)}; }
constexpr Element idOnly(const char *name) { return {name, nullptr, Form::Fixed, 0, 0, nameLength(name)}; }

constexpr size_t kMaxMandatory = 8;

struct Message {
    uint8_t type = 0;
    const char *name = nullptr;
    Element mand[kMaxMandatory] = {};  // in message order, ends at the first without printer
    bool shortIndent = false;          // element name lines stay at 3 blanks
    bool noHeading = false;            // no "Mandatory Part" line (SMS CP Error)
    bool downlinkOnly = false;         // mandatory part only network to mobile (GMM Detach Accept)
    bool endAfterMandatory = false;    // RR System Information, CDMA 2000 Classmark Change
};

struct OptionalIe {
    uint8_t id = 0;     // selecting value (the octet, or its bits 5-8 for a half-octet element)
    bool full = false;  // the identifier fills the octet (TS 24.007 types 2-4)
    uint8_t min = 0;    // octets that must remain, counted from the identifier octet
    Element el = {};    // el.print == nullptr: identifier only
    // The one element whose printer depends on the message: in message type
    // altType, alt is used instead of el (GMM P-TMSI Signature in Detach Request).
    bool hasAlt = false;
    uint8_t altType = 0;
    Element alt = {};
    // Identifier-only half-octet rows: the name by bits 1-4 of the octet
    // where it differs from el.name (null entries keep el.name).
    const char *const *halfNames = nullptr;
};

// Direct index over the 256 key values of a row table (row number + 1, 0 = none).
template <typename Row>
struct Index {
    const Row *rows = nullptr;
    uint8_t slot[256] = {};
    constexpr const Row *find(uint8_t key) const { return slot[key] ? &rows[slot[key] - 1] : nullptr; }
};

template <typename Row, size_t N>
constexpr Index<Row> indexMessages(const Row (&rows)[N]) {
    static_assert(N < 255);
    Index<Row> ix;
    ix.rows = rows;
    for (size_t i = 0; i < N; ++i) ix.slot[rows[i].type] = uint8_t(i + 1);
    return ix;
}
template <typename Row, size_t N>
constexpr Index<Row> indexOptional(const Row (&rows)[N]) {
    static_assert(N < 255);
    Index<Row> ix;
    ix.rows = rows;
    for (size_t i = 0; i < N; ++i) ix.slot[rows[i].id] = uint8_t(i + 1);
    return ix;
}

enum class Header : uint8_t {
    TiNsd,     // CC, SS: transaction identifier, N(SD), type in bits 1-6
    SkipNsd,   // MM: skip indicator, N(SD), type in bits 1-6
    Skip,      // RR, GMM: skip indicator, type = octet 2
    Ti,        // SM: transaction identifier, type = octet 2
    TiPadded,  // SMS: as SM, values left-justified in 20 columns
};

enum class UnknownType : uint8_t {
    Perror,     // CC, SS, MM, SM: perror, result 2
    Decimal,    // GMM: "%s: %d" on standard output, result 2
    Hex,        // RR: "%s: %x" on standard output, result 2
    GoOn,       // SMS: nothing printed, on to the optional part
};

struct Protocol {
    uint8_t pd;
    const char *pdName;
    Header header;
    UnknownType unknownType;
    bool unknownIeNoLineEnd;  // MM
    const Index<Message> *messages;
    const Index<OptionalIe> *optional;  // nullptr: common elements only (SMS)
};

// The common optional elements, tried first for every discriminator.
extern const Index<OptionalIe> commonIes;
// Protocol record of a discriminator (bits 1-4 of octet 1), nullptr when not decoded.
const Protocol *protocolOf(uint8_t pd);

extern const Protocol ccProtocol, mmProtocol, ssProtocol, smsProtocol;
extern const Protocol gmmProtocol, smProtocol, rrProtocol;

}  // namespace nas
