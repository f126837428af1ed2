// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type against the x87 hardware, side by side: every
// operation must give the same 80 bits or the same error. Operands are drawn
// from a fixed seed (SPEISE_DIFFERENTIAL_SEED overrides it) in shapes that reach
// the hard cases; SPEISE_DIFFERENTIAL_SCALE multiplies the number of draws.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number/errors.h"
#include "core/number/extended_bits.h"
#include "core/number/extended_soft.h"
#include "core/number/extended_x87.h"

namespace speise {
namespace {

constexpr int kMaxExponent = kExtendedMaxBiasedExponent;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 0);
}

std::uint64_t Scale() { return EnvironmentNumber("SPEISE_DIFFERENTIAL_SCALE", 1); }

std::string Show(ExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, bits.sign_exponent, bits.significand);
  return text;
}

enum class Fault { kNone, kOverflow, kInvalidOp, kZeroDivide, kOther };

template <typename T>
struct Outcome {
  Fault fault = Fault::kNone;
  T value{};
};

// Runs one operation and records its result or the error it raised.
template <typename T, typename F>
Outcome<T> Observe(F&& operation) {
  Outcome<T> outcome;
  try {
    outcome.value = operation();
  } catch (const EOverflow&) {
    outcome.fault = Fault::kOverflow;
  } catch (const EInvalidOp&) {
    outcome.fault = Fault::kInvalidOp;
  } catch (const EZeroDivide&) {
    outcome.fault = Fault::kZeroDivide;
  } catch (...) {
    outcome.fault = Fault::kOther;
  }
  return outcome;
}

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      return "no error";
    case Fault::kOverflow:
      return "EOverflow";
    case Fault::kInvalidOp:
      return "EInvalidOp";
    case Fault::kZeroDivide:
      return "EZeroDivide";
    case Fault::kOther:
      return "another error";
  }
  return "?";
}

std::string Describe(const Outcome<ExtendedBits>& outcome) {
  return outcome.fault == Fault::kNone ? Show(outcome.value) : FaultName(outcome.fault);
}

// Counts the comparisons and reports the first few differences in full.
class Tally {
 public:
  explicit Tally(const char* what) : what_(what) {}
  ~Tally() {
    std::printf("[ compared ] %" PRIu64 " %s, %" PRIu64 " differences\n", compared_, what_,
                differences_);
  }
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;

  // `detail` describes the case; it is only built for a difference.
  template <typename Detail>
  void Check(bool same, Detail&& detail) {
    ++compared_;
    if (same) return;
    if (++differences_ <= 20) ADD_FAILURE() << what_ << ": " << detail();
  }

 private:
  const char* what_;
  std::uint64_t compared_ = 0;
  std::uint64_t differences_ = 0;
};

// Operand shapes that make rounding decisions hard: ties and near-ties show up
// when only a few significand bits are set, carries when nearly all are.
class Operands {
 public:
  explicit Operands(std::uint64_t salt)
      : engine_(EnvironmentNumber("SPEISE_DIFFERENTIAL_SEED", 20240611) ^ salt) {}

