/*
 * Turns a recorded decode error into one printable line. A constant table gives each status its
 * text and says whether a value follows it. formatErrorLine looks the status up there, appends the
 * parts to a fixed local buffer through a bounded writer, and copies the result to the caller.
 */
#include "errors.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace asn1 {

namespace {
struct Message {
    Status status;
    const char *text;
    bool hasValue;
};
// The Ok row must stay first: find falls back to row 0 for a status that has no row.
constexpr Message kMessages[] = {
    {Status::Ok, "0000I: No error", false},
    {Status::NullArgument, "0006S: Unexpected NULL pointer as argument to encoder/decoder", false},
    {Status::BadChoice, "0009S: Out-of-range CHOICE selector: ", true},
    {Status::BadPdu, "0020S: Invalid PDU number: ", true},
    {Status::NoMemory, "0043S: No memory available for the decoded value", false},
    {Status::RangeViolated, "0062S: Value range constraint violated, value = ", true},
    {Status::SizeViolated, "0063S: Size constraint violated, size = ", true},
    {Status::IntegerTooLarge, "0068S: Integer value too large to be decoded", false},
    {Status::BadEnumerated, "0071S: Value not among the ENUMERATED: ", true},
    {Status::TooDeep, "0079S: Value nested too deeply to be decoded", false},
    {Status::EndOfInput, "0081S: End of input reached before message was fully decoded", false},
    {Status::BadLength, "0082S: Invalid length determinant", false},
};
const Message &find(Status s) {
    for (const Message &m : kMessages)
        if (m.status == s) return m;
    return kMessages[0];
}

// Appends to a bounded buffer; remembers when text was lost.
struct Out {
    char *buf;
    size_t cap;
    size_t n = 0;
    bool cut = false;
    void add(const char *s) {
        while (*s) {
            if (n < cap) buf[n++] = *s++;
            else { cut = true; return; }
        }
    }
    void addf(const char *fmt, long long v) {
        // The longest use, " element #" with a 20-character number, needs 31 bytes with the zero.
        char t[32];
        snprintf(t, sizeof t, fmt, v);
        add(t);
    }
};
}  // namespace

const char *messageText(Status s) { return find(s).text; }
bool messageHasValue(Status s) { return find(s).hasValue; }

// Needs cap of at least 1 for the closing zero. BadChoice with value 7 in a field 'id' gives
// "D0009S: Out-of-range CHOICE selector: 7; check field 'id' of PDU #3 'X'.".
size_t formatErrorLine(const Error &e, int pduNumber, const char *pduName, char *buf, size_t cap) {
    constexpr size_t kLimit = 512;
    char line[kLimit + 1];
    Out o{line, kLimit};
    o.add("D");
    o.add(messageText(e.status));
    if (messageHasValue(e.status)) o.addf("%lld", (long long)e.value);
    if (e.inMessage) {
        o.add("; check");
        for (size_t i = 0; i < e.depth; ++i) {
            const PathStep &s = e.path[i];
            if (s.element) {
                o.addf(" element #%lld", (long long)s.number);
            } else if (s.name) {
                o.add(" field '");
                o.add(s.name);
                o.add("'");
            } else if (s.number) {
                o.addf(" field #%lld", (long long)s.number);
            } else {
                // Also skips the type name and " of", so an anonymous step leaves nothing in the
                // line.
                continue;  // neither name nor number
            }
            if (s.typeName) {
                o.add(" (type: ");
                o.add(s.typeName);
                o.add(")");
            }
            o.add(" of");
        }
        o.addf(" PDU #%lld ", pduNumber);
        o.add("'");
        o.add(pduName ? pduName : "");
        o.add("'");
    }
    o.add(".");
    // When text was lost all 512 places are filled, so the dots replace the last three characters.
    // A line of exactly 512 stays whole.
    if (o.cut) memcpy(line + kLimit - 3, "...", 3);
    size_t len = o.n;
    size_t k = len < cap - 1 ? len : cap - 1;
    memcpy(buf, line, k);
    // The line end is dropped when the text fills the buffer; the returned count includes it but
    // not the zero.
    if (k < cap - 1) buf[k++] = '\n';
    buf[k] = 0;
    return k;
}

}  // namespace asn1
