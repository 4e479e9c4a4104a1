// Names and a few facts of a NAS message without printing it: the
// catalogue's message name, the mobile identity and the reject or release
// cause, found by walking the message's elements the way the decode driver
// does (same catalogue rows, same fit checks). For the one-line summaries,
// the selection and the statistics.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nas {

// Short name of a discriminator (TS 24.007 11.2.3.1.1): "CC", "MM", "RR",
// "GMM", "SMS", "SM", "SS"; null for one the driver does not decode.
const char *protocolShortName(uint8_t pd);
// The catalogue's name of the message with discriminator pd (bits 1-4 of
// octet 1) and message type octet typeOctet (octet 2, N(SD) bits included
// where the header has them); null when the catalogue has no such message.
const char *messageName(uint8_t pd, uint8_t typeOctet);
// Length of the longest message name of the catalogue.
size_t longestMessageName();

struct MessageFacts {
    int pd = -1;                       // -1: fewer than two octets
    int type = -1;                     // message type (N(SD) bits cleared)
    int ti = -1;                       // transaction identifier value (bits 5-7 of octet 1) for CC, SS, SM, SMS
    const char *protocol = nullptr;    // protocolShortName
    const char *name = nullptr;        // messageName
    const char *identityType = nullptr;  // "IMSI", "IMEI", "IMEISV", "TMSI" (TMSI/P-TMSI)
    char identity[24] = {};            // IMSI/IMEI digits, TMSI in hex (lower case)
    const char *cause = nullptr;       // first MM, GMM, SM or CC cause, as the printers name it
    int causeCode = -1;
    // What the driver returns (0, 1 mismatch, 2 type unknown, 3 not decoded)
    // for a well-formed or cut message: the walk steps by the catalogue's
    // forms, the driver by the printers' counts, which part only where a
    // damaged element's printer covers other octets than its form.
    int result = 0;
};

// Walks the message (len octets) as nas::decode would with mode 0. Without
// details the walk looks at no element: identityType and cause stay null.
void messageFacts(const uint8_t *msg, size_t len, uint32_t direction, MessageFacts &f, bool details = true);

}  // namespace nas
