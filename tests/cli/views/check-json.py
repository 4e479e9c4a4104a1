#!/usr/bin/env python3
"""Checks ranap-decode's JSON Lines on standard input: every line parses as
strict JSON (no NaN or Infinity, no duplicate keys), holds the members of
every line in their order, a failed decoding has an error and no value,
and with --capture each line carries the capture header fields.
  check-json.py [--capture] [--frames] [--case]
--frames prints FILE:FRAME of each line (the selection checks use it);
--case reads the lines of the library's test driver (tests/triage), which
name their golden case in "case" where the tool names its input in "file",
and requires at least one line."""
import json
import re
import sys

NAME = "case" if "--case" in sys.argv else "file"
MEMBERS = ("frame", "time", NAME, "direction", "status", "error", "ranap", "nas")
CAPTURE = ("source", "source_port", "destination", "destination_port", "path", "direction_source")
STATUS = {"ok", "decode-failed", "nas-mismatch", "nas-unknown", "nas-not-decoded"}
SOURCES = {"by connection", "by procedure", "by endpoint", "given", "not inferred"}


def reject(token):
    raise ValueError("non-standard number " + token)


def unique(pairs):
    seen = {}
    for k, v in pairs:
        if k in seen:
            raise ValueError("duplicate key " + k)
        seen[k] = v
    return seen


def check(obj, capture):
    keys = [k for k in obj if k in MEMBERS]
    if keys != list(MEMBERS):
        raise ValueError("members %s, wanted %s" % (keys, list(MEMBERS)))
    if not isinstance(obj["frame"], int) or obj["frame"] < 1:
        raise ValueError("frame is not a message number")
    if obj["direction"] not in ("uplink", "downlink"):
        raise ValueError("direction " + str(obj["direction"]))
    if obj["status"] not in STATUS:
        raise ValueError("status " + str(obj["status"]))
    if obj["status"] == "decode-failed":
        e = obj["error"]
        if obj["ranap"] is not None or not isinstance(e, dict) or not re.fullmatch(r"D\d{4}S", e.get("number", "")):
            raise ValueError("a failed decoding with a value or without its error")
    elif obj["error"] is not None:
        raise ValueError("an error on a decoded message")
    if capture:
        missing = [k for k in CAPTURE if not isinstance(obj.get(k), str)]
        if missing or obj["time"] is None:
            raise ValueError("capture fields missing: " + ", ".join(missing or ["time"]))
        if not obj["source_port"].isdigit() or not obj["destination_port"].isdigit():
            raise ValueError("ports are not numbers")
        if obj["direction_source"] not in SOURCES:
            raise ValueError("direction_source " + obj["direction_source"])
        if "reference" in obj and not re.fullmatch(r"0x[0-9a-f]{6}", obj["reference"]):
            raise ValueError("reference " + obj["reference"])
    elif obj["time"] is not None or any(k in obj for k in CAPTURE):
        raise ValueError("capture fields on a message that is not from a capture")


capture = "--capture" in sys.argv
frames = "--frames" in sys.argv
passed = failed = 0
for number, line in enumerate(sys.stdin, 1):
    try:
        if not line.endswith("\n") or "\n" in line[:-1]:
            raise ValueError("not one line")
        obj = json.loads(line, parse_constant=reject, object_pairs_hook=unique)
        check(obj, capture)
        passed += 1
        if frames:
            print("%s:%d" % (obj[NAME], obj["frame"]))
    except ValueError as e:
        failed += 1
        if failed <= 10:
            print("line %d: %s: %s" % (number, e, line[:200].rstrip()), file=sys.stderr)
if failed:
    print("json lines: %d passed, %d failed" % (passed, failed), file=sys.stderr)
sys.exit(1 if failed or (NAME == "case" and not passed) else 0)
