/* Encodes RANAP messages with Osmocom's libosmo-ranap message factory, with
 * IE values drawn from a seeded generator, and prints each as one hex line.
 * A message is kept only when the library decodes it back to the same
 * octets (its encoder departs from X.691 in places).
 *
 *   ranap-gen COUNT [SEED]
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <osmocom/core/msgb.h>
#include <osmocom/core/talloc.h>
#include <osmocom/ranap/RANAP_RANAP-PDU.h>
#include <osmocom/ranap/ranap_msg_factory.h>

#include <per_decoder.h>
#include <per_encoder.h>

static uint64_t state;
static uint32_t rnd(void) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (uint32_t)(state >> 33);
}
static uint32_t pick(uint32_t lo, uint32_t hi) { return lo + rnd() % (hi - lo + 1); }

static void randomCause(RANAP_Cause_t *c) {
    memset(c, 0, sizeof *c);
    switch (pick(0, 5)) {
    case 0: c->present = RANAP_Cause_PR_radioNetwork; c->choice.radioNetwork = pick(1, 64); break;
    case 1: c->present = RANAP_Cause_PR_transmissionNetwork; c->choice.transmissionNetwork = pick(65, 80); break;
    case 2: c->present = RANAP_Cause_PR_nAS; c->choice.nAS = pick(81, 96); break;
    case 3: c->present = RANAP_Cause_PR_protocol; c->choice.protocol = pick(97, 112); break;
    case 4: c->present = RANAP_Cause_PR_misc; c->choice.misc = pick(113, 128); break;
    default: c->present = RANAP_Cause_PR_non_Standard; c->choice.non_Standard = pick(129, 256); break;
    }
}

static void randomImsi(char *imsi) {
    int n = (int)pick(6, 15);
    for (int i = 0; i < n; ++i) imsi[i] = (char)('0' + pick(0, 9));
    imsi[n] = 0;
}

/* A NAS message that starts like a real one: MM or GMM or CC header. */
static unsigned randomNas(uint8_t *nas) {
    static const uint8_t pd[] = {0x05, 0x08, 0x03, 0x0a, 0x09};
    unsigned n = pick(2, 40);
    nas[0] = pd[pick(0, sizeof pd - 1)];
    nas[1] = (uint8_t)pick(0, 0x7f);
    for (unsigned i = 2; i < n; ++i) nas[i] = (uint8_t)rnd();
    return n;
}

static struct msgb *build(void) {
    uint8_t nas[64], ik[16], ck[16];
    char imsi[16];
    RANAP_Cause_t cause;
    uint8_t plmn[3];
    RANAP_GlobalRNC_ID_t rnc;
    for (int i = 0; i < 16; ++i) ik[i] = (uint8_t)rnd(), ck[i] = (uint8_t)rnd();
    for (int i = 0; i < 3; ++i) plmn[i] = (uint8_t)rnd();
    memset(&rnc, 0, sizeof rnc);
    rnc.pLMNidentity.buf = plmn;
    rnc.pLMNidentity.size = 3;
    rnc.rNC_ID = pick(0, 4095);
    switch (pick(0, 15)) {
    case 0: { unsigned n = randomNas(nas); return ranap_new_msg_dt((uint8_t)pick(0, 1), nas, n); }
    case 1: return ranap_new_msg_sec_mod_cmd(ik, pick(0, 1) ? ck : NULL, pick(0, 1));
    case 2: return ranap_new_msg_sec_mod_cmd2(ik, pick(0, 1) ? ck : NULL, pick(0, 1), (uint8_t)pick(1, 15), (uint8_t)pick(1, 15));
    case 3: return ranap_new_msg_sec_mod_compl(pick(0, 2), pick(0, 3));
    case 4: randomImsi(imsi); return ranap_new_msg_common_id(imsi);
    case 5: randomCause(&cause); return ranap_new_msg_iu_rel_cmd(&cause);
    case 6: return ranap_new_msg_iu_rel_compl();
    case 7: { uint32_t tmsi = rnd(); randomImsi(imsi); return ranap_new_msg_paging_cmd(imsi, pick(0, 1) ? &tmsi : NULL, pick(0, 1), pick(0, 5)); }
    case 8: return ranap_new_msg_rab_assign_voice((uint8_t)pick(0, 255), rnd(), (uint16_t)rnd(), pick(0, 1));
    case 9: return ranap_new_msg_rab_assign_data((uint8_t)pick(0, 255), rnd(), rnd(), pick(0, 1));
    case 10: randomCause(&cause); return ranap_new_msg_reset(pick(0, 1), &cause);
    case 11: return ranap_new_msg_reset_ack(pick(0, 1), pick(0, 1) ? &rnc : NULL);
    case 12: { unsigned n = randomNas(nas); return ranap_new_msg_initial_ue(rnd() & 0xffffff, pick(0, 1), &rnc, nas, n); }
    case 13: randomCause(&cause); return ranap_new_msg_iu_rel_req(&cause);
    case 14: randomCause(&cause); return ranap_new_msg_rab_rel_req((uint8_t)pick(0, 255), &cause);
    default: { unsigned n = randomNas(nas); return ranap_new_msg_dt(0, nas, n); }
    }
}

/* The library decodes the octets back to the same octets. */
static int roundTrips(const uint8_t *p, size_t n) {
    RANAP_RANAP_PDU_t *pdu = NULL;
    asn_dec_rval_t d = aper_decode(NULL, &asn_DEF_RANAP_RANAP_PDU, (void **)&pdu, p, n, 0, 0);
    int ok = 0;
    if (d.code == RC_OK) {
        uint8_t out[4096];
        asn_enc_rval_t e = aper_encode_to_buffer(&asn_DEF_RANAP_RANAP_PDU, pdu, out, sizeof out);
        ok = e.encoded >= 0 && (size_t)((e.encoded + 7) / 8) == n && memcmp(out, p, n) == 0;
    }
    ASN_STRUCT_FREE(asn_DEF_RANAP_RANAP_PDU, pdu);
    return ok;
}

int main(int argc, char **argv) {
    int count = argc > 1 ? atoi(argv[1]) : 100;
    state = argc > 2 ? strtoull(argv[2], NULL, 0) : 1;
    void *ctx = talloc_named_const(NULL, 0, "ranap-gen");
    msgb_talloc_ctx_init(ctx, 0);
    int made = 0, tries = 0;
    while (made < count && tries < count * 20) {
        ++tries;
        struct msgb *m = build();
        if (!m) continue;
        if (roundTrips(m->data, m->len)) {
            for (unsigned i = 0; i < m->len; ++i) printf("%02x", m->data[i]);
            printf("\n");
            ++made;
        }
        msgb_free(m);
    }
    fprintf(stderr, "ranap-gen: %d messages kept of %d built\n", made, tries);
    return made == count ? 0 : 1;
}
