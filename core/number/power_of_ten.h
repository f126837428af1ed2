// SPDX-License-Identifier: GPL-3.0-or-later
// Powers of ten in extended precision, applied the way numbers are read and shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/number/extended.h"

namespace speise {

// The extended value nearest to 10^k, 0 <= k <= 31 (exact up to 10^27).
[[nodiscard]] Extended PowerOfTen(int k);

namespace detail {

// 10^0 to 10^19, the powers that are whole numbers of 64 bits.
inline constexpr std::array<std::uint64_t, 20> kWholePowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// 10^0 to 10^22 in an extended type, exact: each is a double already.
template <typename T>
inline constexpr std::array<T, 23> kExactPowersOfTenIn = [] {
  std::array<T, 23> powers{};
  double power = 1;
  for (T& entry : powers) {
    entry = T(power);
    power *= 10;
  }
  return powers;
}();
}  // namespace detail

inline constexpr const std::array<Extended, 23>& kExactPowersOfTen =
    detail::kExactPowersOfTenIn<Extended>;

namespace detail {
// The general case of ScaleByPowerOfTen.
[[nodiscard]] Extended ScaleByPowerOfTenSlow(Extended value, std::int64_t exponent);
}  // namespace detail

// value * 10^exponent (divided when the exponent is negative), applied as up to
// three rounded factors: 10^(a mod 32), 10^(32 * ((a div 32) mod 16)),
// 10^(512 * (a div 512)), with a = |exponent|. Raises EOverflow when a result
// or the last factor (a div 512 >= 10) lies beyond the extended range.
[[nodiscard]] inline Extended ScaleByPowerOfTen(Extended value, std::int64_t exponent) {
  // Up to 10^22 the single factor is exact and at hand: one rounding, no table lookup.
  if (exponent >= 0 && exponent < 23) {
    return value * kExactPowersOfTen[static_cast<std::size_t>(exponent)];
  }
  if (exponent < 0 && exponent > -23) {
    return value / kExactPowersOfTen[static_cast<std::size_t>(-exponent)];
  }
  return detail::ScaleByPowerOfTenSlow(value, exponent);
}

// The extended value nearest to digits / 10^decimals (0 <= decimals <= 27):
// the constant as a decimal is written.
[[nodiscard]] Extended DecimalConstant(std::int64_t digits, int decimals);

}  // namespace speise
