// SPDX-License-Identifier: GPL-3.0-or-later
// ReadNumber and ShowNumber against slow models of the same rules, on random
// texts and values: the models take the steps one by one on the x87 unit's
// long double, with powers of ten and decimal exponents from the C library's
// correctly rounded conversions, and build texts digit by digit as strings.
// Only where long double is the 80-bit format; either extended type is tested.
// SPEISE_MODEL_SCALE multiplies the number of draws.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/number/errors.h"
#include "core/number/extended_bits.h"
#include "core/number/number_text.h"

namespace speise {
namespace {

static_assert(LDBL_MANT_DIG == 64, "the models need the 80-bit long double");

std::uint64_t Scale() {
  const char* text = std::getenv("SPEISE_MODEL_SCALE");
  return text == nullptr || *text == '\0' ? 1 : std::strtoull(text, nullptr, 0);
}

ExtendedBits BitsOf(long double value) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return bits;
}

long double FromBits(ExtendedBits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.sign_exponent, 2);
  return value;
}

std::string Hex(ExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, bits.sign_exponent, bits.significand);
  return text;
}

// The long double nearest to 10^k, or nothing beyond the range.
std::optional<long double> Power(unsigned k) {
  const long double power = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
  if (std::isinf(power)) return std::nullopt;
  return power;
}

// value * 10^n or value / 10^-n, as three rounded factors; nothing on overflow.
std::optional<long double> ModelScale(long double value, std::int64_t n) {
  const auto a = static_cast<unsigned>(n < 0 ? -n : n);
  const unsigned factors[] = {a % 32, 32 * ((a / 32) % 16), 512 * (a / 512)};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && factors[i] == 0) continue;
    const std::optional<long double> power = Power(factors[i]);
    if (!power) return std::nullopt;
    value = n < 0 ? value / *power : value * *power;
    if (std::isinf(value)) return std::nullopt;
  }
  return value;
}

// The reading rules step by step; nothing for an unreadable text.
std::optional<long double> ModelRead(std::string_view text, char separator) {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  const auto digit = [&](std::size_t k) { return at(k) >= '0' && at(k) <= '9'; };
  while (at(i) == ' ' && i < text.size()) ++i;
  bool negative = false;
  if (at(i) == '+' || at(i) == '-') negative = text[i++] == '-';
  long double mantissa = 0;
  bool any = false;
  std::int64_t fraction_digits = 0;
  for (; digit(i); ++i, any = true) mantissa = mantissa * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == separator) {
    ++i;
    any = true;
    for (; digit(i); ++i, ++fraction_digits) mantissa = mantissa * 10 + (text[i] - '0');
  }
  if (!any) return std::nullopt;
  std::int64_t exponent = 0;
  if (at(i) == 'e' || at(i) == 'E') {
    ++i;
    bool exponent_negative = false;
    if (at(i) == '+' || at(i) == '-') exponent_negative = text[i++] == '-';
    for (; digit(i) && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
    if (exponent_negative) exponent = -exponent;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size() || std::isinf(mantissa)) return std::nullopt;
  std::optional<long double> value = ModelScale(mantissa, exponent - fraction_digits);
  if (value && negative) *value = -*value;
  return value;
}

