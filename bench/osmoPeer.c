/* The peer of the in-process benchmarks: Osmocom's libosmo-ranap (asn1c
 * aligned-PER decoder) and asn1c's printers, behind a small C interface so
 * the C++ benchmark needs none of the generated headers. */
#include <stdio.h>
#include <string.h>

#include <osmocom/core/logging.h>
#include <osmocom/core/talloc.h>
#include <osmocom/ranap/RANAP_RANAP-PDU.h>
#include <osmocom/ranap/ranap_common_cn.h>
#include <osmocom/ranap/ranap_common_ran.h>

#include <per_decoder.h>
#include <xer_encoder.h>

#include "osmoPeer.h"

/* aper_decode of the RANAP-PDU: the outer PDU; the message body and the IE
 * values stay open-type octets (ANY), as the library leaves them. */
int osmoDecode(const unsigned char *p, size_t n, enum OsmoPrint print, FILE *f) {
    RANAP_RANAP_PDU_t *pdu = NULL;
    asn_dec_rval_t r = aper_decode(NULL, &asn_DEF_RANAP_RANAP_PDU, (void **)&pdu, p, n, 0, 0);
    int ok = r.code == RC_OK;
    if (ok && print == kOsmoXer) xer_fprint(f, &asn_DEF_RANAP_RANAP_PDU, pdu);
    if (ok && print == kOsmoAsnFprint) asn_fprint(f, &asn_DEF_RANAP_RANAP_PDU, pdu);
    ASN_STRUCT_FREE(asn_DEF_RANAP_RANAP_PDU, pdu);
    return ok ? 0 : 1;
}

/* The library's full decoding of a message: the PDU, then the message's IE
 * list and every IE value of the procedures it knows, as the core network
 * side receives them, else as the radio network side does. */
int osmoDecodeDeep(const unsigned char *p, size_t n) {
    static void *ctx;
    if (!ctx) {
        /* Logging initialised without targets: the library's debug lines
         * are checked and dropped, not written to standard error. */
        static const struct log_info quiet;
        ctx = talloc_named_const(NULL, 0, "bench");
        log_init(&quiet, ctx);
    }
    ranap_message m;
    memset(&m, 0, sizeof m);
    if (ranap_cn_rx_co_decode(ctx, &m, (uint8_t *)p, n) == 0) {
        ranap_cn_rx_co_free(&m);
        return 0;
    }
    ranap_cn_rx_co_free(&m);
    memset(&m, 0, sizeof m);
    if (ranap_ran_rx_co_decode(ctx, &m, (uint8_t *)p, n) == 0) {
        ranap_ran_rx_co_free(&m);
        return 0;
    }
    ranap_ran_rx_co_free(&m);
    return 1;
}