  std::uint64_t Bits64() { return engine_(); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // A significand with its top bit set.
  std::uint64_t Significand() {
    switch (Between(0, 5)) {
      case 0:  // Only the top bits: sums and products land on ties.
        return kTop | (Bits64() & ~(~std::uint64_t{0} >> Between(1, 12)));
      case 1:  // Trailing zeros of any length.
        return kTop | (Bits64() << Between(0, 63));
      case 2:  // All ones but a little: rounding carries into the next binade.
        return ~std::uint64_t{0} - (Bits64() >> Between(40, 63));
      case 3:  // Just above a power of two.
        return kTop | (Bits64() >> Between(40, 63));
      default:
        return kTop | Bits64();
    }
  }

  ExtendedBits Value(int biased_exponent) {
    const std::uint16_t sign = OneIn(2) ? 0x8000 : 0;
    if (biased_exponent <= 0) {
      // Subnormal: the significand shifted down, top bit clear.
      const int shift = std::min(64, 1 - biased_exponent);
      const std::uint64_t significand = shift >= 64 ? 0 : Significand() >> shift;
      return {sign, significand};
    }
    return {static_cast<std::uint16_t>(sign | std::min(biased_exponent, kMaxExponent)),
            Significand()};
  }

  int AnyExponent() { return OneIn(16) ? Between(-70, 0) : Between(1, kMaxExponent); }
  int Clamp(int exponent) { return std::min(exponent, kMaxExponent); }

  struct Pair {
    ExtendedBits a;
    ExtendedBits b;
  };

  // One pair from a randomly chosen family.
  Pair Next() {
    switch (Between(0, 9)) {
      case 0: {  // Anywhere in the range, subnormals included.
        return {Value(AnyExponent()), Value(AnyExponent())};
      }
      case 1:
      case 2: {  // Exponents close together: rounding, ties and carries in sums.
        const int e = Between(1, kMaxExponent);
        return {Value(e), Value(Clamp(std::max(1, e + Between(-70, 70))))};
      }
      case 3: {  // Cancellation: nearly equal magnitudes of opposite sign.
        const int e = Between(1, kMaxExponent);
        ExtendedBits a = Value(e);
        ExtendedBits b = a;
        b.sign_exponent ^= 0x8000;
        const int near = Clamp(std::max(1, e + Between(-1, 1)));
        b.sign_exponent = static_cast<std::uint16_t>((b.sign_exponent & 0x8000) | near);
        b.significand = (a.significand + (Bits64() >> Between(30, 63))) | kTop;
        return {a, b};
      }
      case 4: {  // Products and quotients at the overflow limit; sums in the top binades.
        const int e = Between(kExtendedBias, kMaxExponent);
        switch (Between(0, 2)) {
          case 0:
            return {Value(e), Value(Clamp(kMaxExponent + kExtendedBias - e + Between(-2, 2)))};
          case 1:
            return {Value(e), Value(e - kMaxExponent + kExtendedBias + Between(-2, 2))};
          default:
            return {Value(kMaxExponent - Between(0, 1)), Value(kMaxExponent - Between(0, 1))};
        }
      }
      case 5: {  // Products and quotients down into the subnormal range and below.
        const int e = Between(1, kExtendedBias);
        if (OneIn(2)) return {Value(e), Value(kExtendedBias - e + Between(-68, 3))};
        return {Value(e), Value(e + kExtendedBias + Between(-3, 68))};
      }
      case 6: {  // Subnormal operands with each other and with small normals.
        return {Value(Between(-66, 2)), Value(OneIn(2) ? Between(-66, 2) : Between(1, 200))};
      }
      case 7: {  // Zeros of either sign against anything.
        const ExtendedBits zero{static_cast<std::uint16_t>(OneIn(2) ? 0x8000 : 0), 0};
        const ExtendedBits other =
            OneIn(3) ? ExtendedBits{static_cast<std::uint16_t>(OneIn(2) ? 0x8000 : 0), 0}
                     : Value(AnyExponent());
        return OneIn(2) ? Pair{zero, other} : Pair{other, zero};
      }
      default: {  // Doubles and whole numbers, as the core's operands mostly are.
        return {FromDouble(), FromDouble()};
      }
    }
  }

  ExtendedBits FromDouble() {
    double value;
    do {
      value = std::bit_cast<double>(Bits64());
    } while (!std::isfinite(value));
    if (OneIn(4)) value = static_cast<double>(static_cast<std::int32_t>(Bits64()));
    return X87Extended(value).Bits();
  }

 private:
  std::mt19937_64 engine_;
};

using SoftBinary = SoftExtended (*)(SoftExtended, SoftExtended);
using HardBinary = X87Extended (*)(X87Extended, X87Extended);

struct BinaryOperation {
  const char* name;
  SoftBinary soft;
  HardBinary hard;
};

const BinaryOperation kOperations[] = {
    {"+", [](SoftExtended a, SoftExtended b) { return a + b; },
     [](X87Extended a, X87Extended b) { return a + b; }},
    {"-", [](SoftExtended a, SoftExtended b) { return a - b; },
     [](X87Extended a, X87Extended b) { return a - b; }},
    {"*", [](SoftExtended a, SoftExtended b) { return a * b; },
     [](X87Extended a, X87Extended b) { return a * b; }},
    {"/", [](SoftExtended a, SoftExtended b) { return a / b; },
     [](X87Extended a, X87Extended b) { return a / b; }},
};

void CompareArithmetic(ExtendedBits a, ExtendedBits b, Tally& tally) {
  const SoftExtended soft_a = SoftExtended::FromBits(a);
  const SoftExtended soft_b = SoftExtended::FromBits(b);
  const X87Extended hard_a = X87Extended::FromBits(a);
  const X87Extended hard_b = X87Extended::FromBits(b);
  for (const BinaryOperation& operation : kOperations) {
    const auto soft = Observe<ExtendedBits>([&] { return operation.soft(soft_a, soft_b).Bits(); });
    const auto hard = Observe<ExtendedBits>([&] { return operation.hard(hard_a, hard_b).Bits(); });
    tally.Check(soft.fault == hard.fault && soft.value == hard.value, [&] {
      return Show(a) + " " + operation.name + " " + Show(b) + ": software " + Describe(soft) +
             ", x87 " + Describe(hard);
    });
  }
}

TEST(ExtendedDifferential, ArithmeticAgreesBitForBit) {
  Operands operands(1);
  Tally tally("arithmetic operations");
  const std::uint64_t draws = 1'000'000 * Scale();
  for (std::uint64_t i = 0; i < draws; ++i) {
    const auto [a, b] = operands.Next();
    CompareArithmetic(a, b, tally);
  }
}

// A calculation divides by the same few values again and again; the software
// type keeps their reciprocals. A pool of divisors larger than its table,
// drawn in turn and at random, reaches both the kept reciprocals and
// the ones replaced by another divisor of the same slot.
TEST(ExtendedDifferential, RepeatedDivisorsAgreeBitForBit) {
  Operands operands(7);
  std::vector<ExtendedBits> divisors = {{0x3FFF, kTop},
                                        {0x4002, 0xA000000000000000},
                                        {0x4005, 0xC800000000000000},
                                        {0x3FFF, 0x83D70A3D70A3D70A},
                                        {0x3FFF, ~std::uint64_t{0}},
                                        {0x0000, 1}};
  while (divisors.size() < 48) divisors.push_back(operands.Value(operands.AnyExponent()));
  Tally tally("divisions by repeated divisors");
  const std::uint64_t draws = 200'000 * Scale();
  for (std::uint64_t i = 0; i < draws; ++i) {
    const std::size_t pick = operands.OneIn(2) ? static_cast<std::size_t>(i % divisors.size())
                                               : static_cast<std::size_t>(operands.Between(0, 47));
    const ExtendedBits a = operands.Value(operands.AnyExponent());
    const ExtendedBits b = divisors[pick];
    const auto soft = Observe<ExtendedBits>(
        [&] { return (SoftExtended::FromBits(a) / SoftExtended::FromBits(b)).Bits(); });
    const auto hard = Observe<ExtendedBits>(
        [&] { return (X87Extended::FromBits(a) / X87Extended::FromBits(b)).Bits(); });
    tally.Check(soft.fault == hard.fault && soft.value == hard.value, [&] {
      return Show(a) + " / " + Show(b) + ": software " + Describe(soft) + ", x87 " + Describe(hard);
    });
  }
}

// Each named case runs both ways round, and with either sign on each operand.
TEST(ExtendedDifferential, HardCasesAgreeBitForBit) {
  const ExtendedBits one{0x3FFF, kTop};
  const ExtendedBits max{0x7FFE, ~std::uint64_t{0}};
  const ExtendedBits min_normal{0x0001, kTop};
  const ExtendedBits max_subnormal{0x0000, kTop - 1};
  const ExtendedBits min_subnormal{0x0000, 1};
  const struct {
    const char* name = nullptr;
    ExtendedBits a;
    ExtendedBits b;
  } cases[] = {
      {"tie at one", one, {0x3FBF, kTop}},
      {"just above the tie", one, {0x3FBF, kTop | 1}},
      {"tie from an odd last bit", {0x3FFF, kTop | 1}, {0x3FBF, kTop}},
      {"carry into the next binade", {0x3FFF, ~std::uint64_t{0}}, {0x3FBF, kTop}},
      {"one and one ulp below", one, {0x3FFE, ~std::uint64_t{0}}},
      {"equal magnitudes", {0x4005, 0xC800000000000000}, {0x4005, 0xC800000000000000}},
      {"largest finite and itself", max, max},
      {"largest finite and half an ulp", max, {0x7FBE, kTop}},
      {"largest finite and just under half an ulp", max, {0x7FBD, ~std::uint64_t{0}}},
      {"largest finite and one", max, one},
      {"top binade times two", {0x7FFE, kTop}, {0x4000, kTop}},
      {"smallest normal and one", min_normal, one},
      {"smallest normal and largest subnormal", min_normal, max_subnormal},
      {"largest subnormal and itself", max_subnormal, max_subnormal},
      {"smallest subnormal and itself", min_subnormal, min_subnormal},
      {"smallest subnormal and a half", min_subnormal, {0x3FFE, kTop}},
      {"smallest subnormal and one and a half", min_subnormal, {0x3FFF, 0xC000000000000000}},
      {"smallest subnormal and two", min_subnormal, {0x4000, kTop}},
      {"smallest normal and a half", min_normal, {0x3FFE, kTop}},
      {"smallest normal and just under one", min_normal, {0x3FFE, ~std::uint64_t{0}}},
      {"zero and one", {0, 0}, one},
      {"zero and zero", {0, 0}, {0, 0}},
      {"zero and the smallest subnormal", {0, 0}, min_subnormal},
      {"one and three", one, {0x4000, 0xC000000000000000}},
      {"largest and smallest", max, min_subnormal},
  };
  Tally tally("hard-case operations");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int signs = 0; signs < 4; ++signs) {
      ExtendedBits a = c.a;
      ExtendedBits b = c.b;
      if ((signs & 1) != 0) a.sign_exponent ^= 0x8000;
      if ((signs & 2) != 0) b.sign_exponent ^= 0x8000;
      CompareArithmetic(a, b, tally);
      CompareArithmetic(b, a, tally);
    }
  }
}

