// Facts of a decoded RANAP message for the triage views (summary, selection,
// statistics, JSON), read from the value tree with the compiled schema's
// names, and the carried NAS message's facts from the NAS catalogue.
#pragma once

#include <cstddef>

#include "ranapTriage.h"
#include "value.h"

namespace ranapfe {

// Fills f from a decoded RANAP-PDU (null when the decoding failed) and the
// decode's result; keeps f.info. Returns the NAS-PDU the facts read, the
// one the printout hands on (null when none).
const asn1::Value *factsOf(const asn1::Value *pdu, const ranap_result &r, int direction, ranap_facts &f);
// The same for what the JSON line shows alone: the result and the carried
// NAS message's header facts and name (the status takes the NAS outcome);
// the procedure, message, CN domain, causes, RAB ids and identities stay
// empty, and the walk over the RANAP value is skipped.
const asn1::Value *lineFactsOf(const asn1::Value *pdu, const ranap_result &r, int direction, ranap_facts &f);

// Name of an elementary procedure by code ("Iu-Release"), null when the
// schema has none.
const char *procedureName(long code);
// Width of the summary's procedure column: the longest procedure name.
size_t procedureWidth();
// True when the procedure has a response message (successful, unsuccessful
// or outcome): class 1 and class 3 procedures.
bool procedureHasResponse(long code);

}  // namespace ranapfe
