// The extended type keeps a 64-bit significand, rounds ties to even and turns
// each floating-point fault into its error at the operation that causes it.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/power_of_ten.h"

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

#if !defined(SPEISE_SOFT_EXTENDED)
TEST(ExtendedPrecision, StartUpSettingsUndoA53BitUnit) {
  volatile double tiny = std::ldexp(1.0, -63);  // kept from constant folding
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  const std::uint16_t at53 = static_cast<std::uint16_t>((control & ~0x0300U) | 0x0200U);
  asm volatile("fldcw %0" : : "m"(at53));
  const bool lost_at_53 = Whole(1) + Extended(tiny) == Whole(1);
  Extended::SetPrecisionAndRounding();
  EXPECT_TRUE(lost_at_53);  // the fault that the settings guard against
  EXPECT_NE(Whole(1) + Extended(tiny), Whole(1));
  asm volatile("fldcw %0" : : "m"(control));
}
#endif

TEST(ExtendedPrecision, DivisionAndMultiplicationRoundOnce) {
  // 1/3 to 64 bits: 0xAAAA...AAAB (rounded up, since the rest is 2/3 of a unit).
  const Extended third = Whole(1) / Whole(3);
  EXPECT_EQ(third.Bits().significand, 0xAAAAAAAAAAAAAAABULL);
  EXPECT_EQ(third.Bits().sign_exponent, 0x3FFD);
  // (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits: the 1 is dropped (below half a unit).
  const Extended big = Extended(std::uint64_t{0x100000001ULL});
  EXPECT_EQ((big * big).Bits().significand, 0x8000000100000000ULL);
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

TEST(PowerOfTen, ConstantsAreTheNearestExtendedValues) {
#if !defined(SPEISE_SOFT_EXTENDED)
  // The compiler rounds long double literals correctly: an independent check.
  const auto bits_of = [](long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof value);
    ExtendedBits bits;
    std::memcpy(&bits.significand, raw, 8);
    std::memcpy(&bits.sign_exponent, raw + 8, 2);
    return bits;
  };
  EXPECT_EQ(PowerOfTen(27).Bits(), bits_of(1e27L));
  EXPECT_EQ(PowerOfTen(31).Bits(), bits_of(1e31L));
  EXPECT_EQ(ScaleByPowerOfTen(Whole(1), 4608).Bits(), bits_of(1e4608L));
  EXPECT_EQ(ScaleByPowerOfTen(Whole(1), 480).Bits(), bits_of(1e480L));
  EXPECT_EQ(DecimalConstant(1695, 8).Bits(), bits_of(0.00001695L));
  EXPECT_EQ(DecimalConstant(-10054, 5).Bits(), bits_of(-0.10054L));
  EXPECT_EQ(DecimalConstant(1, 1).Bits(), bits_of(0.1L));
  EXPECT_EQ(DecimalConstant(47, 1).Bits(), bits_of(4.7L));
#endif
  // 10^27 = 5^27 * 2^27 with 5^27 < 2^64: exact; 10^28 is not.
  EXPECT_EQ(PowerOfTen(27) / PowerOfTen(26), Whole(10));
  EXPECT_EQ(PowerOfTen(1).Bits(), (ExtendedBits{0x4002, 0xA000000000000000ULL}));
}

TEST(PowerOfTen, AppliesThreeRoundedFactorsAndOverflowsBeyondRange) {
  // 10^4999 overflows the extended range; 10^-4999 underflows quietly to zero.
  EXPECT_THROW((void)ScaleByPowerOfTen(Whole(1), 4999), EOverflow);
  EXPECT_TRUE(ScaleByPowerOfTen(Whole(1), -4999).IsZero());
  // a div 512 of 10 or more: the factor itself lies beyond range, either way.
  EXPECT_THROW((void)ScaleByPowerOfTen(Whole(0), 5120), EOverflow);
  EXPECT_THROW((void)ScaleByPowerOfTen(Whole(0), -5120), EOverflow);
  EXPECT_NO_THROW((void)ScaleByPowerOfTen(Whole(0), -5119));
  // 10^40 as 10^8 * 10^32, each rounded.
  EXPECT_EQ(ScaleByPowerOfTen(Whole(1), 40), PowerOfTen(8) * ScaleByPowerOfTen(Whole(1), 32));
}

}  // namespace
}  // namespace speise