// Values around the edges of the double range and at its rounding ties.
ExtendedBits StoreOperand(Operands& operands) {
  switch (operands.Between(0, 4)) {
    case 0:  // Near the largest double.
      return operands.Value(kExtendedBias + 1023 + operands.Between(-1, 1));
    case 1:  // Near the smallest normal double and through the subnormal doubles.
      return operands.Value(kExtendedBias - 1022 - operands.Between(-2, 56));
    default:
      return operands.Value(operands.OneIn(8) ? operands.AnyExponent()
                                              : kExtendedBias + operands.Between(-1100, 1100));
  }
}

TEST(ExtendedDifferential, StoreDoubleAgrees) {
  Operands operands(2);
  Tally tally("stores as double");
  const std::uint64_t draws = 1'000'000 * Scale();
  for (std::uint64_t i = 0; i < draws; ++i) {
    const ExtendedBits x = StoreOperand(operands);
    const auto soft = Observe<std::uint64_t>(
        [&] { return std::bit_cast<std::uint64_t>(SoftExtended::FromBits(x).StoreDouble()); });
    const auto hard = Observe<std::uint64_t>(
        [&] { return std::bit_cast<std::uint64_t>(X87Extended::FromBits(x).StoreDouble()); });
    tally.Check(soft.fault == hard.fault && soft.value == hard.value, [&] {
      return "store " + Show(x) + ": software " + FaultName(soft.fault) + " " +
             std::to_string(soft.value) + ", x87 " + FaultName(hard.fault) + " " +
             std::to_string(hard.value);
    });
  }
}

