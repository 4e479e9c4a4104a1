// Internal entry of the NAS decode driver.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nas {
// nasDecode without touching the buffering of standard output (the CLI and
// benchmarks choose their own). len is the whole octet count.
int decode(const uint8_t *msg, size_t len, uint32_t direction, uint32_t mode);
}  // namespace nas
