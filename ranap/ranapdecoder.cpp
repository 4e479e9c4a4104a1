// RANAP decode entry: one process-wide decoding environment, decoding with
// automatic open types, the value printout, the NAS-PDU hand-off of
// DirectTransfer and InitialUE-Message (TS 25.413 9.1.33, 9.1.34) and the
// traced retry of a failed decoding.
#include <cerrno>
#include <cstdio>

#include "env.h"
#include "nas.h"
#include "nasCodec.h"
#include "ranapFrontEnd.h"
#include "ranapSchema.h"
#include "ranapdecoder.h"

extern const asn1::Schema ranap_ctrl;

namespace {

Asn1Env g_env;
Asn1Env *const world = &g_env;
int initialised = 0;
bool buffered = false;

constexpr unsigned kNormalFlags = asn1::kAutoDecode | asn1::kNoConstraints | asn1::kNoTrapping;  // 0x2a00
constexpr unsigned kRetryFlags = asn1::kAutoDecode | asn1::kTrace;                              // 0x2002

const char kSource[] = "ranapdecoder.cpp";

// RANAP-PDU alternatives (TS 25.413 9.3.2).
enum { kInitiating = 1, kSuccessful = 2, kUnsuccessful = 3, kOutcome = 4 };
constexpr int kDirectTransfer = 20;
constexpr int kInitialUeMessage = 19;

using asn1::Kind;
using asn1::Value;

const Value *kid(const Value *v, Kind kind, uint32_t i) {
    if (!v || v->type->kind != kind || i >= v->n || !v->kids) return nullptr;
    return v->kids[i];
}

// The NAS-PDU value of a protocol IE (ProtocolIE-Field: id, criticality,
// value), or null when the element is not a decoded NAS-PDU.
const Value *nasPduOf(const Value *field) {
    const Value *id = kid(field, Kind::Sequence, 0);
    const Value *value = kid(field, Kind::Sequence, 2);
    if (!id || id->i != RANAP_id_NAS_PDU || !value || value->type->kind != Kind::OpenType) return nullptr;
    const Value *pdu = value->open.decoded;
    return pdu && pdu->type->kind == Kind::OctetString ? pdu : nullptr;
}

// The NAS-PDU to hand on: for DirectTransfer the first IE when it is the
// NAS-PDU, for both messages otherwise the first IE with id-NAS-PDU.
const Value *findNasPdu(const Value *message, int procedureCode) {
    const Value *open = kid(message, Kind::Sequence, 2);
    if (!open || open->type->kind != Kind::OpenType) return nullptr;
    const Value *ies = kid(open->open.decoded, Kind::Sequence, 0);
    if (!ies || ies->type->kind != Kind::SequenceOf) return nullptr;
    if (procedureCode == kDirectTransfer && ies->n > 0)
        if (const Value *nas = nasPduOf(ies->kids[0])) return nas;
    for (uint32_t i = 0; i < ies->n; ++i)
        if (const Value *nas = nasPduOf(ies->kids[i])) return nas;
    return nullptr;
}

void handOn(const Value *nas, int direction, int mode) {
    NAS_PDU pdu{nas->os.length, nas->os.value};
    if (buffered) nas::decode(pdu.value, pdu.length, uint32_t(direction), uint32_t(mode));
    else nasDecode(&pdu, uint32_t(direction), uint32_t(mode));
}

}  // namespace

namespace ranapfe {
void setBufferedOutput(bool b) {
    buffered = b;
    world->sink.flushEach = !b;
}
}  // namespace ranapfe

extern "C" void ranap(unsigned char *buffer, int length, int direction, int mode, int debug) {
    if (debug) printf("%s:%i ENTER ranap decoding function\n", kSource, 23);
    if (!initialised) {
        if (asn1::init(*world, &ranap_ctrl) != 0) {
            // Reported, and tried again on the next call.
            fflush(stdout);
            fprintf(stderr, "ranap: the ASN.1 decoding environment could not be initialised\n");
            return;
        }
        world->asn1chop = 0;
        asn1::setFlags(*world, kNormalFlags);
        if (debug) printf("%s:%i ranap ossGlobal initialized\n", kSource, 29);
        initialised = 1;
    }
    const int pduNumber = RANAP_PDU_RANAP_PDU;
    asn1::Buffer in{length, buffer};
    if (debug) {
        printf("%s:%i Trying to decode ranap pdu\n", kSource, 37);
        asn1::printHex(*world, buffer, length);
    }
    Value *pdu = nullptr;
    if (asn1::decode(*world, pduNumber, &in, &pdu) != 0) {
        asn1::setFlags(*world, kRetryFlags);
        asn1::decode(*world, pduNumber, &in, &pdu);
        asn1::setFlags(*world, kNormalFlags);
        return;
    }
    int procedureCode = -1;
    const Value *message = nullptr;
    if (pdu->type->kind == Kind::Choice && pdu->n >= kInitiating && pdu->n <= kOutcome) {
        message = pdu->kids[0];
        if (const Value *code = kid(message, Kind::Sequence, 0)) procedureCode = int(code->i);
    } else {
        fflush(stdout);
        perror("WRONG PDU DESCRIPOR IN RANAP PDU CHOICE, MOST LIKELY DECODER FAULT");
    }
    asn1::printPdu(*world, pduNumber, pdu);
    if (procedureCode == kDirectTransfer || procedureCode == kInitialUeMessage)
        if (const Value *nas = findNasPdu(message, procedureCode)) handOn(nas, direction, mode);
    asn1::freePdu(*world, pduNumber, pdu);
}