// The showing rules step by step, with decimal strings for the digits.
std::string ModelShow(long double x, char separator) {
  if (x == 0) return "0";
  const long double magnitude = std::fabs(x);
  // E from the exact decimal expansion: 41 digits are far more than any
  // 64-bit value needs to tell it from a power of ten.
  char expansion[96];
  std::snprintf(expansion, sizeof expansion, "%.40Le", magnitude);
  int exponent = std::atoi(std::strchr(expansion, 'e') + 1) + 1;
  long double scaled = *ModelScale(magnitude, 18 - exponent);
  scaled = std::rint(scaled);
  if (scaled >= 1e18L) {
    scaled = std::rint(scaled / 10);
    ++exponent;
  }
  std::string digits = std::to_string(static_cast<std::uint64_t>(scaled));
  EXPECT_EQ(digits.size(), 18U) << expansion;
  const bool round_up = digits[15] >= '5';
  digits.resize(15);
  if (round_up) {
    int k = 14;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') {
      digits[static_cast<std::size_t>(k--)] = '0';
    }
    if (k < 0) {
      digits.assign(1, '1').append(14, '0');
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(k)];
    }
  }
  while (digits.back() == '0') digits.pop_back();
  const auto count = static_cast<int>(digits.size());

  std::string text = std::signbit(x) ? "-" : "";
  if (exponent >= 1 && exponent <= 15) {
    for (int k = 0; k < exponent; ++k) {
      text += k < count ? digits[static_cast<std::size_t>(k)] : '0';
    }
    if (count > exponent) {
      text.append(1, separator).append(digits, static_cast<std::size_t>(exponent));
    }
  } else if (exponent >= -3 && exponent <= 0) {
    text.append(1, '0').append(1, separator).append(static_cast<std::size_t>(-exponent), '0');
    text.append(digits);
  } else {
    text += digits[0];
    if (count > 1) text.append(1, separator).append(digits, 1);
    text.append(1, 'E').append(std::to_string(exponent - 1));
  }
  return text;
}

// Texts near the syntax: most readable, many one character away from it.
class TextDrawer {
 public:
  explicit TextDrawer(std::uint64_t seed) : random_(seed) {}

  std::string Next(char separator) {
    std::string text;
    text += Blanks();
    if (OneIn(3)) text += OneIn(2) ? '-' : '+';
    text += Digits();
    if (!OneIn(4)) text += OneIn(30) ? Other(separator) : separator;
    text += Digits();
    if (OneIn(3)) {
      text += OneIn(2) ? 'e' : 'E';
      if (OneIn(2)) text += OneIn(2) ? '-' : '+';
      // Leading zeros are free; digits past an exponent of 500 are left over.
      text += (OneIn(20) ? "00" : "") + std::to_string(Between(0, OneIn(4) ? 5500 : 400));
    }
    text += Blanks();
    if (OneIn(6)) {
      // One stray character anywhere, the digits' neighbours included.
      const char stray[] = {'/', ':', 'x', ' ', '\t', '+', '.', ',', '\x80', '\xff', '0', 'e'};
      text.insert(text.begin() + Between(0, static_cast<int>(text.size())),
                  stray[Between(0, static_cast<int>(sizeof stray) - 1)]);
    }
    return text;
  }

 private:
  bool OneIn(int n) { return Between(1, n) == 1; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  static char Other(char separator) { return separator == '.' ? ',' : '.'; }
  std::string Blanks() {
    return OneIn(4) ? std::string(static_cast<std::size_t>(Between(1, 3)), ' ') : "";
  }
  std::string Digits() {
    // Mostly short runs; sometimes runs of nines or zeros; sometimes beyond 19 digits.
    const int length = OneIn(6) ? Between(15, 40) : Between(0, 9);
    std::string digits;
    const int kind = Between(0, 5);
    for (int k = 0; k < length; ++k) {
      digits += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + Between(0, 9));
    }
    return digits;
  }

  std::mt19937_64 random_;
};

