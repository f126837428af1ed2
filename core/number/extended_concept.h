// SPDX-License-Identifier: GPL-3.0-or-later
// What the core asks of an extended type, written down once: both the x87
// type and the software type must offer exactly this.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "core/number/extended_bits.h"

namespace speise {

template <typename T>
concept ExtendedArithmetic = std::regular<T> && requires(T a, T b, ExtendedBits bits) {
  // Exact construction from a double or a 64-bit whole number.
  T(0.0);
  T(std::int64_t{0});
  T(std::uint64_t{0});
  { T::FromBits(bits) } -> std::same_as<T>;
  { a.Bits() } -> std::same_as<ExtendedBits>;
  // Each operation rounds once and raises its fault where it happens.
  { a + b } -> std::same_as<T>;
  { a - b } -> std::same_as<T>;
  { a* b } -> std::same_as<T>;
  { a / b } -> std::same_as<T>;
  { -a } -> std::same_as<T>;
  { a <=> b } -> std::same_as<std::partial_ordering>;
  // The value as a double (53 bits, ties to even); raises EOverflow beyond
  // the double range. Values below it become subnormal or zero.
  { a.StoreDouble() } -> std::same_as<double>;
  { a.RoundedToWhole() } -> std::same_as<T>;
  // The nearest whole number, ties to even, for a value whose nearest whole
  // number lies within the signed 64-bit range.
  { a.NearestInt64() } -> std::same_as<std::int64_t>;
  { a.IsZero() } -> std::same_as<bool>;
  { a.IsNegative() } -> std::same_as<bool>;
  { a.Abs() } -> std::same_as<T>;
};

}  // namespace speise