TEST(ExtendedDifferential, RoundedToWholeAgrees) {
  Operands operands(3);
  Tally tally("roundings to whole");
  const std::uint64_t draws = 1'000'000 * Scale();
  for (std::uint64_t i = 0; i < draws; ++i) {
    // Mostly magnitudes from 1/8 to 2^65, where the fraction bits decide.
    const ExtendedBits x = operands.Value(
        operands.OneIn(8) ? operands.AnyExponent() : kExtendedBias + operands.Between(-3, 65));
    const ExtendedBits soft = SoftExtended::FromBits(x).RoundedToWhole().Bits();
    const ExtendedBits hard = X87Extended::FromBits(x).RoundedToWhole().Bits();
    tally.Check(soft == hard, [&] {
      return "round " + Show(x) + ": software " + Show(soft) + ", x87 " + Show(hard);
    });
  }
}

TEST(ExtendedDifferential, NearestInt64Agrees) {
  Operands operands(6);
  Tally tally("integer stores");
  const std::uint64_t draws = 1'000'000 * Scale();
  for (std::uint64_t i = 0; i < draws; ++i) {
    // Magnitudes from 1/8 to below 2^62, and -2^63 itself, the one value at the edge.
    const ExtendedBits x = operands.OneIn(1000)
                               ? ExtendedBits{0xC03E, kTop}
                               : operands.Value(kExtendedBias + operands.Between(-3, 61));
    const std::int64_t soft = SoftExtended::FromBits(x).NearestInt64();
    const std::int64_t hard = X87Extended::FromBits(x).NearestInt64();
    tally.Check(soft == hard, [&] {
      return "integer store " + Show(x) + ": software " + std::to_string(soft) + ", x87 " +
             std::to_string(hard);
    });
  }
}

