// SPDX-License-Identifier: GPL-3.0-or-later
// Field texts and numbers: reading a text, storing a value as a double,
// rounding to decimals and showing a number again as a text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/number/errors.h"
#include "core/number/extended.h"
#include "core/number/power_of_ten.h"

namespace speise {

// The value of a field text, in extended precision, with the given decimal
// separator. Accepts blanks, an optional sign, digits with at most one
// separator, an optional exponent (E or e, optional sign, digits taken while
// the exponent read is below 500) and trailing blanks; anything else, or a
// value beyond the extended range, raises EConvertError naming the text.
[[nodiscard]] Extended ReadNumber(std::string_view text, char separator);

// ReadNumber followed by Extended::StoreDouble, as every field read is made.
[[nodiscard]] double ReadDouble(std::string_view text, char separator);

// The whole number nearest to x * 10^decimals (ties to even), divided by
// 10^decimals; decimals is 0 to 3. Raises EInvalidOp when that whole number
// lies outside the signed 64-bit range. Never gives negative zero.
[[nodiscard]] inline Extended RoundTo(Extended x, int decimals) {
  // The factors 1 to 1000 are exact, so the product of a double is exact too.
  const Extended factor = kExactPowersOfTen[static_cast<std::size_t>(decimals)];
  const Extended whole = (x * factor).RoundedToWhole();
  const Extended two63(9223372036854775808.0);
  if (whole >= two63 || whole < -two63) throw EInvalidOp();
  if (whole.IsZero()) return Extended(std::int64_t{0});
  return decimals == 0 ? whole : whole / factor;
}

// Longest text ShowNumber can give ("-d.ddddddddddddddE-4951" and the like).
inline constexpr std::size_t kShowNumberMaxLength = 32;

// The text of a finite value: at most 15 significant digits, no trailing
// zeros, plain layout from 0.0001 to below 1E15, otherwise d.ddddE<exp>.
// Writes into out (at least kShowNumberMaxLength bytes), returns the length.
std::size_t ShowNumber(Extended x, char separator, char* out);
[[nodiscard]] std::string ShowNumber(Extended x, char separator);

}  // namespace speise
