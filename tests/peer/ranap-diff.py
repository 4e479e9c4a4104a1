#!/usr/bin/env python3
"""Differential check of the RANAP runtime against tshark's ranap dissector.

    ranap-diff.py RANAP-LEAVES HEXFILE
    ranap-diff.py --jer RANAP-DECODE RANAP-LEAVES HEXFILE

Every message (one hex line) is decoded by the runtime (ranap-leaves lists
its leaf values in encoding order) and by tshark (text2pcap with a user link
type mapped to the ranap dissector, PDML output). The two leaf lists must
agree value for value. Exit status 1 on any disagreement.

With --jer the leaves compared with tshark's are those of the JSON view's
"ranap" member (X.697 JER, from ranap-decode --format=json) in document
order: a SEQUENCE's components and a SEQUENCE OF's elements in encoding
order, a CHOICE's one member, a BIT STRING of variable size
({"value","length"}) as its hex. The runtime's leaf list tells which of
them are open types of no known type (their octets as hex; tshark shows no
leaf for them), which are left out.
"""
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

UAT = 'uat:user_dlts:"User 0 (DLT=147)","ranap","0","","0",""'
# ranap.* fields that tshark adds below an ASN.1 leaf (sub-dissection).
SUB = re.compile(r'_(ipv4|ipv6|nsap|ipv4_nsap|ipv6_nsap)$|^ranap\.(imsi_digits|imsi|tmsi)$')
ITEMS = re.compile(r': \d+ items?$')


def tshark_leaves(messages):
    with tempfile.TemporaryDirectory() as d:
        txt, pcap = d + '/in.txt', d + '/in.pcap'
        with open(txt, 'w') as f:
            for m in messages:
                for off in range(0, len(m), 16):
                    f.write('%06x %s\n' % (off, ' '.join('%02x' % b for b in m[off:off + 16])))
        subprocess.run(['text2pcap', '-q', '-l', '147', txt, pcap], check=True)
        # The NAS dissector is off: an exception in it would cut the RANAP tree short.
        pdml = subprocess.run(['tshark', '-r', pcap, '-o', UAT, '--disable-protocol', 'gsm_a.dtap',
                               '-T', 'pdml'], check=True,
                              capture_output=True, text=True).stdout
    out = []
    for pkt in ET.fromstring(pdml).iter('packet'):
        leaves = []
        for proto in pkt.iter('proto'):
            if proto.get('name') == 'ranap':
                walk(proto, leaves)
                break
        out.append(leaves)
    return out


def is_ranap(f):
    n = f.get('name', '')
    return n.startswith('ranap.') and not SUB.search(n)


def walk(node, leaves):
    for f in node.findall('field'):
        name = f.get('name', '')
        if not name:  # "Item n" wrappers of SEQUENCE OF elements
            walk(f, leaves)
            continue
        if not name.startswith('ranap.') or SUB.search(name):
            continue
        kids = [k for k in f.iter('field') if k is not f and is_ranap(k)]
        if kids:
            walk(f, leaves)
        elif not name.endswith('_element') and not ITEMS.search(f.get('showname', '')):
            leaves.append(f)


def candidates(f):
    show, value, sn = f.get('show', ''), f.get('value', ''), f.get('showname', '')
    c = {show, show.replace(':', ''), value}
    m = re.match(r'[^:]*: (.*?)(?: \((-?\d+)\))?(?: \[.*)?$', sn)
    if m:
        c.add(m.group(1))
        if m.group(2):
            c.add(m.group(2))
    if show.startswith('0x'):
        c.add(str(int(show, 16)))
        c.add(show[2:])
    if show in ('True', 'False'):
        c.add('1' if show == 'True' else '0')
    return {x.lower() for x in c if x}


def mine(value):
    value = value.split(' /')[0]  # bit string: hex of the padded bits
    return value.lower()


def jer_leaves(value, out):
    """The scalar leaves of a JER value in document order, as text."""
    if isinstance(value, dict):
        if set(value) == {'value', 'length'} and isinstance(value['value'], str):
            out.append(value['value'])  # BIT STRING of variable size
            return out
        for v in value.values():
            jer_leaves(v, out)
    elif isinstance(value, list):
        for v in value:
            jer_leaves(v, out)
    elif value is None:
        out.append('null')
    elif isinstance(value, bool):
        out.append('true' if value else 'false')
    else:
        out.append(str(value))
    return out


def jer_of(decoder, msgs):
    """The "ranap" member of each message's JSON line (None: not decoded)."""
    with tempfile.NamedTemporaryFile('w', suffix='.hex') as f:
        f.write(''.join(m.hex() + '\n' for m in msgs))
        f.flush()
        out = subprocess.run([decoder, '--format=json', '--direction=1', f.name],
                             capture_output=True, text=True).stdout.splitlines()
    return [json.loads(l)['ranap'] for l in out]


def compare(olist, t):
    """Why a leaf list differs from tshark's, or None."""
    if len(olist) != len(t):
        return 'leaf count %d vs tshark %d' % (len(olist), len(t))
    for (name, val), f in zip(olist, t):
        if mine(val) in candidates(f):
            continue
        # JER has no identifier for an enumeration value beyond the known
        # ones: null, where tshark names it unknown.
        if val == 'null' and 'Unknown (' in f.get('showname', ''):
            continue
        return '%s %s vs tshark %s' % (name, val, f.get('showname'))
    return None


def main():
    args = sys.argv[1:]
    decoder = None
    if args and args[0] == '--jer':
        decoder, args = args[1], args[2:]
    leaves_tool, hexfile = args
    lines = [l.split('#')[0].strip() for l in open(hexfile)]
    msgs = [bytes.fromhex(l) for l in lines if l]
    ours = subprocess.run([leaves_tool], input='\n'.join(m.hex() for m in msgs) + '\n', check=True,
                          capture_output=True, text=True).stdout.split('--\n')[:-1]
    jers = jer_of(decoder, msgs) if decoder else None
    theirs = tshark_leaves(msgs)
    bad = 0
    for i, (m, o, t) in enumerate(zip(msgs, ours, theirs)):
        runtime = [l.split(' ', 1) for l in o.splitlines()]
        olist = [x for x in runtime if not x[-1].startswith('open:')]
        why = None
        if runtime == [['ERROR']]:
            why = 'runtime failed to decode'
        elif jers is not None:
            if jers[i] is None:
                why = 'no JER value'
            else:
                jer = jer_leaves(jers[i], [])
                if len(jer) != len(runtime):
                    why = 'JER leaf count %d vs runtime %d' % (len(jer), len(runtime))
                    olist = [[x[0], v] for x, v in zip(runtime, jer)]
                else:
                    olist = [[x[0], v] for x, v in zip(runtime, jer) if not x[-1].startswith('open:')]
                    why = compare(olist, t)
        else:
            why = compare(olist, t)
        if why:
            bad += 1
            if bad <= 10:
                print('MISMATCH message %d (%s): %s' % (i + 1, m.hex(), why))
                if 'count' in why:
                    print('  ours:   ' + ' | '.join(' '.join(x) for x in olist))
                    print('  tshark: ' + ' | '.join(f.get('showname', '') for f in t))
    what = 'JER' if decoder else 'ranap-diff'
    print('%s: %d messages, %d agree with tshark, %d differ' % (what, len(msgs), len(msgs) - bad, bad))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
