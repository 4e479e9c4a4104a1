// A batch of input: the messages read (their octets side by side) and the
// reading problems between them, in input order; after decoding, each
// message's text and what its decode found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "octets.h"
#include "ranapCapture.h"
#include "ranapTriage.h"

namespace cli {

// What a capture record tells about its message beside the octets, kept
// for the triage views (time, JSON header fields, the connection key).
struct Captured {
    int64_t seconds = 0;
    uint32_t microseconds = 0;
    char source[48] = "", destination[48] = "";
    uint16_t sourcePort = 0, destinationPort = 0;
    char path[48] = "";
    bool hasConnection = false;
    uint32_t reference = 0;
    int directionSource = 0;
    char connection[128] = "";  // the association and the connection: response times pair on it; "" none
};

struct Entry {
    // A hex line is read as text and turned into its message (or a note)
    // where it is decoded, so that work is spread over the workers too.
    enum Kind : uint8_t { Message, Line, Note };
    Kind kind = Message;
    uint8_t noteStatus = 0;  // exit status a note stands for (1 or 2)
    int direction = 0;       // the message's direction (its line's ul/dl, else --direction)
    uint32_t file = 0;       // index into the input names
    uint64_t line = 0;       // line number (binary input: message number)
    size_t off = 0, len = 0; // the message's octets, the line in Batch::lines, or the
                             // note's text in Batch::notes
    const char *why = nullptr;  // a note's reason, when it is "NAME:LINE: why"

    // A message of a capture (line is its frame number): its record in
    // Batch::records (the header line is made from it where the message is
    // decoded), the value text of the RUA or HNBAP message around it
    // (--transport) in Batch::transport; a record of such a message alone
    // carries no RANAP message.
    bool captured = false, noRanap = false;
    size_t transportOff = 0, transportLen = 0;
    uint32_t capture = 0;  // its Batch::records (and Batch::captures) entry (captured only)

    // What the decode found (filled by selectEntry and printEntry).
    bool selected = true;     // the selection takes it (always without one)
    uint32_t facts = UINT32_MAX;  // its Batch::facts entry, for the statistics
    int status = 0;
    size_t trailing = 0;
    char errorNumber[8] = "";
    size_t textOff = 0, textLen = 0;  // the text in Batch::text (decoded apart only): the header
                                      // line, the transport text and the message's text
    bool breakFirst = false;  // its header line opens Batch::text: a line end goes before it when
                              // the output before the batch does not end with one
};

// Cache-line aligned: batches lie side by side in the decoding pool, each
// written by its own thread (the text grows with every append).
struct alignas(64) Batch {
    Octets octets;
    std::string lines;
    std::string notes;
    std::string transport;
    std::vector<Entry> entries;
    std::vector<ranap_capture_record> records;  // without their octet pointers
    std::vector<Captured> captures;             // filled where the views need them
    std::vector<ranap_facts> facts;
    std::string text;

    void clear() {
        octets.clear();
        lines.clear();
        notes.clear();
        transport.clear();
        entries.clear();
        records.clear();
        captures.clear();
        facts.clear();
        text.clear();
    }
};

}  // namespace cli
