/* Triage views of RANAP messages: the facts of one message (procedure, PDU
 * kind, CN domain, first cause, RAB ids, the carried NAS message, mobile
 * identity, NAS cause), a one-line summary of them, a selection filter over
 * them, statistics, and one JSON Lines object per message with the RANAP
 * value in the X.697 JSON encoding rules (JER).
 *
 * Every decode takes a context (ranapContext.h); the facts and JSON calls
 * decode without printing the value. Names come from the compiled schema
 * (procedure objects, types, enumerators) and from the NAS catalogue.
 *
 * Typical use, per message:
 *     ranap_decode_facts(ctx, octets, n, direction, &info, &facts);
 *     if (ranap_filter_match(filter, &facts)) {
 *         ranap_facts_summary_line(&facts, line, sizeof line);
 *         ranap_stats_add(stats, &facts);
 *     }
 * or, for JSON, ranap_decode_json(ctx, octets, n, direction, &info, filter,
 * &facts), which writes the line to the context's sink only when selected. */
#ifndef RANAP_TRIAGE_H
#define RANAP_TRIAGE_H

#include <stddef.h>
#include <stdio.h>

#include "ranapContext.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the caller knows about a message beside its octets. */
typedef struct ranap_frame_info {
    unsigned long long number;  /* message number (frame number for captures); 0: none */
    int has_time;               /* time_sec / time_usec are valid */
    long long time_sec;         /* capture time: seconds and microseconds */
    long time_usec;
    const char *connection;     /* connection key for response times (null: none); copied by the
                                   statistics, not kept by the facts beyond the caller's string */
    const char *const *fields;  /* further header fields for the JSON line: name, value, name,
                                   value, ..., null (strings, escaped); may be null */
} ranap_frame_info;

enum { RANAP_FACTS_MAX_RABS = 16 };

/* Facts of one message. Text pointers are null when absent; those marked
 * "static" point into the compiled tables and live as long as the program. */
typedef struct ranap_facts {
    ranap_frame_info info;      /* as given (zero when none) */
    int direction;              /* 1 uplink (to the CN), 0 downlink */
    ranap_result result;        /* status, PDU kind, procedure code, error number and line */
    int selected;               /* ranap_decode_json: the line was written */
    char procedure[48];         /* elementary procedure (object name, first letter in capitals:
                                   "Iu-Release", "DirectTransfer"); "" when not decoded */
    const char *message;        /* static: the message's type name ("Iu-ReleaseCommand") */
    const char *cn_domain;      /* static: CN-DomainIndicator ("cs-domain", "ps-domain") */
    char cause[96];             /* first Cause: "alternative:name" ("radioNetwork:
                                   release-due-to-utran-generated-reason", "misc:113"); "" */
    unsigned rab_count;         /* distinct RAB ids found; the first RANAP_FACTS_MAX_RABS kept */
    unsigned char rab_ids[RANAP_FACTS_MAX_RABS];
    int nas_pd;                 /* carried NAS message (DirectTransfer, InitialUE-Message):
                                   discriminator, -1 when there is none */
    int nas_type;               /* message type, -1 when unknown */
    int nas_ti;                 /* transaction identifier value, -1 when the header has none */
    const char *nas_protocol;   /* static: "MM", "CC", "GMM", "SM", "SMS", "SS", "RR" */
    const char *nas_message;    /* static: catalogue name ("Location Update Request") */
    const char *identity_type;  /* static: "IMSI", "IMEI", "IMEISV", "TMSI" (NAS TMSI/P-TMSI,
                                   RANAP TMSI) or "P-TMSI" (RANAP) */
    char identity[24];          /* digits, or lower-case hex for TMSI / P-TMSI */
    const char *nas_cause;      /* static: MM, GMM, SM or CC cause text of the printers */
    int nas_cause_code;         /* -1 when none */
} ranap_facts;

/* Decodes one message without printing and fills *facts (info may be null).
 * Returns the status (also in facts->result.status). */
int ranap_decode_facts(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                       const ranap_frame_info *info, ranap_facts *facts);

/* The summary line of the facts (no line end) in buf, cut to size - 1
 * characters and terminated; returns the length of the whole line (as
 * snprintf). Columns: number, time (when given), direction (UL/DL),
 * procedure, PDU kind, CN domain, NAS protocol, NAS message, identity, then
 * key=value items for what a message has: rab=, cause=, nas-cause=,
 * error=, status=, trailing=. Absent fixed columns show "-". */
size_t ranap_facts_summary_line(const ranap_facts *facts, char *buf, size_t size);
/* The header line naming the summary columns (has_time: with the time column). */
size_t ranap_summary_header(int has_time, char *buf, size_t size);

