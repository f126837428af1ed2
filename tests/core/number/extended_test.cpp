// SPDX-License-Identifier: GPL-3.0-or-later
// The extended type keeps a 64-bit significand, rounds ties to even and turns
// each floating-point fault into its error at the operation that causes it.
#include "core/number/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/number/extended_soft.h"
#include "core/number/power_of_ten.h"

namespace speise {
namespace {

// 2^exponent over the whole extended range, built from exact double factors.
Extended Pow2(int exponent) {
  Extended value(1.0);
  while (exponent > 1000) {
    value = value * Extended(std::ldexp(1.0, 1000));
    exponent -= 1000;
  }
  while (exponent < -1000) {
    value = value * Extended(std::ldexp(1.0, -1000));
    exponent += 1000;
  }
  return value * Extended(std::ldexp(1.0, exponent));
}
Extended Whole(std::int64_t value) { return Extended(value); }

TEST(ExtendedPrecision, KeepsSixtyFourBitsAndNoMore) {
  const Extended one = Whole(1);
  // 2^-63 is the last bit of a 64-bit significand at 1: kept, unlike in a double.
  EXPECT_NE(one + Pow2(-63), one);
  EXPECT_EQ((one + Pow2(-63)).Bits().significand, 0x8000000000000001ULL);
  // Half of it is a tie and goes to the even neighbour 1; a wider type would keep it.
  EXPECT_EQ(one + Pow2(-64), one);
  // Just over the tie rounds up.
  EXPECT_EQ(one + (Pow2(-64) + Pow2(-70)), one + Pow2(-63));
  // Ties to even from an odd last bit go up.
  const Extended odd = one + Pow2(-63);
  EXPECT_EQ((odd + Pow2(-64)).Bits().significand, 0x8000000000000002ULL);
}

TEST(ExtendedPrecision, StartUpSettingsUndoA53BitUnit) {
#if defined(SPEISE_SOFT_EXTENDED)
  GTEST_SKIP() << "the software type has no precision control to undo";
#else
  volatile double tiny = std::ldexp(1.0, -63);  // kept from constant folding
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  const auto at53 = static_cast<std::uint16_t>((control & ~0x0300U) | 0x0200U);
  asm volatile("fldcw %0" : : "m"(at53));
  const bool lost_at_53 = Whole(1) + Extended(tiny) == Whole(1);
  Extended::SetPrecisionAndRounding();
  EXPECT_TRUE(lost_at_53);  // the fault that the settings guard against
  EXPECT_NE(Whole(1) + Extended(tiny), Whole(1));
  asm volatile("fldcw %0" : : "m"(control));
#endif
}

TEST(ExtendedPrecision, DivisionAndMultiplicationRoundOnce) {
  // 1/3 to 64 bits: 0xAAAA...AAAB (rounded up, since the rest is 2/3 of a unit).
  const Extended third = Whole(1) / Whole(3);
  EXPECT_EQ(third.Bits().significand, 0xAAAAAAAAAAAAAAABULL);
  EXPECT_EQ(third.Bits().sign_exponent, 0x3FFD);
  // (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits: the 1 is dropped (below half a unit).
  const Extended big = Extended(std::uint64_t{0x100000001ULL});
  EXPECT_EQ((big * big).Bits().significand, 0x8000000100000000ULL);
}

// The software type's product where the machine has no 64x64->128 multiply
// (WebAssembly), against the compiler's own 128-bit product: every carry
// between the 32-bit columns must arrive.
TEST(ExtendedPrecision, ProductFromHalvesIsTheFullProduct) {
  __extension__ using U128 = unsigned __int128;
  const auto check = [](std::uint64_t a, std::uint64_t b) {
    const detail::WideProduct product = detail::MultiplyByHalves(a, b);
    const U128 full = U128{a} * b;
    ASSERT_EQ(product.high, static_cast<std::uint64_t>(full >> 64)) << std::hex << a << " * " << b;
    ASSERT_EQ(product.low, static_cast<std::uint64_t>(full)) << std::hex << a << " * " << b;
  };
  // Column edges: all ones, single top bits, halves that carry into each other.
  const std::uint64_t edges[] = {0,
                                 1,
                                 0xFFFFFFFFULL,
                                 0x100000000ULL,
                                 0x1FFFFFFFFULL,
                                 0x80000000ULL,
                                 0xFFFFFFFF00000000ULL,
                                 0x8000000000000000ULL,
                                 0x8000000000000001ULL,
                                 0xFFFFFFFF80000000ULL,
                                 0x7FFFFFFFFFFFFFFFULL,
                                 0xFFFFFFFFFFFFFFFEULL,
                                 0xFFFFFFFFFFFFFFFFULL};
  for (const std::uint64_t a : edges) {
    for (const std::uint64_t b : edges) check(a, b);
  }
  // And a million pairs from a xorshift generator, some with a half forced to all ones.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 1'000'000; ++i) {
    std::uint64_t a = next();
    std::uint64_t b = next();
    if (i % 4 == 1) a |= 0xFFFFFFFFULL;
    if (i % 4 == 2) b |= 0xFFFFFFFF00000000ULL;
    check(a, b);
  }
}

TEST(ExtendedPrecision, ComparisonsAreExact) {
  const Extended tenth = DecimalConstant(1, 1);
  // The double 0.1 lies above the extended 0.1; neither equals the other.
  EXPECT_GT(Extended(0.1), tenth);
  EXPECT_NE(Extended(0.1), tenth);
  const Extended four_seven = DecimalConstant(47, 1);
  // The double nearest to 4.7 lies above the extended 4.7, the one below it under.
  EXPECT_GT(Extended(4.7), four_seven);
  EXPECT_LT(Extended(std::nextafter(4.7, 0.0)), four_seven);
}

TEST(ExtendedTraps, EachFaultRaisesItsError) {
  const Extended huge = Pow2(16383);  // the top binade
  EXPECT_THROW((void)(huge * Whole(2)), EOverflow);
  EXPECT_THROW((void)(huge + huge), EOverflow);
  EXPECT_THROW((void)(-huge - huge), EOverflow);
  EXPECT_THROW((void)(huge / Pow2(-2)), EOverflow);
  EXPECT_THROW((void)(Whole(1) / Whole(0)), EZeroDivide);
  EXPECT_THROW((void)(Whole(0) / Whole(0)), EInvalidOp);
  EXPECT_NO_THROW((void)(huge * Extended(0.5) + huge * Extended(0.25)));
}

TEST(ExtendedTraps, UnderflowIsQuietAndGradual) {
  EXPECT_TRUE(Pow2(-19000).IsZero());
  // 2^-16445 is the smallest subnormal extended value: representable, not zero.
  const Extended smallest = Pow2(-16445);
  EXPECT_FALSE(smallest.IsZero());
  EXPECT_EQ(smallest.Bits(), (ExtendedBits{0, 1}));
  EXPECT_TRUE((smallest * Extended(0.5)).IsZero());  // the tie goes to even zero
}

TEST(ExtendedStore, RoundsToDoubleTiesToEvenAndTrapsOverflow) {
  const Extended one = Whole(1);
  EXPECT_EQ((one + Pow2(-53)).StoreDouble(), 1.0);  // tie: to even
  EXPECT_EQ((one + Pow2(-53) + Pow2(-63)).StoreDouble(), 1.0 + std::ldexp(1.0, -52));
  EXPECT_EQ((one + Pow2(-52) + Pow2(-53)).StoreDouble(), 1.0 + std::ldexp(1.0, -51));
  const double max = std::numeric_limits<double>::max();
  // Just below half a unit beyond the largest double still rounds down to it.
  EXPECT_EQ((Extended(max) + Pow2(1023 - 54)).StoreDouble(), max);
  EXPECT_THROW((void)(Extended(max) + Pow2(1023 - 53)).StoreDouble(), EOverflow);
  EXPECT_THROW((void)(Extended(max) * Whole(2)).StoreDouble(), EOverflow);
  // Below the double range: subnormal, then zero, never an error.
  EXPECT_EQ((Pow2(-1000) * Pow2(-74)).StoreDouble(), std::ldexp(1.0, -1074));
  EXPECT_EQ((Pow2(-1000) * Pow2(-76)).StoreDouble(), 0.0);
}

TEST(ExtendedWhole, RoundsToNearestWholeTiesToEven) {
  struct Row {
    double value;
    double whole;
  };
  const Row rows[] = {
      {0.5, 0.0},    {1.5, 2.0},    {2.5, 2.0},     {-2.5, -2.0},
      {2.4999, 2.0}, {-0.75, -1.0}, {1e300, 1e300}, {4503599627370497.5, 4503599627370498.0}};
  for (const Row& row : rows) {
    EXPECT_EQ(Extended(row.value).RoundedToWhole(), Extended(row.whole)) << row.value;
  }
  // At 2^63 - 1/2 the tie goes to the even 2^63.
  const Extended below = Extended(std::uint64_t{1} << 63) - Extended(0.5);
  EXPECT_EQ(below.RoundedToWhole(), Extended(std::uint64_t{1} << 63));
}

// Bits worked out with exact rational arithmetic, rounded to 64 bits with
// ties to even: the nearest extended value, or for a scaling the value of
// its rounded factors applied in turn.
struct PinnedRow {
  const char* what = nullptr;
  Extended (*value)() = nullptr;
  ExtendedBits bits;
};
const PinnedRow kPinned[] = {
    {"10^27", [] { return PowerOfTen(27); }, {0x4058, 0xCECB8F27F4200F3AULL}},
    {"10^31", [] { return PowerOfTen(31); }, {0x4065, 0xFC6F7C4045812296ULL}},
    {"0.1", [] { return DecimalConstant(1, 1); }, {0x3FFB, 0xCCCCCCCCCCCCCCCDULL}},
    {"4.7", [] { return DecimalConstant(47, 1); }, {0x4001, 0x9666666666666666ULL}},
    {"0.00001695", [] { return DecimalConstant(1695, 8); }, {0x3FEF, 0x8E2FD90B9F707330ULL}},
    {"-0.10054", [] { return DecimalConstant(-10054, 5); }, {0xBFFB, 0xCDE7EA5F84CAD57CULL}},
    {"1 * 10^40", [] { return ScaleByPowerOfTen(Whole(1), 40); }, {0x4083, 0xEB194F8E1AE525FDULL}},
    {"1 * 10^480",
     [] { return ScaleByPowerOfTen(Whole(1), 480); },
     {0x4639, 0xB83ED8DC0795A262ULL}},
    {"1 * 10^4608",
     [] { return ScaleByPowerOfTen(Whole(1), 4608); },
     {0x7BCA, 0xAE3511626ED559F0ULL}},
};

TEST(PowerOfTen, ConstantsAreTheNearestExtendedValues) {
  for (const PinnedRow& row : kPinned) EXPECT_EQ(row.value().Bits(), row.bits) << row.what;
  // 10^27 = 5^27 * 2^27 with 5^27 < 2^64: exact; 10^28 is not.
  EXPECT_EQ(PowerOfTen(27) / PowerOfTen(26), Whole(10));
  EXPECT_EQ(PowerOfTen(1).Bits(), (ExtendedBits{0x4002, 0xA000000000000000ULL}));
}

// A second, independent source for the same bits: the compiler rounds long
// double literals correctly where long double is the x87 format.
TEST(PowerOfTen, PinnedBitsAgreeWithTheCompilersLiterals) {
  if constexpr (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
  } else {
    const auto bits_of = [](long double value) {
      unsigned char raw[sizeof(long double)];
      std::memcpy(raw, &value, sizeof value);
      ExtendedBits bits;
      std::memcpy(&bits.significand, raw, 8);
      std::memcpy(&bits.sign_exponent, raw + 8, 2);
      return bits;
    };
    const long double literals[] = {1e27L,     1e31L, 0.1L,   4.7L,   0.00001695L,
                                    -0.10054L, 1e40L, 1e480L, 1e4608L};
    static_assert(std::size(literals) == std::size(kPinned));
    for (std::size_t i = 0; i < std::size(kPinned); ++i) {
      EXPECT_EQ(bits_of(literals[i]), kPinned[i].bits) << kPinned[i].what;
    }
  }
}

TEST(PowerOfTen, AppliesThreeRoundedFactorsAndOverflowsBeyondRange) {
  // 10^4999 overflows the extended range; 10^-4999 underflows quietly to zero.
  EXPECT_THROW((void)ScaleByPowerOfTen(Whole(1), 4999), EOverflow);
  EXPECT_TRUE(ScaleByPowerOfTen(Whole(1), -4999).IsZero());
  // a div 512 of 10 or more: the factor itself lies beyond range, either way.
  EXPECT_THROW((void)ScaleByPowerOfTen(Whole(0), 5120), EOverflow);
  EXPECT_THROW((void)ScaleByPowerOfTen(Whole(0), -5120), EOverflow);
  EXPECT_NO_THROW((void)ScaleByPowerOfTen(Whole(0), -5119));
}

}  // namespace
}  // namespace speise
