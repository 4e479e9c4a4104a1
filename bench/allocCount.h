// Counting allocator of the benchmarks: malloc, calloc, realloc and the
// aligned forms (and so every operator new) are counted process-wide.
#pragma once

#include <cstdint>

namespace bench {

struct AllocCount {
    uint64_t calls;  // allocations (realloc counts as one)
    uint64_t bytes;  // bytes asked for
};

AllocCount allocCount();

}  // namespace bench
