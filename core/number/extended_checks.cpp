// SPDX-License-Identifier: GPL-3.0-or-later
// Both extended types meet the interface in every build, whichever of them
// the core computes in.
#include <cfloat>

#include "core/number/extended_concept.h"
#include "core/number/extended_soft.h"

static_assert(speise::ExtendedArithmetic<speise::SoftExtended>);

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#include "core/number/extended_x87.h"
static_assert(speise::ExtendedArithmetic<speise::X87Extended>);
#endif
