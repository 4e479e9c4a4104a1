// Messages arriving in segments above SCTP: SCCP XUDT segmentation and DT1
// with the M bit (Q.713 4.1.1, 3.17), SUA CLDT segmentation and CODT with
// the more-data bit (RFC 3868 3.10.17, 3.10.7). A few slots with reused
// buffers; a message waits at most 60 seconds of capture time and grows to
// at most 256 KiB, else it is dropped and reported.
#pragma once

#include <vector>

#include "capture.h"

namespace capture {

class Segments {
  public:
    static constexpr size_t kSlots = 64;
    static constexpr size_t kMaxMessage = 256 * 1024;
    static constexpr int64_t kTimeoutSeconds = 60;

    enum class Kind { First, Next, Any };  // a first segment, a later one, either (M-bit chains)

    // Adds a segment of the message `key`. remaining: the segments still to
    // come after this one (checked to count down), or -1 when the message
    // ends with this segment exactly when last is set. True with
    // *out/*outLength the whole message when this was the last segment
    // (the segment itself when it is the only one); valid until the next call.
    bool add(Reader &r, const Packet &p, const char *layer, uint64_t key, Kind kind, bool last, int remaining,
             const uint8_t *d, size_t n, const uint8_t *&out, size_t &outLength);
    void flush(Reader &r);

  private:
    struct Slot {
        bool used = false;
        uint64_t key = 0;
        const char *layer = "";
        uint64_t frame = 0;
        int64_t seconds = 0;
        int remaining = -1;
        std::vector<uint8_t> data;
    };
    void drop(Reader &r, Slot &s, const char *why);
    Slot slots_[kSlots];
    size_t used_ = 0;  // slots in use: with none, a message in one segment needs no search
    std::vector<uint8_t> out_;
};

}  // namespace capture
