// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, storing, rounding and showing numbers, under both separators.
#include "core/number/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/number/decimal_separator.h"
#include "core/number/errors.h"

namespace speise {
namespace {

// Equal to 0.0 under ==, so only the std::signbit check tells a row expecting it from plain zero.
constexpr double kNegativeZero = -0.0;

// With kConvertError the read itself throws. With kOverflowAtStore the text still reads into an
// Extended, and EOverflow comes only when that value is narrowed to a double.
enum class Outcome { kValue, kConvertError, kOverflowAtStore };

struct ReadRow {
  const char* text;  // '#' stands for the separator in force
  const char* separators;
  Outcome outcome;
  double value;
};

// Works on its own copy, so the table row keeps its '#' for the next separator. Every '#' is
// replaced: "1#2#3" becomes "1,2,3", which must be refused.
std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '#') c = separator;
  }
  return text;
}

// Outer spaces are dropped but tabs are refused. A lone separator reads as zero and an exponent
// letter without digits as exponent 0, yet "e5" has no mantissa and fails. An extended reaches
// about 1.19e4932 and a double about 1.797e308, so 1#8e308 and 1e4932 read but cannot be stored,
// while 2e4932 cannot even be read. Too small is no error: 1e-400 is stored as 0.
const ReadRow kReadRows[] = {
    {"12.5", ".", Outcome::kValue, 12.5},
    {"12,5", ",", Outcome::kValue, 12.5},
    {"12,5", ".", Outcome::kConvertError, 0},
    {"1.5", ",", Outcome::kConvertError, 0},
    {"  12#5   ", ".,", Outcome::kValue, 12.5},
    {"\t12#5", ".,", Outcome::kConvertError, 0},
    {"12#5\t", ".,", Outcome::kConvertError, 0},
    {"5#", ".,", Outcome::kValue, 5},
    {"#5", ".,", Outcome::kValue, 0.5},
    {"#", ".,", Outcome::kValue, 0},
    {"-#", ".,", Outcome::kValue, kNegativeZero},
    {"-0", ".,", Outcome::kValue, kNegativeZero},
    {"#e5", ".,", Outcome::kValue, 0},
    {"+7", ".,", Outcome::kValue, 7},
    {"007", ".,", Outcome::kValue, 7},
    {"-5", ".,", Outcome::kValue, -5},
    {"1e", ".,", Outcome::kValue, 1},
    {"1E+", ".,", Outcome::kValue, 1},
    {"1e-", ".,", Outcome::kValue, 1},
    {"1#5e3", ".,", Outcome::kValue, 1500},
    {"123#456e-2", ".,", Outcome::kValue, 1.23456},
    {"1e0001", ".,", Outcome::kValue, 10},
    {"1e0000000000004", ".,", Outcome::kValue, 1e4},
    {"1e308", ".,", Outcome::kValue, 1e308},
    {"1#8e308", ".,", Outcome::kOverflowAtStore, 0},
    {"1e1000", ".,", Outcome::kOverflowAtStore, 0},
    {"1e4932", ".,", Outcome::kOverflowAtStore, 0},
    {"2e4932", ".,", Outcome::kConvertError, 0},
    {"1e4999", ".,", Outcome::kConvertError, 0},
    {"1e5000", ".,", Outcome::kConvertError, 0},
    {"1e10000", ".,", Outcome::kConvertError, 0},
    {"1e-400", ".,", Outcome::kValue, 0},
    {"1e-4999", ".,", Outcome::kValue, 0},
    {"", ".,", Outcome::kConvertError, 0},
    {"   ", ".,", Outcome::kConvertError, 0},
    {"+", ".,", Outcome::kConvertError, 0},
    {"-", ".,", Outcome::kConvertError, 0},
    {"e5", ".,", Outcome::kConvertError, 0},
    {"1e 5", ".,", Outcome::kConvertError, 0},
    {"- 5", ".,", Outcome::kConvertError, 0},
    {"1 000", ".,", Outcome::kConvertError, 0},
    {"1e5x", ".,", Outcome::kConvertError, 0},
    {"1#2#3", ".,", Outcome::kConvertError, 0},
    {"INF", ".,", Outcome::kConvertError, 0},
    {"NAN", ".,", Outcome::kConvertError, 0},
    {"0x10", ".,", Outcome::kConvertError, 0},
    {"++1", ".,", Outcome::kConvertError, 0},
    {"1e+-1", ".,", Outcome::kConvertError, 0},
    {"ą", ".,", Outcome::kConvertError, 0},
};

