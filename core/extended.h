// The extended type that all of the core's arithmetic runs in: 64-bit
// significand, round to nearest with ties to even, traps raised as errors.
// The build picks the software type where long double is not the x87 format.
#pragma once

#if defined(SPEISE_SOFT_EXTENDED)
#include "core/extended_soft.h"
#else
#include "core/extended_x87.h"
#endif

namespace speise {

#if defined(SPEISE_SOFT_EXTENDED)
using Extended = SoftExtended;
#else
using Extended = X87Extended;
#endif

}  // namespace speise
