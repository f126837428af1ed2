// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/extended_soft.h"
#include "core/power_of_ten.h"

namespace speise {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight bytes as one number, the first byte lowest, on any byte order.
std::uint64_t LoadEight(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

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

// floor(log2 |x|) of a non-zero value, from its raw fields.
int BinaryExponent(ExtendedBits bits) {
  const int biased = bits.sign_exponent & 0x7FFF;
  if (biased != 0) return biased - kExtendedBias;
  // Subnormal: value = significand * 2^(1 - bias - 63).
  return static_cast<int>(std::bit_width(bits.significand)) - kExtendedBias - 63;
}

// floor(k * log10(2)) for |k| within the extended exponent range; the 32-bit
// fixed-point factor errs by less than any distance to a whole number there.
constexpr int FloorLog10OfPowerOfTwo(int k) {
  constexpr std::int64_t kLog10Of2Times2To32 = 1292913986;
  return static_cast<int>((static_cast<std::int64_t>(k) * kLog10Of2Times2To32) >> 32);
}

constexpr std::uint64_t kTen17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ULL;
constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTen14 = 100'000'000'000'000ULL;

// |x| * 10^scale, rounded to a whole number with ties to even. The scale
// keeps it below about 10^18, well inside 64 bits.
std::uint64_t ScaledWhole(Extended magnitude, int scale) {
  return static_cast<std::uint64_t>(ScaleByPowerOfTen(magnitude, scale).NearestInt64());
}

// 10^0 to 10^22 in the integer form of the extended type.
constexpr const auto& kSoftPowersOfTen = kExactPowersOfTenIn<SoftExtended>;

// The same from the raw fields of |x|. For the common scales, one exact
// power, the product is rounded in integer arithmetic, bit for bit as the
// x87 unit rounds it: no 80-bit value goes through memory.
std::uint64_t ScaledWhole(ExtendedBits magnitude, int scale) {
  if (scale >= 0 && scale < 23) {
    const SoftExtended product =
        SoftExtended::FromBits(magnitude) * kSoftPowersOfTen[static_cast<std::size_t>(scale)];
    return static_cast<std::uint64_t>(product.NearestInt64());
  }
  return ScaledWhole(Extended::FromBits(magnitude), scale);
}

// "00" to "99", so that digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WriteTwo(std::uint32_t value, char* out) {
  std::memcpy(out, &kDigitPairs[std::size_t{2} * value], 2);
}

void WriteEight(std::uint32_t value, char* out) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  WriteTwo(high / 100, out);
  WriteTwo(high % 100, out + 2);
  WriteTwo(low / 100, out + 4);
  WriteTwo(low % 100, out + 6);
}

// The zero bytes at the high end of a word, that is at the end of its text.
int TrailingZeroDigits(std::uint64_t word) {
  word ^= 0x30 * kEachByte;
  return word == 0 ? 8 : std::countl_zero(word) / 8;
}

char* WriteExponent(int exponent, char* out) {
  *out++ = 'E';
  if (exponent < 0) {
    *out++ = '-';
    exponent = -exponent;
  }
  const auto magnitude = static_cast<std::uint32_t>(exponent);
  if (magnitude < 10) {
    *out++ = static_cast<char>('0' + magnitude);
  } else if (magnitude < 100) {
    WriteTwo(magnitude, out);
    out += 2;
  } else if (magnitude < 1000) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    WriteTwo(magnitude % 100, out);
    out += 2;
  } else {
    WriteTwo(magnitude / 100, out);
    WriteTwo(magnitude % 100, out + 2);
    out += 4;
  }
  return out;
}

}  // namespace

Extended ReadNumber(std::string_view text, char separator) {
  return Value(Parse(text, separator), text);
}

Extended ReadNumber(std::string_view text) { return ReadNumber(text, DecimalSeparator()); }

double StoreDouble(Extended value) { return value.StoreDouble(); }

