// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a field text: the syntax, then its value in extended precision.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/number/detail/digit_words.h"
#include "core/number/detail/x87_fast_paths.h"
#include "core/number/errors.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

namespace speise {
namespace {

using detail::kEachByte;
using detail::LoadEight;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool AreEightDigits(std::uint64_t word) {
  // Every byte 0x30 to 0x39: the high nibble is 3, and adding 6 keeps it 3.
  return ((word & (0xF0 * kEachByte)) | (((word + 0x06 * kEachByte) & (0xF0 * kEachByte)) >> 4)) ==
         0x33 * kEachByte;
}

// The value of eight digit bytes, the first the most significant: digits are
// joined to pairs, pairs to fours, fours to the eight, each in one multiply.
constexpr std::uint32_t EightDigitsValue(std::uint64_t word) {
  word -= 0x30 * kEachByte;
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFULL;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFULL;
  word = (word * 10000 + (word >> 32)) & 0xFFFFFFFFULL;
  return static_cast<std::uint32_t>(word);
}

// The first character after a run of digits, the digits added to `whole`
// (mod 2^64: the caller only trusts it up to 19 digits).
[[gnu::always_inline]] inline const char* TakeDigits(const char* p, const char* end,
                                                     std::uint64_t& whole) {
  while (end - p >= 8 && AreEightDigits(LoadEight(p))) {
    whole = whole * 100'000'000 + EightDigitsValue(LoadEight(p));
    p += 8;
  }
  while (p != end && IsDigit(*p)) whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
  return p;
}

// M of the mantissa's digits, built digit by digit: exact in 64 bits while it
// fits, then in extended precision, rounding at each step.
Extended MantissaDigitByDigit(std::string_view integer_digits, std::string_view fraction_digits) {
  std::uint64_t small = 0;
  Extended large;
  bool is_large = false;
  const auto take_digit = [&](char c) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (!is_large) {
      if (small <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        small = small * 10 + digit;
        return;
      }
      large = Extended(small);
      is_large = true;
    }
    large = large * Extended(std::int64_t{10}) + Extended(static_cast<std::int64_t>(digit));
  };
  for (const char c : integer_digits) take_digit(c);
  for (const char c : fraction_digits) take_digit(c);
  return is_large ? large : Extended(small);
}

// Nineteen digits always fit in 64 bits, so up to there M is the plain sum.
constexpr std::ptrdiff_t kExactDigits = 19;

// A text taken apart by the syntax: M (when exact), the decimal exponent n
// and the mantissa's digits, for the long case.
struct ParsedNumber {
  std::uint64_t whole = 0;
  std::int64_t exponent = 0;
  // Nineteen digits or fewer: `whole` is M.
  bool exact = false;
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
};

// Raises EConvertError for a text outside the syntax.
[[gnu::always_inline]] inline ParsedNumber Parse(std::string_view text, char separator) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  std::uint64_t whole = 0;
  const char* const integer_start = p;
  p = TakeDigits(p, end, whole);
  const char* const integer_end = p;
  const char* fraction_start = p;
  bool has_mantissa = p != integer_start;
  if (p != end && *p == separator) {
    has_mantissa = true;
    fraction_start = ++p;
    p = TakeDigits(p, end, whole);
  }
  if (!has_mantissa) throw EConvertError::ForText(text);
  const std::ptrdiff_t fraction_digits = p - fraction_start;

  std::int64_t written_exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponent_negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exponent_negative = *p == '-';
      ++p;
    }
    while (p != end && IsDigit(*p) && written_exponent < 500) {
      written_exponent = written_exponent * 10 + (*p++ - '0');
    }
    if (exponent_negative) written_exponent = -written_exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) throw EConvertError::ForText(text);

  ParsedNumber parsed;
  parsed.whole = whole;
  parsed.exponent = written_exponent - fraction_digits;
  parsed.exact = (integer_end - integer_start) + fraction_digits <= kExactDigits;
  parsed.negative = negative;
  parsed.integer_digits = {integer_start, static_cast<std::size_t>(integer_end - integer_start)};
  parsed.fraction_digits = {fraction_start, static_cast<std::size_t>(fraction_digits)};
  return parsed;
}

// The value of a parsed text; a value beyond the extended range makes the text unreadable.
[[gnu::always_inline]] inline Extended Value(const ParsedNumber& parsed, std::string_view text) {
  Extended value;
  if (parsed.exact && parsed.exponent == 0) {
    value = Extended(parsed.whole);
  } else if (parsed.exact && parsed.exponent > -23 && parsed.exponent < 23) {
    // A whole mantissa and one exact power: a single rounding, nothing can overflow.
    value = ScaleByPowerOfTen(Extended(parsed.whole), parsed.exponent);
  } else {
    try {
      const Extended mantissa =
          parsed.exact ? Extended(parsed.whole)
                       : MantissaDigitByDigit(parsed.integer_digits, parsed.fraction_digits);
      value = ScaleByPowerOfTen(mantissa, parsed.exponent);
    } catch (const EMathError&) {
      throw EConvertError::ForText(text);
    }
  }
  return parsed.negative ? -value : value;
}

// Whole numbers up to 2^53 are doubles exactly: M * 10^n within that bound
// needs neither rounding, so neither extended arithmetic.
constexpr std::array<std::uint64_t, 16> kExactDoubleMantissaLimits = [] {
  std::array<std::uint64_t, 16> limits{};
  std::uint64_t power = 1;
  for (std::uint64_t& limit : limits) {
    limit = (std::uint64_t{1} << 53) / power;
    power *= 10;
  }
  return limits;
}();

}  // namespace

Extended ReadNumber(std::string_view text, char separator) {
  return Value(Parse(text, separator), text);
}

double ReadDouble(std::string_view text, char separator) {
  const ParsedNumber parsed = Parse(text, separator);
  if (parsed.exact && parsed.exponent >= 0 && parsed.exponent < 16 &&
      parsed.whole <= kExactDoubleMantissaLimits[static_cast<std::size_t>(parsed.exponent)]) {
    const auto value = static_cast<double>(
        parsed.whole * detail::kWholePowersOfTen[static_cast<std::size_t>(parsed.exponent)]);
    return parsed.negative ? -value : value;
  }
#if !defined(SPEISE_SOFT_EXTENDED)
  if (parsed.exact && parsed.exponent < 0 && parsed.exponent > -23) {
    // Negating the double is negating the extended value first, since
    // rounding to nearest is symmetric.
    const double value = detail::WholeOverPowerOfTen(parsed.whole, -parsed.exponent);
    return parsed.negative ? -value : value;
  }
#endif
  return Value(parsed, text).StoreDouble();
}

}  // namespace speise
