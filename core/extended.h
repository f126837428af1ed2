// The extended type that all of the core's arithmetic runs in: 64-bit
// significand, round to nearest with ties to even, traps raised as errors.
#pragma once

#include "core/extended_x87.h"

namespace speise {

using Extended = X87Extended;

}  // namespace speise