TEST(ReadNumber, ReadsTheTableUnderEachSeparator) {
  for (const ReadRow& row : kReadRows) {
    for (const char* s = row.separators; *s != '\0'; ++s) {
      const char separator = *s;
      const std::string text = WithSeparator(row.text, *s);
      SCOPED_TRACE("text '" + text + "' with separator '" + *s + "'");
      switch (row.outcome) {
        case Outcome::kValue: {
          const double value = ReadDouble(text, separator);
          EXPECT_EQ(value, row.value);
          // EXPECT_EQ lets -0.0 pass for 0.0; comparing the sign bits is what holds "-0" and "-#"
          // to a negative zero.
          EXPECT_EQ(std::signbit(value), std::signbit(row.value));
          break;
        }
        case Outcome::kConvertError:
          EXPECT_THROW((void)ReadNumber(text, separator), EConvertError);
          break;
        case Outcome::kOverflowAtStore: {
          // Stands outside EXPECT_THROW, so a throw here fails the test: the overflow has to come
          // from StoreDouble, not from the read.
          const Extended read = ReadNumber(text, separator);
          EXPECT_THROW((void)read.StoreDouble(), EOverflow);
          break;
        }
      }
    }
  }
}

TEST(ReadNumber, MessageRepeatsTheWholeTextUnchanged) {
  // The last row passes its lengths because a plain const char* would end at the zero byte. The
  // message has 41 bytes: 5 for the quoted text and 36 for the words after it. The literals are
  // split after \0 since "\02" would be a single octal escape.
  const std::pair<std::string, std::string> rows[] = {
      {"", "'' is not a valid floating point value"},
      {" 1 000 ", "' 1 000 ' is not a valid floating point value"},
      {"abc", "'abc' is not a valid floating point value"},
      {"2,5", "'2,5' is not a valid floating point value"},
      {"1e4999", "'1e4999' is not a valid floating point value"},
      {"gęstość", "'gęstość' is not a valid floating point value"},
      {std::string("1\0"
                   "2",
                   3),
       std::string("'1\0"
                   "2' is not a valid floating point value",
                   41)},
  };
  constexpr char separator = '.';
  for (const auto& [text, message] : rows) {
    try {
      (void)ReadNumber(text, separator);
      ADD_FAILURE() << "read '" << text << "'";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), message);
    }
  }
}

// In the 22-digit case the exponent 0x4047 less the bias 0x3FFF is 72, and with a 64-bit mantissa
// neighbouring values there lie 2^(72-63) = 512 apart. So 324 below the text and 188 above it are
// adjacent values, and the expected bits are the farther one.
TEST(ReadNumber, RoundsTwiceLikeEveryFieldRead) {
  constexpr char separator = '.';
  // 64 bits, then 53: one unit below the double nearest to the text.
  EXPECT_EQ(ReadDouble("614.530462", separator), std::nextafter(614.530462, 0.0));
  // The lost unit does not show: near 614 doubles lie about 1.1e-13 apart, while fifteen digits
  // stop at the twelfth decimal.
  EXPECT_EQ(ShowNumber(Extended(ReadDouble("614.530462", separator)), separator), "614.530462");
  // Up to 19 digits the mantissa is exact; from the 20th each step rounds.
  EXPECT_EQ(ReadNumber("18446744073709551615", separator),
            Extended(std::uint64_t{18446744073709551615ULL}));
  EXPECT_EQ(ReadNumber("9223372036854775807", separator),
            Extended(std::int64_t{9223372036854775807LL}));
  // 22 digits, rounded at each step: 324 below the text, where the value
  // nearest to it would lie 188 above (bits from an exact rational model).
  EXPECT_EQ(ReadNumber("5453956968350827310916", separator).Bits(),
            (ExtendedBits{0x4047, 0x93D46DC334D0B737ULL}));
}

