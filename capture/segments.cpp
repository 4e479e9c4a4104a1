// Segment reassembly above SCTP (see segments.h).
#include "segments.h"

#include <utility>

namespace capture {

void Segments::drop(Reader &r, Slot &s, const char *why) {
    Packet at;
    at.frame = s.frame;
    at.seconds = s.seconds;
    damage(r, at, s.layer, "segmented message %s, dropped", why);
    s.used = false;
    --used_;
}

bool Segments::add(Reader &r, const Packet &p, const char *layer, uint64_t key, Kind kind, bool last, int remaining,
                   const uint8_t *d, size_t n, const uint8_t *&out, size_t &outLength) {
    if (!used_ && last && kind != Kind::Next) {  // the usual case: the whole message in one, nothing waiting
        out = d;
        outLength = n;
        return true;
    }
    Slot *slot = nullptr, *free = nullptr, *oldest = nullptr;
    for (Slot &s : slots_) {
        if (s.used && p.seconds - s.seconds > kTimeoutSeconds) drop(r, s, "not complete after 60 seconds");
        if (s.used && s.key == key) slot = &s;
        else if (!s.used && !free) free = &s;
        else if (s.used && (!oldest || s.seconds < oldest->seconds)) oldest = &s;
    }
    if (slot && kind == Kind::First) {
        drop(r, *slot, "cut short by a new first segment");
        free = slot;
        slot = nullptr;
    }
    if (!slot) {
        if (kind == Kind::Next) {
            damage(r, p, layer, "segment without its first segment");
            return false;
        }
        if (last) {  // the whole message in one
            out = d;
            outLength = n;
            return true;
        }
        if (!free) {
            drop(r, *oldest, "not complete with 64 messages waiting");
            free = oldest;
        }
        slot = free;
        if (!slot->used) ++used_;
        slot->used = true;
        slot->key = key;
        slot->layer = layer;
        slot->frame = p.frame;
        slot->seconds = p.seconds;
        slot->data.clear();
    } else if (remaining >= 0 && slot->remaining >= 0 && remaining != slot->remaining - 1) {
        damage(r, p, layer, "segment out of order (%d remaining after %d)", remaining, slot->remaining);
        slot->used = false;
        --used_;
        return false;
    }
    if (slot->data.size() + n > kMaxMessage) {
        drop(r, *slot, "over 256 KiB");
        return false;
    }
    slot->remaining = remaining;
    slot->data.insert(slot->data.end(), d, d + n);
    if (!last) return false;
    std::swap(out_, slot->data);
    slot->used = false;
    --used_;
    out = out_.data();
    outLength = out_.size();
    return true;
}

void Segments::flush(Reader &r) {
    for (Slot &s : slots_)
        if (s.used) drop(r, s, "not complete at the end of the capture");
}

}  // namespace capture