TEST(ExtendedDifferential, ComparisonsAndSignOperationsAgree) {
  Operands operands(4);
  Tally tally("comparisons and sign operations");
  const std::uint64_t draws = 500'000 * Scale();
  for (std::uint64_t i = 0; i < draws; ++i) {
    const Operands::Pair drawn = operands.Next();
    const ExtendedBits a = drawn.a;
    ExtendedBits b = drawn.b;
    // Equal values, opposite signs (+0 against -0 too), or neighbours in the
    // encoding; a neighbour outside the canonical encoding is not drawn.
    switch (operands.Between(0, 3)) {
      case 0:
        b = a;
        break;
      case 1:
        b = a;
        b.sign_exponent ^= 0x8000;
        break;
      case 2: {
        b = a;
        b.significand += operands.OneIn(2) ? 1 : std::uint64_t{0} - 1;
        const bool subnormal = (b.sign_exponent & 0x7FFF) == 0;
        if ((b.significand >= kTop) == subnormal) b = a;
        break;
      }
      default:
        break;
    }
    const SoftExtended sa = SoftExtended::FromBits(a);
    const SoftExtended sb = SoftExtended::FromBits(b);
    const X87Extended ha = X87Extended::FromBits(a);
    const X87Extended hb = X87Extended::FromBits(b);
    const auto pair = [&] { return Show(a) + " and " + Show(b); };
    tally.Check((sa == sb) == (ha == hb), [&] { return "== of " + pair(); });
    tally.Check((sa <=> sb) == (ha <=> hb), [&] { return "<=> of " + pair(); });
    tally.Check((sa < sb) == (ha < hb) && (sa >= sb) == (ha >= hb),
                [&] { return "< and >= of " + pair(); });
    tally.Check((-sa).Bits() == (-ha).Bits(), [&] { return "negation of " + Show(a); });
    tally.Check(sa.Abs().Bits() == ha.Abs().Bits(), [&] { return "Abs of " + Show(a); });
    tally.Check(sa.IsZero() == ha.IsZero() && sa.IsNegative() == ha.IsNegative(),
                [&] { return "IsZero and IsNegative of " + Show(a); });
  }
}

TEST(ExtendedDifferential, ConstructionAgrees) {
  Operands operands(5);
  Tally tally("constructions");
  std::vector<double> doubles = {0.0,     -0.0,     DBL_MIN,      -DBL_MIN,
                                 DBL_MAX, -DBL_MAX, DBL_TRUE_MIN, std::nextafter(DBL_MIN, 0.0),
                                 1.0,     0.1};
  std::vector<std::int64_t> wholes = {0, 1, -1, std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max()};
  for (int i = 0; i < 200'000; ++i) {
    double value;
    do {
      value = std::bit_cast<double>(operands.Bits64());
    } while (!std::isfinite(value));
    // A share of subnormal doubles, which become normal extended values.
    doubles.push_back(operands.OneIn(4) ? std::bit_cast<double>(operands.Bits64() >> 12) : value);
    wholes.push_back(static_cast<std::int64_t>(operands.Bits64() >> operands.Between(0, 63)) *
                     (operands.OneIn(2) ? 1 : -1));
  }
  for (const double value : doubles) {
    tally.Check(SoftExtended(value).Bits() == X87Extended(value).Bits(), [&] {
      return "from double " + std::to_string(std::bit_cast<std::uint64_t>(value));
    });
  }
  for (const std::int64_t value : wholes) {
    const auto unsigned_value = static_cast<std::uint64_t>(value);
    tally.Check(SoftExtended(value).Bits() == X87Extended(value).Bits(),
                [&] { return "from int64 " + std::to_string(value); });
    tally.Check(SoftExtended(unsigned_value).Bits() == X87Extended(unsigned_value).Bits(),
                [&] { return "from uint64 " + std::to_string(unsigned_value); });
  }
}

}  // namespace
}  // namespace speise
