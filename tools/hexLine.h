// The hex line forms ranap-decode reads: hex digit pairs with blanks
// between them (00 14 40 13, 0014 4013), octets written 0x00 0x14 or
// 00:14:40, and an optional leading "ul" (direction 1) or "dl" (direction 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "octets.h"

namespace cli {

// True for a line that holds no message: only blanks, or '#' first.
bool skippedLine(const char *text, size_t n);

// A leading "ul" or "dl" (any case) followed by a blank or the line end:
// returns 1 or 0 and moves text past it; -1 (nothing moved) otherwise.
int directionPrefix(const char *&text, size_t &n);

// The first line end ('\n' or '\r') in p[0, n), or nullptr.
const char *lineEnd(const char *p, size_t n);

// Appends the octets written in text to out. Returns null, or why the text
// is not hex octets (out is then as before).
const char *parseHexOctets(const char *text, size_t n, Octets &out);

}  // namespace cli
