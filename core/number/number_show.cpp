// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a number: fifteen digits in one of three layouts.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/number/extended_soft.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

namespace speise {
namespace {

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

// 10^0 to 10^22 in the integer form of the extended type.
constexpr const auto& kSoftPowersOfTen = detail::kExactPowersOfTenIn<SoftExtended>;

// |x| * 10^scale, rounded to a whole number with ties to even. The scale
// keeps it below about 10^18, well inside 64 bits. For the common scales,
// one exact power, the product is rounded in integer arithmetic, bit for bit
// as the x87 unit rounds it: no 80-bit value goes through memory.
std::uint64_t ScaledWhole(SoftExtended magnitude, int scale) {
  if (scale >= 0 && scale < 23) {
    const SoftExtended product = magnitude * kSoftPowersOfTen[static_cast<std::size_t>(scale)];
    return static_cast<std::uint64_t>(product.NearestInt64());
  }
  const Extended scaled = ScaleByPowerOfTen(Extended::FromBits(magnitude.Bits()), scale);
  return static_cast<std::uint64_t>(scaled.NearestInt64());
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

// The zero digits at the end of a number from 1 to below 10^8, found by
// halving: four, two, one. Reading them back from the text just written two
// bytes at a time would stall the processor's store forwarding.
int TrailingZeroDigits(std::uint32_t value) {
  int zeros = 0;
  if (value % 10000 == 0) {
    value /= 10000;
    zeros += 4;
  }
  if (value % 100 == 0) {
    value /= 100;
    zeros += 2;
  }
  if (value % 10 == 0) ++zeros;
  return zeros;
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

std::size_t ShowNumber(Extended x, char separator, char* out) {
  // A finite zero, of either sign, is the one value without significand bits.
  const ExtendedBits bits = x.Bits();
  if (bits.significand == 0) {
    *out = '0';
    return 1;
  }
  const SoftExtended magnitude = SoftExtended::FromBits(
      {static_cast<std::uint16_t>(bits.sign_exponent & 0x7FFF), bits.significand});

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

  // The fifteen digits after a leading zero; then their count without
  // trailing zeros (the first eight are not all zero: 10^14 <= digits).
  const auto first = static_cast<std::uint32_t>(digits / 100'000'000);
  const auto last = static_cast<std::uint32_t>(digits % 100'000'000);
  std::array<char, 32> text{};
  WriteEight(first, text.data());
  WriteEight(last, text.data() + 8);
  const char* const figures = text.data() + 1;
  const int zeros = last != 0 ? TrailingZeroDigits(last) : 8 + TrailingZeroDigits(first);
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

}  // namespace speise
