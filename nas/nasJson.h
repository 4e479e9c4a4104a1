// The NAS breakdown as JSON: the headings, labels and values the text
// printout shows, taken from the printout's text where the printers' own
// line forms marked them (nas::fmt::Mark), nested by their indent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nas.h"

namespace asn1 {
struct Sink;
struct JsonText;
}  // namespace asn1

namespace nas {

// Decodes one NAS message as nas::decode does (the result is its 0..3),
// writing no text, and appends one JSON object to out: a heading is an
// object of what is indented under it, a label a member with its value
// text, a repeated label an array, other lines a "text" array.
int writeJsonBreakdown(asn1::JsonText &out, const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode,
                       nasDataContainer_t *record);
// The same written to a sink.
int writeJsonBreakdown(asn1::Sink &out, const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode,
                       nasDataContainer_t *record);

}  // namespace nas