double ReadDouble(std::string_view text) {
  const ParsedNumber parsed = Parse(text, DecimalSeparator());
  if (parsed.exact && parsed.exponent >= 0 && parsed.exponent < 16 &&
      parsed.whole <= kExactDoubleMantissaLimits[static_cast<std::size_t>(parsed.exponent)]) {
    const auto value = static_cast<double>(
        parsed.whole * kWholePowersOfTen[static_cast<std::size_t>(parsed.exponent)]);
    return parsed.negative ? -value : value;
  }
#if !defined(SPEISE_SOFT_EXTENDED)
  if (parsed.exact && parsed.exponent < 0 && parsed.exponent > -23) {
    // M below 10^19 over a power of at least 10: neither the division nor the
    // store can fault, so neither is tested. Negating the double is negating
    // the extended value first, since rounding to nearest is symmetric.
    const long double quotient =
        static_cast<long double>(parsed.whole) /
        kExactPowersOfTen[static_cast<std::size_t>(-parsed.exponent)].LongDouble();
    const auto value = static_cast<double>(quotient);
    return parsed.negative ? -value : value;
  }
#endif
  return Value(parsed, text).StoreDouble();
}

std::size_t ShowNumber(Extended x, char separator, char* out) {
  // A finite zero, of either sign, is the one value without significand bits.
  const ExtendedBits bits = x.Bits();
  if (bits.significand == 0) {
    *out = '0';
    return 1;
  }
  const ExtendedBits magnitude{static_cast<std::uint16_t>(bits.sign_exponent & 0x7FFF),
                               bits.significand};

  // The decimal exponent E, with 10^(E-1) <= |x| < 10^E: start from an upper
  // bound that is at most one too large, and step down when the digits show it.
  int exponent = FloorLog10OfPowerOfTwo(BinaryExponent(bits) + 1) + 1;
  std::uint64_t digits18 = ScaledWhole(magnitude, 18 - exponent);
  for (int tries = 0; digits18 < kTen17 && tries < 3; ++tries) {
    --exponent;
    digits18 = ScaledWhole(magnitude, 18 - exponent);
  }
  if (digits18 >= kTen18) {
    digits18 = static_cast<std::uint64_t>(
        (Extended(digits18) / Extended(std::int64_t{10})).NearestInt64());
    ++exponent;
  }

  // Fifteen digits, rounded by the sixteenth alone: adding 5 in the sixteenth
  // place carries exactly when that digit is 5 or more.
  std::uint64_t digits = (digits18 + 500) / 1000;
  if (digits == kTen15) {
    digits = kTen14;
    ++exponent;
  }

  // The fifteen digits after a leading zero; then their count without trailing zeros.
  std::array<char, 32> text{};
  WriteEight(static_cast<std::uint32_t>(digits / 100'000'000), text.data());
  WriteEight(static_cast<std::uint32_t>(digits % 100'000'000), text.data() + 8);
  const char* const figures = text.data() + 1;
  int zeros = TrailingZeroDigits(LoadEight(figures + 7));
  if (zeros == 8) zeros = 7 + TrailingZeroDigits(LoadEight(figures));
  const int count = 15 - zeros;

  // Whole blocks are copied and the end set by the length; the buffer holds
  // kShowNumberMaxLength bytes, which every copy below stays within.
  char* const start = out;
  if ((bits.sign_exponent & 0x8000) != 0) *out++ = '-';
  if (exponent >= 1 && exponent <= 15) {
    // The zeros that fill up a whole number are the fifteen digits' own.
    std::memcpy(out, figures, 15);
    out += exponent;
    if (count > exponent) {
      *out++ = separator;
      std::memcpy(out, figures + exponent, 15);
      out += count - exponent;
    }
  } else if (exponent >= -3 && exponent <= 0) {
    out[0] = '0';
    out[1] = separator;
    std::memset(out + 2, '0', 3);
    out += 2 - exponent;
    std::memcpy(out, figures, 15);
    out += count;
  } else {
    out[0] = figures[0];
    out[1] = separator;
    std::memcpy(out + 2, figures + 1, 14);
    out += count > 1 ? count + 1 : 1;
    out = WriteExponent(exponent - 1, out);
  }
  return static_cast<std::size_t>(out - start);
}

std::string ShowNumber(Extended x, char separator) {
  std::array<char, kShowNumberMaxLength> buffer{};
  return {buffer.data(), ShowNumber(x, separator, buffer.data())};
}

std::string ShowNumber(Extended x) { return ShowNumber(x, DecimalSeparator()); }

}  // namespace speise