/* Selection. A filter is a list of terms that must all match; each
 * ranap_filter_add adds the comma-separated terms of its text:
 *     key=value[|value...]   any of the values matches
 *     key!=value[|value...]  none of them matches
 *     failed | ok            the decode status is / is not an error
 * Keys: procedure (name or code), message (type name), kind (initiating,
 * successful, unsuccessful, outcome), domain (cs, ps), cause (RANAP cause:
 * whole, alternative or name), rab (id), nas (NAS message name or
 * protocol), nascause (text or code), imsi, imei, imeisv, tmsi (also
 * P-TMSI, hex), identity (any), error (error number, e.g. D0081S), status
 * (ok, decode-failed, nas-mismatch, nas-unknown, nas-not-decoded).
 * Names compare without case, blanks, '-' and '_' ("locationupdaterequest"
 * matches "Location Update Request"); a value ending in '*' matches any
 * name it begins. An empty filter matches every message. */
typedef struct ranap_filter ranap_filter;
ranap_filter *ranap_filter_new(void);
void ranap_filter_free(ranap_filter *filter);
/* 0 on success; otherwise -1 with an English reason in err (when given),
 * and the filter unchanged. */
int ranap_filter_add(ranap_filter *filter, const char *text, char *err, size_t err_size);
/* ranap_filter_new and ranap_filter_add in one; null on error. */
ranap_filter *ranap_filter_parse(const char *text, char *err, size_t err_size);
/* 1 when the message matches (a null filter matches everything). */
int ranap_filter_match(const ranap_filter *filter, const ranap_facts *facts);

/* Statistics over the messages added: counts per procedure and PDU kind, per
 * cause, per NAS message and NAS cause, decode failures by error number, and
 * request-to-response times on one connection (info.connection, info.time):
 * RANAP procedures with a response and the NAS request/response pairs. */
typedef struct ranap_stats ranap_stats;
ranap_stats *ranap_stats_new(void);
void ranap_stats_free(ranap_stats *stats);
void ranap_stats_add(ranap_stats *stats, const ranap_facts *facts);
/* The report text; 0, or -1 when the stream refused it. */
int ranap_stats_write(const ranap_stats *stats, FILE *out);
/* The report as a string the caller releases with free(); null without memory. */
char *ranap_stats_text(const ranap_stats *stats);

/* Decodes one message and, when it matches filter (null: always), writes one
 * JSON Lines object (one line, members in this order) to the context's sink:
 *   frame      info.number, null when 0
 *   time       info's time as seconds with six decimals, null when not given
 *   <fields>   info.fields as string members
 *   direction  "uplink" (direction 1) or "downlink"
 *   status     ranap_status_keyword: "ok", "decode-failed", "nas-mismatch" ...
 *   error      null, or {"number":"D0081S","line":<the whole error line>}
 *   trailing   octets after the RANAP-PDU (only when there are any)
 *   ranap      the RANAP-PDU in JER (jer.h gives the form of each kind),
 *              null when the decoding failed
 *   nas        null without a NAS-PDU, else {"message":<catalogue name>|null,
 *              "breakdown":<the NAS printout as an object>}: a heading is an
 *              object of what is indented under it, a label a member with
 *              its value text, a label repeated at one level an array, a
 *              line of other text an entry of that level's "text" array
 * e.g. {"frame":7,"time":12.003400,"direction":"downlink","status":"ok",
 *       "error":null,"ranap":{"initiatingMessage":{"procedureCode":1,
 *       "criticality":"reject","value":{"protocolIEs":[{"id":4,"criticality":
 *       "ignore","value":{"radioNetwork":46}}]}}},"nas":null}
 * facts (may be null) receives the facts, facts->selected whether the line
 * was written. Returns the status, or RANAP_STATUS_WRITE_ERROR when the sink
 * refused the text. */
int ranap_decode_json(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                      const ranap_frame_info *info, const ranap_filter *filter, ranap_facts *facts);

/* ranap_decode_json of every message (no selection), for a JSON view with
 * no selection, statistics or summary: the same line, and *facts (may be
 * null) filled only with what the line shows: info, direction, the result
 * (its status as the line's) and the carried NAS message's protocol,
 * discriminator, type, transaction identifier and name; the RANAP facts
 * (procedure, message, CN domain, cause, RAB ids) and the identity and
 * cause of either layer stay empty, and the walks that find them are
 * skipped. facts->selected is 1. */
int ranap_decode_json_line(ranap_context *ctx, const unsigned char *octets, size_t length, int direction,
                           const ranap_frame_info *info, ranap_facts *facts);

/* Status keyword of the JSON "status" member ("ok", "decode-failed", ...). */
const char *ranap_status_keyword(int status);

#ifdef __cplusplus
}
#endif

#endif
