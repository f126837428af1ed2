// SPDX-License-Identifier: GPL-3.0-or-later
// Extended arithmetic on the processor's 80-bit x87 format (long double on
// x86 and x86-64 Unix). Every result is checked where it arises, so an
// overflow or an invalid operation raises its error before any later step.
#pragma once

#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>

#include "core/number/errors.h"
#include "core/number/extended_bits.h"

namespace speise {

class X87Extended {
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
                "long double is not the 80-bit x87 format");

 public:
  constexpr X87Extended() = default;
  // Exact: every double and every 64-bit whole number is an extended value.
  constexpr explicit X87Extended(double value) : value_(value) {}
  constexpr explicit X87Extended(std::int64_t value) : value_(static_cast<long double>(value)) {}
  constexpr explicit X87Extended(std::uint64_t value) : value_(static_cast<long double>(value)) {}

  // Field by field, so that the compiler moves integers rather than loading
  // and storing the 80-bit value, which is slow.
  [[nodiscard]] static X87Extended FromBits(ExtendedBits bits) {
    X87Extended result;
    auto* raw = reinterpret_cast<unsigned char*>(&result.value_);
    std::memcpy(raw, &bits.significand, 8);
    std::memcpy(raw + 8, &bits.sign_exponent, 2);
    return result;
  }

  [[nodiscard]] ExtendedBits Bits() const {
    const auto* raw = reinterpret_cast<const unsigned char*>(&value_);
    ExtendedBits bits;
    std::memcpy(&bits.significand, raw, 8);
    std::memcpy(&bits.sign_exponent, raw + 8, 2);
    return bits;
  }

  friend X87Extended operator+(X87Extended a, X87Extended b) {
    return Checked(a.value_ + b.value_);
  }
  friend X87Extended operator-(X87Extended a, X87Extended b) {
    return Checked(a.value_ - b.value_);
  }
  friend X87Extended operator*(X87Extended a, X87Extended b) {
    return Checked(a.value_ * b.value_);
  }
  friend X87Extended operator/(X87Extended a, X87Extended b) {
    if (b.value_ == 0) {
      if (a.value_ == 0) throw EInvalidOp();
      throw EZeroDivide();
    }
    return Checked(a.value_ / b.value_);
  }
  friend X87Extended operator-(X87Extended a) { return X87Extended(-a.value_, 0); }

  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(X87Extended a, X87Extended b) {
    return a.value_ <=> b.value_;
  }

  // Rounds to 53 bits, ties to even; overflow beyond the double range raises.
  [[nodiscard]] double StoreDouble() const {
    const auto stored = static_cast<double>(value_);
    if (!(std::fabs(stored) <= DBL_MAX)) throw EOverflow();
    return stored;
  }

  // The nearest whole number, ties to even; magnitudes of 2^63 and more are whole already.
  [[nodiscard]] X87Extended RoundedToWhole() const {
    constexpr long double kTwo63 = 9223372036854775808.0L;
    const long double magnitude = std::fabs(value_);
    if (!(magnitude < kTwo63)) return *this;
    // At 2^63 the spacing of a 64-bit significand is exactly 1.
    long double whole = (magnitude + kTwo63) - kTwo63;
    return X87Extended(std::signbit(value_) ? -whole : whole, 0);
  }

  // The nearest whole number, ties to even, for a value whose nearest whole
  // number lies within the signed 64-bit range: one integer store.
  [[nodiscard]] std::int64_t NearestInt64() const {
    std::int64_t whole = 0;
    asm("fistpll %0" : "=m"(whole) : "t"(value_) : "st");
    return whole;
  }

  // Sets the x87 unit to round every operation to a 64-bit significand, to
  // nearest. Linux starts processes so; other systems (Windows) start them
  // at 53 bits, which would silently make every result a double.
  static void SetPrecisionAndRounding() noexcept {
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<std::uint16_t>((control & ~0x0F00U) | 0x0300U);
    asm volatile("fldcw %0" : : "m"(control));
  }

  // The value as the unit holds it, and back: for code that runs a stretch of
  // arithmetic unchecked and tests its results once (see detail/x87_fast_paths.h).
  [[nodiscard]] constexpr long double LongDouble() const { return value_; }
  // The value must be finite for any operation but NearestInt64.
  [[nodiscard]] static constexpr X87Extended FromLongDouble(long double value) {
    return X87Extended(value, 0);
  }

  [[nodiscard]] bool IsZero() const { return value_ == 0; }
  [[nodiscard]] bool IsNegative() const { return std::signbit(value_); }
  [[nodiscard]] X87Extended Abs() const { return X87Extended(std::fabs(value_), 0); }

 private:
  constexpr X87Extended(long double value, int /*tag*/) : value_(value) {}

  static X87Extended Checked(long double result) {
    // Operands are always finite, so a non-finite result is the fault of this
    // operation. r - r is 0 exactly for finite r: cheaper than loading LDBL_MAX.
    if (__builtin_expect(!(result - result == 0), 0)) {
      if (std::isnan(result)) throw EInvalidOp();
      throw EOverflow();
    }
    return X87Extended(result, 0);
  }

  long double value_ = 0;
};

}  // namespace speise
