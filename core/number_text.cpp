#include "core/number_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/power_of_ten.h"

namespace speise {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// floor(log2 |x|) of a non-zero value.
int BinaryExponent(Extended x) {
  const ExtendedBits bits = x.Bits();
  const int biased = bits.sign_exponent & 0x7FFF;
  if (biased != 0) return biased - kExtendedBias;
  // Subnormal: value = significand * 2^(1 - bias - 63).
  return static_cast<int>(std::bit_width(bits.significand)) - kExtendedBias - 63;
}

// A whole value in [0, 2^64) as an integer.
std::uint64_t WholeToUnsigned(Extended whole) {
  if (whole.IsZero()) return 0;
  const ExtendedBits bits = whole.Bits();
  const int exponent = (bits.sign_exponent & 0x7FFF) - kExtendedBias;
  return bits.significand >> (63 - exponent);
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

// |x| * 10^scale, rounded to a whole number with ties to even.
std::uint64_t ScaledWhole(Extended magnitude, int scale) {
  return WholeToUnsigned(ScaleByPowerOfTen(magnitude, scale).RoundedToWhole());
}

char* WriteDigits(std::uint64_t value, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + count;
}

char* WriteExponent(int exponent, char* out) {
  *out++ = 'E';
  if (exponent < 0) {
    *out++ = '-';
    exponent = -exponent;
  }
  std::array<char, 8> reversed{};
  int length = 0;
  do {
    reversed[static_cast<std::size_t>(length++)] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent != 0);
  while (length > 0) *out++ = reversed[static_cast<std::size_t>(--length)];
  return out;
}

}  // namespace

Extended ReadNumber(std::string_view text, char separator) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The mantissa's digits form one whole number: exact in 64 bits while it
  // fits, then built on in extended precision, rounding at each step.
  std::uint64_t small = 0;
  Extended large;
  bool is_large = false;
  bool has_mantissa = false;
  std::int64_t fraction_digits = 0;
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

  try {
    while (i < size && IsDigit(text[i])) {
      take_digit(text[i++]);
      has_mantissa = true;
    }
    if (i < size && text[i] == separator) {
      ++i;
      has_mantissa = true;
      while (i < size && IsDigit(text[i])) {
        take_digit(text[i++]);
        ++fraction_digits;
      }
    }
    if (!has_mantissa) throw EConvertError::ForText(text);

    std::int64_t written_exponent = 0;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
      ++i;
      bool exponent_negative = false;
      if (i < size && (text[i] == '+' || text[i] == '-')) {
        exponent_negative = text[i] == '-';
        ++i;
      }
      while (i < size && IsDigit(text[i]) && written_exponent < 500) {
        written_exponent = written_exponent * 10 + (text[i++] - '0');
      }
      if (exponent_negative) written_exponent = -written_exponent;
    }
    while (i < size && text[i] == ' ') ++i;
    if (i != size) throw EConvertError::ForText(text);

    const Extended mantissa = is_large ? large : Extended(small);
    const Extended value = ScaleByPowerOfTen(mantissa, written_exponent - fraction_digits);
    return negative ? -value : value;
  } catch (const EMathError&) {
    throw EConvertError::ForText(text);
  }
}

Extended ReadNumber(std::string_view text) { return ReadNumber(text, DecimalSeparator()); }

double StoreDouble(Extended value) { return value.StoreDouble(); }

double ReadDouble(std::string_view text) { return StoreDouble(ReadNumber(text)); }

std::size_t ShowNumber(Extended x, char separator, char* out) {
  char* const start = out;
  if (x.IsZero()) {
    *out++ = '0';
    return 1;
  }
  const Extended magnitude = x.Abs();

  // The decimal exponent E, with 10^(E-1) <= |x| < 10^E: start from an upper
  // bound that is at most one too large, and step down when the digits show it.
  int exponent = FloorLog10OfPowerOfTwo(BinaryExponent(magnitude) + 1) + 1;
  std::uint64_t digits18 = ScaledWhole(magnitude, 18 - exponent);
  for (int tries = 0; digits18 < kTen17 && tries < 3; ++tries) {
    --exponent;
    digits18 = ScaledWhole(magnitude, 18 - exponent);
  }
  if (digits18 >= kTen18) {
    digits18 = WholeToUnsigned((Extended(digits18) / Extended(std::int64_t{10})).RoundedToWhole());
    ++exponent;
  }

  // Fifteen digits, rounded by the sixteenth alone.
  const std::uint64_t digits16 = digits18 / 100;
  std::uint64_t digits = digits16 / 10;
  if (digits16 % 10 >= 5) {
    ++digits;
    if (digits == kTen15) {
      digits = kTen14;
      ++exponent;
    }
  }
  int count = 15;
  while (digits % 10 == 0) {
    digits /= 10;
    --count;
  }

  std::array<char, 16> figures{};
  WriteDigits(digits, count, figures.data());

  if (x.IsNegative()) *out++ = '-';
  if (exponent >= 1 && exponent <= 15) {
    for (int i = 0; i < exponent; ++i) {
      *out++ = i < count ? figures[static_cast<std::size_t>(i)] : '0';
    }
    if (count > exponent) {
      *out++ = separator;
      for (int i = exponent; i < count; ++i) *out++ = figures[static_cast<std::size_t>(i)];
    }
  } else if (exponent >= -3 && exponent <= 0) {
    *out++ = '0';
    *out++ = separator;
    for (int i = 0; i < -exponent; ++i) *out++ = '0';
    for (int i = 0; i < count; ++i) *out++ = figures[static_cast<std::size_t>(i)];
  } else {
    *out++ = figures[0];
    if (count > 1) {
      *out++ = separator;
      for (int i = 1; i < count; ++i) *out++ = figures[static_cast<std::size_t>(i)];
    }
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