TEST(ReadNumber, LongTextsAreReadOrRefusedNeverMisread) {
  constexpr char separator = ',';
  EXPECT_EQ(ReadDouble("1" + std::string(299, '0'), separator), 1e299);
  EXPECT_EQ(ReadDouble("0," + std::string(299, '0') + "1", separator), 1e-300);
  // Digits enough to overflow the mantissa itself.
  EXPECT_THROW((void)ReadNumber(std::string(10'000, '9'), separator), EConvertError);
  // A fraction so long that the power of ten lies beyond the extended range.
  EXPECT_THROW((void)ReadNumber("0," + std::string(6'000, '0') + "1", separator), EConvertError);
  // The value is plain zero and still refused: the number of digits after the separator sets the
  // power of ten, whatever those digits are.
  EXPECT_THROW((void)ReadNumber("0," + std::string(6'000, '0'), separator), EConvertError);
}

// The empty symbol and the two-byte one both give the full stop. Taking the first byte of a longer
// symbol would put a broken character into shown numbers.
TEST(DecimalSeparator, FollowsTheLocaleSymbolByItsOnlyByte) {
  EXPECT_EQ(SeparatorFromLocaleSymbol(","), ',');
  EXPECT_EQ(SeparatorFromLocaleSymbol("."), '.');
  EXPECT_EQ(SeparatorFromLocaleSymbol(""), '.');
  EXPECT_EQ(SeparatorFromLocaleSymbol("\xD9\xAB"), '.');  // Arabic decimal separator, two bytes
  EXPECT_EQ(ShowNumber(Extended(2.5), SeparatorFromLocaleSymbol(",")), "2,5");
  // A text shown under the old symbol cannot be read after the change.
  EXPECT_THROW((void)ReadNumber("2,5", SeparatorFromLocaleSymbol(".")), EConvertError);
  EXPECT_EQ(ReadDouble("2.5", SeparatorFromLocaleSymbol(".")), 2.5);
}

struct RoundRow {
  double x;
  int decimals;
  const char* shown;  // nullptr: invalid operation
};

// Ties go to even only where the double holds the tie exactly: 0.125 scales to 12.5 and gives
// 0.12. 2.675 is stored slightly low, so it scales to just under 267.5 and gives 2.67; 12.345 is
// stored slightly high and gives 12.35. The range applies after scaling, to a signed 64-bit whole
// number: 9e16 with two decimals becomes 9e18 and fits, 1e17 becomes 1e19 and does not.
TEST(RoundTo, RoundsTheStoredValueTiesToEven) {
  constexpr char separator = '.';
  const RoundRow rows[] = {
      {0.125, 2, "0.12"},      {0.375, 2, "0.38"},   {2.5, 0, "2"},         {3.5, 0, "4"},
      {-2.5, 0, "-2"},         {2.675, 2, "2.67"},   {12.345, 2, "12.35"},  {1.005, 2, "1"},
      {1.45, 1, "1.4"},        {7.296, 1, "7.3"},    {-0.004, 2, "0"},      {9e16, 2, "9E16"},
      {1e17, 2, nullptr},      {-0.4, 0, "0"},       {1.0005, 3, "1"},      {1.0479208, 3, "1.048"},
      {-9.2e18, 0, "-9.2E18"}, {9.3e18, 0, nullptr}, {-9.3e18, 0, nullptr},
  };
  for (const RoundRow& row : rows) {
    SCOPED_TRACE(row.x);
    const double x = ReadDouble(ShowNumber(Extended(row.x), separator),
                                separator);  // the double read from the text
    if (row.shown == nullptr) {
      EXPECT_THROW((void)RoundTo(Extended(x), row.decimals), EInvalidOp);
    } else {
      const Extended rounded = RoundTo(Extended(x), row.decimals);
      EXPECT_EQ(ShowNumber(rounded, separator), row.shown);
      // ShowNumber writes "0" for negative zero too, so the text cannot reveal a sign left over
      // from -0.004 or -0.4.
      EXPECT_FALSE(rounded.IsNegative() && rounded.IsZero());
    }
  }
}

TEST(RoundTo, RangeTestIsOnTheRoundedWholeNumber) {
  // Built from an unsigned value because std::int64_t ends at 2^63 - 1. The differences below are
  // exact: just under 2^63 an extended still has a step of 1/2, and from 2^63 up a step of 1.
  const Extended two63 = Extended(std::uint64_t{1} << 63);
  const Extended half = Extended(0.5);
  // 2^63 - 1/2 ties to the even 2^63, outside the range.
  EXPECT_THROW((void)RoundTo(two63 - half, 0), EInvalidOp);
  EXPECT_EQ(RoundTo(two63 - half - half, 0), two63 - Extended(std::int64_t{1}));
  EXPECT_EQ(RoundTo(-two63, 0), -two63);
  EXPECT_THROW((void)RoundTo(-two63 - Extended(std::int64_t{1}), 0), EInvalidOp);
}

struct ShowRow {
  double value;
  const char* text;  // with a full stop; a comma under the other separator
};

// The layout is chosen after rounding to fifteen significant digits: 999999999999999.5 rounds up
// and becomes 1E15, while 0.00009999999999999995 rounds to 0.0001 and stays plain. Leading zeros
// do not count, so -1/7000 still shows fifteen digits after "0.000".
TEST(ShowNumber, WritesFifteenDigitsInThreeLayouts) {
  const ShowRow rows[] = {
      {0.0, "0"},
      {kNegativeZero, "0"},
      {2.1, "2.1"},
      {-2.5, "-2.5"},
      {100, "100"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {0.00001, "1E-5"},
      {0.0000123, "1.23E-5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-1.0 / 7000, "-0.000142857142857143"},
      {123456789012345, "123456789012345"},
      {999999999999999.5, "1E15"},
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {9e16, "9E16"},
      {1e300, "1E300"},
      {1.5e-300, "1.5E-300"},
      {2.6, "2.6"},
      {0.1 + 0.2, "0.3"},
      {0.00009999999999999995, "0.0001"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {-1e-5, "-1E-5"},
      {12345.678, "12345.678"},
      {0.5, "0.5"},
      {4.699999999999999, "4.7"},
  };
  for (const char separator : {'.', ','}) {
    for (const ShowRow& row : rows) {
      std::string expected = row.text;
      for (char& c : expected) {
        if (c == '.') c = separator;
      }
      EXPECT_EQ(ShowNumber(Extended(row.value), separator), expected) << row.text;
    }
  }
}

TEST(ShowNumber, PowersOfTenAndTheirNeighboursShowAsThePower) {
  constexpr char separator = '.';
  for (int k = -307; k <= 308; ++k) {
    std::string expected;
    // From 1E-4 to 1E14 the power is written out: k = 3 gives a 1 and three zeros, k = -4 gives
    // "0.", three zeros and a 1.
    if (k >= 15 || k <= -5) {
      expected = "1E" + std::to_string(k);
    } else if (k >= 0) {
      expected.assign(1, '1').append(static_cast<std::size_t>(k), '0');
    } else {
      expected = "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + "1";
    }
    const double power = ReadDouble("1e" + std::to_string(k), separator);
    EXPECT_EQ(ShowNumber(Extended(power), separator), expected);
    // The neighbour below 1e15 is 999999999999999.875, which has to carry through all its nines to
    // show as 1E15.
    EXPECT_EQ(ShowNumber(Extended(std::nextafter(power, 0.0)), separator), expected);
    EXPECT_EQ(ShowNumber(Extended(std::nextafter(power, std::numeric_limits<double>::infinity())),
                         separator),
              expected);
  }
}

TEST(ShowNumber, ShownTextReadsBackToTheSameText) {
  // Seeded, so that a failure reproduces.
  std::mt19937_64 random(20261215);
  constexpr char separator = ',';
  // The greatest double shows as 1.79769313486232E308, rounded up past the double range, so its
  // own text would overflow on the way back. Values above this limit are skipped.
  const double largest_shown_readable = 1.79769313486231e308;
  for (int i = 0; i < 200'000; ++i) {
    // Raw bit patterns spread the values over the whole exponent range and both signs; a uniform
    // draw would hardly ever give a small one.
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || std::fabs(value) > largest_shown_readable) continue;
    const std::string text = ShowNumber(Extended(value), separator);
    const double back = ReadDouble(text, separator);
    ASSERT_EQ(ShowNumber(Extended(back), separator), text) << value;
    // Fifteen digits leave a relative error of at most 5e-15, half a unit in the last digit of
    // 1.00000000000000; the rest of the bound is room for the rounding on reading.
    ASSERT_LE(std::fabs(back - value), std::fabs(value) * 1e-14) << text;
  }
}

}  // namespace
}  // namespace speise
