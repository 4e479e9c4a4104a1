#!/usr/bin/env python3
"""Hand-built aligned-PER encodings of RANAP messages (TS 25.413) that the
libosmo-ranap generator cannot make: every elementary procedure 0..42 with
each of its messages, extension alternatives and enumerators, iE-Extensions,
PrivateMessage and InformationTransferIndication.

    handbuilt.py ASN1DIR        prints '# comment' and hex lines

IE values come from a small library of encoders; a message gets those of its
mandatory and optional IEs (read from the PDU contents module) that the
library can encode.
"""
import re
import sys


class W:
    """Aligned-PER bit writer (ITU-T X.691)."""

    def __init__(self):
        self.bits = []

    def b(self, v, n):
        for i in range(n - 1, -1, -1):
            self.bits.append((v >> i) & 1)
        return self

    def align(self):
        while len(self.bits) % 8:
            self.bits.append(0)
        return self

    def octets(self, bs):
        for x in bs:
            self.b(x, 8)
        return self

    def cwn(self, v, lb, ub):  # constrained whole number
        r = ub - lb + 1
        if r == 1:
            return self
        if r <= 255:
            return self.b(v - lb, (r - 1).bit_length())
        if r == 256:
            return self.align().b(v - lb, 8)
        if r <= 65536:
            return self.align().b(v - lb, 16)
        n = max(1, ((v - lb).bit_length() + 7) // 8)
        self.b(n - 1, (((r - 1).bit_length() + 7) // 8 - 1).bit_length())
        return self.align().b(v - lb, 8 * n)

    def length(self, n):  # unconstrained length determinant
        self.align()
        return self.b(n, 8) if n < 128 else self.b(0x8000 | n, 16)

    def open(self, enc):  # open type: length and octets
        return self.length(len(enc)).octets(enc)

    def ostr(self, bs):  # unconstrained OCTET STRING
        return self.length(len(bs)).octets(bs)

    def bytes(self):
        bits = self.bits + [0] * (-len(self.bits) % 8)
        out = bytes(int(''.join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
        return out or b'\x00'


CRIT = {'reject': 0, 'ignore': 1, 'notify': 2}
PLMN = bytes.fromhex('62f224')


def enc(f):
    w = W()
    f(w)
    return w.bytes()


# IE value encoders by IE id name.
def cause(w, alt=0, v=1):
    w.b(0, 1).b(alt, 3)
    lo = [1, 65, 81, 97, 113, 129][alt]
    hi = [64, 80, 96, 112, 128, 256][alt]
    w.cwn(v, lo, hi)


def cause_ext(w):  # radioNetworkExtension (an extension alternative), value 263
    w.b(1, 1).b(0, 7).open(enc(lambda x: x.cwn(263, 257, 512)))


def lai(w):
    w.b(0, 1).align().octets(PLMN).octets(b'\x12\x34')


def sai(w):
    w.b(0, 1).align().octets(PLMN).octets(b'\x12\x34').octets(b'\x00\x07')


def rnc(w):
    w.align().octets(PLMN).cwn(0x123, 0, 4095)


def imsi(w):  # PermanentNAS-UE-ID: iMSI
    w.b(0, 1).cwn(8, 3, 8).align().octets(bytes.fromhex('62021012345678f9'))


def tmgi(w):
    w.b(0, 1).align().octets(PLMN).octets(b'\x00\x00\x01')


IES = {
    'id-Cause': lambda w: cause(w, 0, 46),
    'id-CN-DomainIndicator': lambda w: w.b(1, 1),
    'id-NAS-PDU': lambda w: w.ostr(bytes.fromhex('0524')),
    'id-SAPI': lambda w: w.b(0, 1).b(0, 1),
    'id-PermanentNAS-UE-ID': imsi,
    'id-LAI': lai,
    'id-SAI': sai,
    'id-RAC': lambda w: w.octets(b'\x05'),
    'id-GlobalRNC-ID': rnc,
    'id-IuSigConId': lambda w: w.align().octets(b'\x00\x01\x02'),
    'id-InformationTransferID': lambda w: w.cwn(77, 0, 1048575),
    'id-TMGI': tmgi,
    'id-MBMSSessionIdentity': lambda w: w.octets(b'\x07'),
    'id-d-RNTI-for-NoIuCSUP': lambda w: w.cwn(4660, 0, 1048575),
    'id-GlobalCN-ID': lambda w: w.align().octets(PLMN).cwn(9, 0, 4095),
}


def field(w, ident, crit, value):
    w.cwn(ident, 0, 65535).b(CRIT[crit], 2).open(value)


def body(ies, ext_ies=None):
    """A message body SEQUENCE { protocolIEs, protocolExtensions OPTIONAL, ... }."""
    w = W()
    w.b(0, 1).b(1 if ext_ies else 0, 1)
    w.cwn(len(ies), 0, 65535)
    for ident, crit, value in ies:
        field(w, ident, crit, value)
    if ext_ies:
        w.cwn(len(ext_ies), 1, 65535)
        for ident, crit, value in ext_ies:
            field(w, ident, crit, value)
    return w.bytes()


def pdu(alt, code, crit, msg):
    w = W()
    w.b(0, 1).b(alt, 2).cwn(code, 0, 255).b(CRIT[crit], 2).open(msg)
    return w.bytes()


def load(asn1dir):
    consts = {}
    for line in open(asn1dir + '/RANAP-Constants.asn'):
        m = re.match(r'\s*(id-[\w-]+)\s+\S+\s*::=\s*(\d+)', line)
        if m:
            consts[m.group(1)] = int(m.group(2))
    contents = open(asn1dir + '/RANAP-PDU-Contents.asn').read()
    sets = {}
    for m in re.finditer(r'([\w-]+)\s+RANAP-PROTOCOL-IES\s*::=\s*\{(.*?)\n\}', contents, re.S):
        sets[m.group(1)] = re.findall(r'ID\s+(id-[\w-]+)\s+CRITICALITY\s+(\w+)', m.group(2))
    msgs = {}
    for m in re.finditer(r'\n([\w-]+)\s*::=\s*SEQUENCE\s*\{\s*protocolIEs\s+ProtocolIE-Container\s*\{\s*\{\s*([\w-]+)\s*\}\s*\}',
                         contents):
        msgs[m.group(1)] = m.group(2)
    desc = open(asn1dir + '/RANAP-PDU-Descriptions.asn').read()
    procs = []
    for m in re.finditer(r'\n([\w-]+)\s+RANAP-ELEMENTARY-PROCEDURE\s*::=\s*\{(.*?)\}', desc, re.S):
        t = m.group(2)
        code = re.search(r'PROCEDURE CODE\s+(id-[\w-]+)', t)
        if not code:
            continue
        code = code.group(1)
        crit = re.search(r'CRITICALITY\s+(\w+)', t)
        parts = [(k, re.search(k + r'\s+([\w-]+)', t)) for k in
                 ('INITIATING MESSAGE', 'SUCCESSFUL OUTCOME', 'UNSUCCESSFUL OUTCOME', r'(?<!SUCCESSFUL )OUTCOME')]
        procs.append((m.group(1), code, crit.group(1) if crit else 'ignore',
                      [(i, p.group(1)) for i, (k, p) in enumerate(parts) if p]))
    return consts, sets, msgs, procs


def main():
    asn1dir = sys.argv[1]
    consts, sets, msgs, procs = load(asn1dir)
    pcodes = consts
    for name, code, crit, parts in sorted(procs, key=lambda p: pcodes[p[1]]):
        c = pcodes[code]
        if c > 42:
            continue
        for alt, msg in parts:
            ies = []
            for ident, icrit in sets.get(msgs.get(msg, ''), []):
                if ident in IES:
                    ies.append((consts[ident], icrit, enc(IES[ident])))
            if msg == 'PrivateMessage':
                # privateIEs: one local and one global PrivateIE-ID, values unknown to the set
                w = W().b(0, 1).cwn(2, 1, 65535)
                w.b(0, 1).cwn(7, 0, 65535).b(1, 2).open(b'\x0a\x0b')
                w.b(1, 1).length(3).octets(bytes.fromhex('04000a')).b(1, 2).open(b'\x01')
                body_bytes = w.bytes()
            else:
                body_bytes = body(ies)
            print('# %d %s %s' % (c, name, msg))
            print(pdu(alt, c, crit, body_bytes).hex())
    # Extension alternatives and enumerators, iE-Extensions, unknown IE ids.
    print('# Iu-ReleaseCommand with Cause radioNetworkExtension (CHOICE extension alternative)')
    print(pdu(0, 1, 'reject', body([(4, 'ignore', enc(cause_ext))])).hex())
    print('# ErrorIndication with each Cause alternative')
    for alt, v in ((1, 65), (2, 83), (3, 97), (4, 115), (5, 200)):
        print(pdu(0, 22, 'ignore', body([(4, 'ignore', enc(lambda w: cause(w, alt, v)))])).hex())
    print('# InitialUE-Message with the d-RNTI for no Iu-CS UP (id 187) and protocolExtensions')
    print(pdu(0, 19, 'ignore', body([(3, 'ignore', enc(IES['id-CN-DomainIndicator'])),
                                     (15, 'ignore', enc(lai)), (16, 'ignore', enc(IES['id-NAS-PDU']))],
                                    ext_ies=[(187, 'ignore', enc(IES['id-d-RNTI-for-NoIuCSUP']))])).hex())
    print('# DirectTransfer with an IE id no set knows (kept as octets)')
    print(pdu(0, 20, 'ignore', body([(16, 'ignore', enc(IES['id-NAS-PDU'])), (999, 'ignore', b'\x0a\x0b')])).hex())
    print('# SAPI extension enumerator (unknown to the schema)')
    print(pdu(0, 20, 'ignore', body([(16, 'ignore', enc(IES['id-NAS-PDU'])),
                                     (59, 'ignore', enc(lambda w: w.b(1, 1).b(5, 7)))])).hex())
    print('# LAI with iE-Extensions (an empty-valued extension of an unknown id)')
    print(pdu(0, 19, 'ignore', body([(15, 'ignore', enc(lambda w: w.b(1, 1).align().octets(PLMN).octets(b'\x12\x34')
                                                       .cwn(1, 1, 65535).cwn(500, 0, 65535).b(1, 2).open(b'\x00')))])).hex())


if __name__ == '__main__':
    main()
