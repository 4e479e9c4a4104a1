// The untraced decoder of the common case (quickDecoder.cpp): the value tree
// of `t` from the n octets at p, as the general decoder builds it, and the
// bits read; false (the arena may hold a partial tree) when it gives up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "env.h"

namespace asn1 {

bool quickDecode(Env &env, const Type &t, const uint8_t *p, size_t n, Value *&out, size_t &bits);

}  // namespace asn1