TEST(NumberTextModel, ReadNumberAgreesWithTheStepByStepModel) {
  TextDrawer drawer(20261215);
  int readable = 0;
  int failures = 0;
  const std::uint64_t draws = 400'000 * Scale();
  for (std::uint64_t k = 0; k < draws && failures < 10; ++k) {
    const char separator = k % 2 == 0 ? '.' : ',';
    const std::string text = drawer.Next(separator);
    const std::optional<long double> expected = ModelRead(text, separator);
    std::optional<ExtendedBits> read;
    std::optional<double> stored;
    bool overflow_at_store = false;
    try {
      read = ReadNumber(text, separator).Bits();
      stored = ReadDouble(text, separator);
    } catch (const EConvertError&) {
    } catch (const EOverflow&) {
      overflow_at_store = true;
    }
    bool agree = expected.has_value() == read.has_value();
    if (agree && expected) {
      const auto model_stored = static_cast<double>(*expected);
      const bool model_overflows_at_store = std::fabs(model_stored) > DBL_MAX;
      agree = BitsOf(*expected) == *read && overflow_at_store == model_overflows_at_store &&
              (overflow_at_store ||
               std::bit_cast<std::uint64_t>(*stored) == std::bit_cast<std::uint64_t>(model_stored));
    }
    if (expected) ++readable;
    if (!agree) {
      ++failures;
      ADD_FAILURE() << "'" << text << "' separator " << separator << ": model "
                    << (expected ? Hex(BitsOf(*expected)) : "unreadable") << ", ReadNumber "
                    << (read ? Hex(*read) : "unreadable")
                    << (overflow_at_store ? ", overflow at the store" : "");
    }
  }
  // The drawer must reach both sides of the syntax in earnest.
  EXPECT_GT(readable, static_cast<int>(draws / 4));
  EXPECT_LT(readable, static_cast<int>(draws * 95 / 100));
}

// Values in shapes that reach the hard cases of showing.
class ValueDrawer {
 public:
  explicit ValueDrawer(std::uint64_t seed) : random_(seed) {}

  long double Next() {
    switch (Between(0, 5)) {
      case 0: {  // Any double.
        const std::uint64_t raw = random_();
        double value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? value : 1.5;
      }
      case 1: {  // Any extended value, subnormals included.
        const auto sign = static_cast<std::uint16_t>(OneIn(2) ? 0x8000 : 0);
        if (OneIn(50)) return FromBits({sign, random_() >> Between(1, 63)});
        return FromBits({static_cast<std::uint16_t>(sign | Between(1, 0x7FFE)),
                         random_() | (std::uint64_t{1} << 63)});
      }
      case 2: {  // A power of ten and its neighbours a few units away.
        long double value = *ModelScale(1, Between(-4950, 4931));
        for (int steps = Between(-3, 3); steps != 0; steps += steps < 0 ? 1 : -1) {
          value = std::nextafter(value, steps < 0 ? 0.0L : LDBL_MAX);
        }
        return value;
      }
      case 3: {  // Near a tie of the sixteenth digit: d.ddddddddddddddd5 * 10^k.
        const auto digits =
            static_cast<long double>(random_() % 10'000'000'000'000'000ULL * 10 + 5);
        long double value = *ModelScale(digits, Between(-40, 40));
        if (OneIn(2)) value = std::nextafter(value, OneIn(2) ? 0.0L : LDBL_MAX);
        return value;
      }
      case 4:  // What RoundTo gives: hundredths and the like.
        return static_cast<long double>(static_cast<std::int64_t>(random_() >> Between(1, 63)) *
                                        (OneIn(2) ? 1 : -1)) /
               (OneIn(2) ? 100 : 10);
      default:  // The range the window shows, typed with few digits.
        return static_cast<long double>(static_cast<double>(Between(0, 999'999)) /
                                        std::pow(10.0, Between(0, 8)));
    }
  }

 private:
  bool OneIn(int n) { return Between(1, n) == 1; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937_64 random_;
};

TEST(NumberTextModel, ShowNumberAgreesWithTheStepByStepModel) {
  ValueDrawer drawer(20261216);
  int failures = 0;
  const std::uint64_t draws = 400'000 * Scale();
  for (std::uint64_t k = 0; k < draws && failures < 10; ++k) {
    const char separator = k % 2 == 0 ? '.' : ',';
    const long double value = drawer.Next();
    const std::string expected = ModelShow(value, separator);
    const std::string shown = ShowNumber(Extended::FromBits(BitsOf(value)), separator);
    if (shown != expected) {
      ++failures;
      ADD_FAILURE() << Hex(BitsOf(value)) << ": model " << expected << ", ShowNumber " << shown;
    }
  }
}

}  // namespace
}  // namespace speise
