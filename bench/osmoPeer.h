/* libosmo-ranap as the benchmarks' peer (see osmoPeer.c). */
#ifndef RANAP_BENCH_OSMO_PEER_H
#define RANAP_BENCH_OSMO_PEER_H

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum OsmoPrint { kOsmoNone, kOsmoXer, kOsmoAsnFprint };

/* aper_decode of one RANAP-PDU, optionally printed to f; 0 when decoded. */
int osmoDecode(const unsigned char *p, size_t n, enum OsmoPrint print, FILE *f);
/* PDU, message and IE values through ranap_{cn,ran}_rx_co_decode; 0 when
 * either side decoded the message. */
int osmoDecodeDeep(const unsigned char *p, size_t n);

#ifdef __cplusplus
}
#endif

#endif
