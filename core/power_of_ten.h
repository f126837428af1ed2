// Powers of ten in extended precision, applied the way numbers are read and shown.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace speise {

// The extended value nearest to 10^k, 0 <= k <= 31 (exact up to 10^27).
[[nodiscard]] Extended PowerOfTen(int k);

// value * 10^exponent (divided when the exponent is negative), applied as up to
// three rounded factors: 10^(a mod 32), 10^(32 * ((a div 32) mod 16)),
// 10^(512 * (a div 512)), with a = |exponent|. Raises EOverflow when a result
// or the last factor (a div 512 >= 10) lies beyond the extended range.
[[nodiscard]] Extended ScaleByPowerOfTen(Extended value, std::int64_t exponent);

// The extended value nearest to digits / 10^decimals (0 <= decimals <= 27):
// the constant as a decimal is written.
[[nodiscard]] Extended DecimalConstant(std::int64_t digits, int decimals);

}  // namespace speise
