// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 unit's fast paths, in raw long double: one pass of the reserve
// volume's iteration worked out ahead of time without a fault check per
// operation, and the quotient a short field text reads as.
//
// On the x87 unit a pass is a chain of dependent operations whose latency
// would add to every pass's ShowNumber. The calculation therefore works out
// the next pass here, before it shows the current one, so that the two
// overlap; a fault in a pass worked out ahead is not raised here but shows
// in its results (an infinite double, or the integer store's out-of-range
// value), and the calculation then runs that pass again with checked
// operations, which raise each error at its own operation and after the
// fields that come before it. The software type raises at every operation
// anyway and has no use for this.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/number/extended.h"
#include "core/number/extended_bits.h"
#include "core/number/power_of_ten.h"

namespace speise::detail {

// The working values a pass starts from and leaves.
struct ReservePassState {
  double combined_for_sucrose = 0;  // W
  double increment = 0;             // D
  double reserve = 0;               // Vr
};

#if !defined(SPEISE_SOFT_EXTENDED)

struct ReservePassAhead {
  ReservePassState state;
  double combined = 0;  // Vc
  ExtendedBits shown;   // RoundTo(S, 2), what the pass writes into ZC
  bool clean = false;   // false: run the pass again, checked
};

// The pass after `before`, with the arithmetic of SucroseNeed, RoundTo and
// the updates in the same order and precision, but no test per operation.
// `sucrose_divisor` is SucroseNeed's 1.03. The number to show is kept as raw
// fields, which ShowNumber reads without an 80-bit load or store.
[[nodiscard]] inline ReservePassAhead ReservePassUnchecked(const ReservePassState& before,
                                                           double increase, double sugar_litre,
                                                           Extended sucrose_divisor) {
  ReservePassAhead ahead;
  const auto combined_for_sucrose =
      static_cast<double>(static_cast<long double>(before.combined_for_sucrose) + before.increment);
  const auto sucrose =
      static_cast<double>(((static_cast<long double>(increase) * 4) * combined_for_sucrose) /
                          sucrose_divisor.LongDouble());
  // The product of a double and 100 is exact; one integer store rounds it.
  // (An infinite sucrose gives the out-of-range value too.)
  const std::int64_t hundredths =
      Extended::FromLongDouble(static_cast<long double>(sucrose) * 100).NearestInt64();
  double increment = before.increment;
  if (sugar_litre != 0) {
    increment =
        static_cast<double>(static_cast<long double>(sucrose) / sugar_litre - before.reserve);
  }
  const auto reserve = static_cast<double>(static_cast<long double>(before.reserve) + increment);
  const auto combined =
      static_cast<double>(static_cast<long double>(combined_for_sucrose) + increment);

  // Every fault of the pass ends in an infinite double or, for the rounding,
  // in the integer store's out-of-range value (which is also -2^63 itself:
  // that pass merely runs again).
  const bool finite = std::isfinite(combined_for_sucrose) && std::isfinite(sucrose) &&
                      std::isfinite(increment) && std::isfinite(reserve) && std::isfinite(combined);
  ahead.clean = finite && hundredths != std::numeric_limits<std::int64_t>::min();
  ahead.state = {combined_for_sucrose, increment, reserve};
  ahead.combined = combined;
  ahead.shown =
      Extended::FromLongDouble(hundredths == 0 ? 0.0L : static_cast<long double>(hundredths) / 100)
          .Bits();
  return ahead;
}

// M / 10^k for M below 10^19 and 0 < k < 23, stored as a double: neither
// the division nor the store can fault, so neither is tested.
[[nodiscard]] inline double WholeOverPowerOfTen(std::uint64_t whole, std::int64_t k) {
  const long double quotient =
      static_cast<long double>(whole) / kExactPowersOfTen[static_cast<std::size_t>(k)].LongDouble();
  return static_cast<double>(quotient);
}

#endif

}  // namespace speise::detail
