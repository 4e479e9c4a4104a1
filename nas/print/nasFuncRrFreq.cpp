// Frequency-list printers of TS 44.018: the 16-octet lists of 10.5.2.1b
// (cell channel description), 10.5.2.22 and 10.5.2.22a (neighbour cell
// descriptions) in the formats of 10.5.2.13, and the BA range, BA list
// preference and UTRAN frequency list elements.
//
// The lists are shown as coded (bit maps, origin ARFCN, W parameters); the
// ARFCN set the range formats encode is not computed. Every walk reads
// through nas::Bits over the octets of the element that lie inside the
// view: an item (flag, number, W parameter, bit-map cell) is printed only
// when all its bits are there, so a short message or a lying length octet
// ends the printout early instead of reading past the element.
#include <algorithm>

#include "nasFuncRr.h"

#include "../../include/nasFuncRr.h"  // the exported C forms (same file name)
#include "nasFormat.h"

namespace nas {

namespace {

const char *const kInd = indentRr_c;
constexpr size_t kListOctets = 16;

// W(k) widths of one range format: W(1), W(2)-W(3), W(4)-W(7), W(8)-W(15),
// W(16) onward (TS 44.018 10.5.2.13.3 to 10.5.2.13.6).
struct RangeFormat {
    const char *name;
    unsigned count;
    unsigned width[5];
};
const RangeFormat kRange1024 = {"Range 1024 Format", 16, {10, 9, 8, 7, 6}};
const RangeFormat kRange512 = {"Range 512 Format", 17, {9, 8, 7, 6, 5}};
const RangeFormat kRange256 = {"Range 256 Format", 21, {8, 7, 6, 5, 4}};
const RangeFormat kRange128 = {"Range 128 Format", 28, {7, 6, 5, 4, 3}};

// Width group of W(k): 0 for k = 1, 1 for 2-3, 2 for 4-7, 3 for 8-15, 4 beyond.
unsigned widthGroup(unsigned k) {
    unsigned g = 0;
    while (g < 4 && k >= (2u << g)) ++g;
    return g;
}

void wParameters(Bits &b, const RangeFormat &f) {
    for (unsigned k = 1; k <= f.count; ++k) {
        unsigned w = f.width[widthGroup(k)];
        if (!b.has(w)) return;
        print<"%sW %-47i">(kInd, k);
        print<"%i\n">(b.take(w));
    }
}

// Origin ARFCN of the range 512/256/128 and variable bit map formats:
// 10 bits from cell 7. False when the list ends before it.
bool originArfcn(Bits &b, unsigned &origin) {
    b.seek(7);
    if (!b.has(10)) return false;
    origin = b.take(10);
    label47(kInd, "Origin ARFCN");
    print<"%i\n">(origin);
    return true;
}

void cellLine(unsigned arfcn, bool bit, const char *t0, const char *t1) {
    print<"%s%s%-15i">(kInd, "Cell Absolute RF Channel Number ", arfcn);
    line(bit ? t1 : t0);
}

// The list body after the printer's header lines, selected by the 5-bit
// format identifier f.
void listBody(Bits &b, unsigned f) {
    label47(kInd, "Format Id");
    unsigned origin = 0;
    if (f <= 7) {
        line("Bit Map 0 Format");
        for (unsigned cell = 4; cell < 128; ++cell) {
            b.seek(cell);
            if (!b.has(1)) return;
            cellLine(128 - cell, b.flag(), "Not Allocated", "Allocated");
        }
    } else if (f >= 16 && f <= 19) {
        line(kRange1024.name);
        b.seek(5);
        label47(kInd, "Frequency 0 Indicator");
        lineIf(b.flag(), "ARFCN 0 Is A Member Of The Set", "ARFCN 0 Is Not A Member Of The Set");
        wParameters(b, kRange1024);
    } else if (f >= 20 && f <= 22) {
        const RangeFormat &r = f == 20 ? kRange512 : f == 21 ? kRange256 : kRange128;
        line(r.name);
        if (originArfcn(b, origin)) wParameters(b, r);
    } else if (f == 23) {
        line("Variable Bit Map Format");
        if (!originArfcn(b, origin)) return;
        for (unsigned k = 1; k <= 111; ++k) {
            if (!b.has(1)) return;
            cellLine((origin + k) % 1024, b.flag(), "Does Not Belong To The Set", "Belongs To The Set");
        }
    } else {
        line("Reserved");
    }
}

// Bits over the list octets inside the view (at most 16).
Bits listBits(const Ie &e) { return Bits(e.p, std::min(e.avail(), kListOctets)); }

void baIndicator(uint8_t o1) {
    label47(kInd, "BA Indicator");
    lineIf(o1 & 0x10, "BA(SACCH)", "BA(BCCH)");
}

// Format identifier bits b4 b3 b2 of value octet 1, under `high` (the b8 b7 part).
unsigned formatId(unsigned high, uint8_t o1) { return high << 3 | (o1 >> 1 & 7); }

}  // namespace

// TS 44.018 10.5.2.1b Cell Channel Description: F = b8 b7 b4 b3 b2.
int printCellChannelDescription(const Ie &e) {
    if (!e.has(1)) return 16;
    Bits b = listBits(e);
    listBody(b, formatId(e.p[0] >> 6, e.p[0]));
    return 16;
}

// TS 44.018 10.5.2.22 Neighbour Cell Description: EXT-IND (bit 6) and
// BA-IND (bit 5) before the list; F = b8 b7 b4 b3 b2.
int printNeighbourCellDescription(const Ie &e) {
    if (!e.has(1)) return 16;
    uint8_t o1 = e.p[0];
    label47(kInd, "Extension Indicator");
    line(o1 & 0x20 ? "The information element carries only a part of the BA"
                   : "The information element carries the complete BA");
    baIndicator(o1);
    Bits b = listBits(e);
    listBody(b, formatId(o1 >> 6, o1));
    return 16;
}

// TS 44.018 10.5.2.22a Neighbour Cell Description 2: multiband reporting
// (bits 7-6) and BA-IND (bit 5); bit 7 is not part of F = b8 0 b4 b3 b2.
int printNeighbourCellDescription2(const Ie &e) {
    if (!e.has(1)) return 16;
    uint8_t o1 = e.p[0];
    label47(kInd, "Multiband Reporting");
    print<"%i\n">(o1 >> 5 & 3);
    baIndicator(o1);
    Bits b = listBits(e);
    listBody(b, formatId(o1 >> 7 << 1, o1));
    return 16;
}

// TS 44.018 10.5.2.1a BA Range: the number of ranges, then per range its
// lower and higher ARFCN, 10 bits each. The walk stops at the number of
// ranges or at the end of the value, whichever comes first.
int printBaRange(const Ie &e) {
    Ie v = lvClip(e);
    if (!v.has(2)) return lvResult(e);
    unsigned n = v.p[1];
    label47(kInd, "Number Of Ranges");
    print<"%i\n">(n);
    Bits b(v.p + 2, v.avail() - 2);
    for (unsigned r = 1; r <= n && b.has(20); ++r) {
        unsigned lo = b.take(10), hi = b.take(10);
        print<"%s%-47s%i%s%i\n">(kInd, "Range", r, " Lower ", lo);
        print<"%s%-47s%i%s%i\n">(kInd, "Range", r, " Higher ", hi);
    }
    return lvResult(e);
}

// TS 44.018 10.5.2.1c BA List Pref: optional range limits, then an
// optional BA frequency. A field whose bits run past the value ends the walk.
int printBaListPref(const Ie &e) {
    Ie v = lvClip(e);
    if (!v.has(2)) return lvResult(e);
    Bits b(v.p + 1, v.avail() - 1);
    bool limits = b.flag();
    if (limits && !b.has(20)) return lvResult(e);
    label47(kInd, "Range Limits");
    if (limits) {
        print<"\n">();
        DeepIndent deep(kInd);
        unsigned lower = b.take(10), upper = b.take(10);
        print<"%s%-32s0x%02x\n">(static_cast<const char *>(deep), "Range Lower", lower);
        print<"%s%-32s0x%02x\n">(static_cast<const char *>(deep), "Range Upper", upper);
    } else {
        line("Not Present");
    }
    if (!b.has(1)) return lvResult(e);
    bool freq = b.flag();
    if (freq && !b.has(10)) return lvResult(e);
    label47(kInd, "BA Frequency");
    if (freq)
        print<"0x%02x\n">(b.take(10));
    else
        line("Not Present");
    return lvResult(e);
}

// TS 44.018 10.5.2.1d UTRAN Frequency List: the first FDD value (flag at
// cell 0) and the first TDD value (flag at cell 15), 14 bits each. A field
// whose bits run past the value ends the walk.
int printUtranFrequencyList(const Ie &e) {
    Ie v = lvClip(e);
    if (!v.has(2)) return lvResult(e);
    Bits b(v.p + 1, v.avail() - 1);
    static const char *const kLabel[] = {"FDD Frequencies", "TDD Frequencies"};
    for (unsigned i = 0; i < 2; ++i) {
        b.seek(15 * i);
        if (!b.has(1)) break;
        bool present = b.flag();
        if (present && !b.has(14)) break;
        label47(kInd, kLabel[i]);
        if (present)
            print<"0x%02x\n">(b.take(14));
        else
            line("Not Present");
    }
    return lvResult(e);
}

}  // namespace nas

extern "C" {
int printCellChannelDescription(unsigned char *p) { return nas::printCellChannelDescription(nas::fixedView(p, 16)); }
int printNeighbourCellDescription(unsigned char *p) {
    return nas::printNeighbourCellDescription(nas::fixedView(p, 16));
}
int printNeighbourCellDescription2(unsigned char *p) {
    return nas::printNeighbourCellDescription2(nas::fixedView(p, 16));
}
int printBaRange(unsigned char *p) { return nas::printBaRange(nas::lvView(p)); }
int printBaListPref(unsigned char *p) { return nas::printBaListPref(nas::lvView(p)); }
int printUtranFrequencyList(unsigned char *p) { return nas::printUtranFrequencyList(nas::lvView(p)); }
}
