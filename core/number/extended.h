// SPDX-License-Identifier: GPL-3.0-or-later
// The extended type that all of the core's arithmetic runs in: 64-bit
// significand, round to nearest with ties to even, traps raised as errors.
// The build picks the software type where long double is not the x87 format.
#pragma once

#if defined(SPEISE_SOFT_EXTENDED)
#include "core/number/extended_soft.h"
#else
#include "core/number/extended_x87.h"
#endif

#include "core/number/extended_concept.h"

namespace speise {

#if defined(SPEISE_SOFT_EXTENDED)
using Extended = SoftExtended;
#else
using Extended = X87Extended;
#endif

static_assert(ExtendedArithmetic<Extended>);

// Sets up the processor's arithmetic for the whole run: the x87 unit rounds
// every operation to a 64-bit significand, to nearest. Linux starts processes
// so, Windows at 53 bits, which would quietly make every result a double.
// Every program that uses the core calls this once at start, before any
// number is read, computed or shown; it does nothing for the software type.
inline void SetUpArithmetic() noexcept {
#if !defined(SPEISE_SOFT_EXTENDED)
  X87Extended::SetPrecisionAndRounding();
#endif
}

}  // namespace speise
