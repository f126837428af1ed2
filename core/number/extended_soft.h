// SPDX-License-Identifier: GPL-3.0-or-later
// Extended arithmetic in plain integers, for machines whose long double is not
// the 80-bit x87 format. Values are held in that format's own fields, and every
// operation rounds exactly as the x87 unit does with 64-bit precision, round to
// nearest: the results match it bit for bit, subnormal and signed-zero results
// included. Faults are raised where they arise, as with the hardware type.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>

#include "core/number/errors.h"
#include "core/number/extended_bits.h"

#if !defined(__SIZEOF_INT128__)
#error "SoftExtended needs a 128-bit integer type (GCC or Clang on a 64-bit target)"
#endif

namespace speise {

namespace detail {
// std::bit_cast where the library has it; some (emscripten's libc++) lack it.
template <typename To, typename From>
[[nodiscard]] constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

struct WideProduct {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in full from four products of 32-bit halves, each exact in 64 bits.
[[nodiscard]] constexpr WideProduct MultiplyByHalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t low = (a & kLow32) * (b & kLow32);
  const std::uint64_t middle_a = (a >> 32) * (b & kLow32);
  const std::uint64_t middle_b = (a & kLow32) * (b >> 32);
  // At most 2 * (2^32 - 1) + (2^32 - 1)^2 = 2^64 - 1: no carry is lost.
  const std::uint64_t middle = (low >> 32) + (middle_a & kLow32) + middle_b;
  return {(a >> 32) * (b >> 32) + (middle_a >> 32) + (middle >> 32),
          (middle << 32) | (low & kLow32)};
}

}  // namespace detail

class SoftExtended {
  __extension__ using U128 = unsigned __int128;

 public:
  constexpr SoftExtended() = default;
  // Exact: every double and every 64-bit whole number is an extended value.
  constexpr explicit SoftExtended(double value) : bits_(FromDouble(value)) {}
  constexpr explicit SoftExtended(std::int64_t value)
      : bits_(FromWhole(
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
            value < 0)) {}
  constexpr explicit SoftExtended(std::uint64_t value) : bits_(FromWhole(value, false)) {}

  [[nodiscard]] static constexpr SoftExtended FromBits(ExtendedBits bits) {
    return SoftExtended(Fields{bits.sign_exponent, bits.significand});
  }
  [[nodiscard]] constexpr ExtendedBits Bits() const {
    return {static_cast<std::uint16_t>(bits_.sign_exponent), bits_.significand};
  }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.bits_.sign_exponent ^= kSignBit;
    return a;
  }

  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    return (a.IsZero() && b.IsZero()) || a.bits_ == b.bits_;
  }
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    const bool a_negative = a.IsNegative();
    if (a_negative != b.IsNegative()) {
      return a_negative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // For values of one sign the fields, exponent first, order the magnitudes.
    return a_negative ? MagnitudeKey(b) <=> MagnitudeKey(a) : MagnitudeKey(a) <=> MagnitudeKey(b);
  }

  // Rounds to 53 bits, ties to even; overflow beyond the double range raises.
  [[nodiscard]] double StoreDouble() const;

  // The nearest whole number, ties to even; magnitudes of 2^63 and more are whole already.
  [[nodiscard]] SoftExtended RoundedToWhole() const;

  // The nearest whole number, ties to even, for a value whose nearest whole
  // number lies within the signed 64-bit range.
  [[nodiscard]] std::int64_t NearestInt64() const;

  [[nodiscard]] constexpr bool IsZero() const { return bits_.significand == 0; }
  [[nodiscard]] constexpr bool IsNegative() const { return (bits_.sign_exponent & kSignBit) != 0; }
  [[nodiscard]] constexpr SoftExtended Abs() const {
    SoftExtended result = *this;
    result.bits_.sign_exponent &= kExponentMask;
    return result;
  }

 private:
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

  // The format's two fields, each in a whole 64-bit word. WebAssembly passes
  // and returns values through memory; a 16-bit field stored alone and then
  // copied by a 64-bit load (as a struct copy does) stalls the processor's
  // store forwarding.
  struct Fields {
    std::uint64_t sign_exponent;
    std::uint64_t significand;

    friend constexpr bool operator==(const Fields&, const Fields&) = default;
  };

  // A value taken apart: significand * 2^(exponent - bias - 63), the significand
  // normalised (top bit set) unless the value is zero. Subnormals get exponents
  // below 1 here, so that every operation sees full significands.
  struct Unpacked {
    std::uint64_t significand;
    int exponent;
    bool negative;
  };

  constexpr explicit SoftExtended(Fields bits) : bits_(bits) {}

  static constexpr SoftExtended Make(bool negative, int biased_exponent,
                                     std::uint64_t significand) {
    return SoftExtended(Fields{
        static_cast<std::uint64_t>((negative ? kSignBit : 0) | biased_exponent), significand});
  }
  static constexpr SoftExtended Zero(bool negative) { return Make(negative, 0, 0); }

  static constexpr Unpacked Unpack(Fields bits) {
    const bool negative = (bits.sign_exponent & kSignBit) != 0;
    auto exponent = static_cast<int>(bits.sign_exponent & kExponentMask);
    std::uint64_t significand = bits.significand;
    // A zero exponent field means the exponent of 1 without the implicit normalisation.
    if (exponent == 0 && significand != 0) {
      const int shift = std::countl_zero(significand);
      significand <<= shift;
      exponent = 1 - shift;
    }
    return {significand, exponent, negative};
  }

  // Exponent field above significand: in this format's encoding that orders the magnitudes.
  static constexpr U128 MagnitudeKey(SoftExtended x) {
    return (U128{x.bits_.sign_exponent & kExponentMask} << 64) | x.bits_.significand;
  }

  static constexpr Fields FromWhole(std::uint64_t magnitude, bool negative) {
    const std::uint64_t sign = negative ? kSignBit : 0;
    if (magnitude == 0) return {sign, 0};
    const int shift = std::countl_zero(magnitude);
    return {sign | static_cast<std::uint64_t>(kExtendedBias + 63 - shift), magnitude << shift};
  }

  static constexpr Fields FromDouble(double value) {
    const auto raw = detail::BitCast<std::uint64_t>(value);
    const std::uint64_t sign = (raw >> 63) != 0 ? kSignBit : 0;
    const int exponent = static_cast<int>((raw >> 52) & 0x7FF);
    const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
      // Not finite: kept in the extended encoding, with a not-a-number made quiet.
      return {sign | kExponentMask,
              kTopBit | (fraction != 0 ? (std::uint64_t{1} << 62) | (fraction << 11) : 0)};
    }
    if (exponent == 0) {
      if (fraction == 0) return {sign, 0};
      // Subnormal double: fraction * 2^-1074, a normal extended value.
      const int shift = std::countl_zero(fraction);
      return {sign | static_cast<std::uint64_t>(kExtendedBias - 1011 - shift), fraction << shift};
    }
    return {sign | static_cast<std::uint64_t>(exponent - 1023 + kExtendedBias),
            (fraction | (std::uint64_t{1} << 52)) << 11};
  }

  // Shifts by a count known only at run time, 0 <= shift < 128, on the two
  // 64-bit halves: a 32-bit target (WebAssembly) would otherwise call a
  // library routine for every one of them.
  static constexpr U128 ShiftLeft(U128 x, int shift) {
    const auto low = static_cast<std::uint64_t>(x);
    if (shift >= 64) return U128{low << (shift - 64)} << 64;
    if (shift == 0) return x;
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return (U128{(high << shift) | (low >> (64 - shift))} << 64) | (low << shift);
  }

  static constexpr U128 ShiftRight(U128 x, int shift) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (shift >= 64) return high >> (shift - 64);
    if (shift == 0) return x;
    const auto low = static_cast<std::uint64_t>(x);
    return (U128{high >> shift} << 64) | (low >> shift) | (high << (64 - shift));
  }

  // x >> shift, with every bit shifted out folded into the lowest bit, so that
  // rounding far above it still sees whether anything was lost.
  static constexpr U128 ShiftRightSticky(U128 x, int shift) {
    if (shift <= 0) return x;
    if (shift >= 128) return x != 0 ? 1 : 0;
    return ShiftRight(x, shift) | (ShiftLeft(x, 128 - shift) != 0 ? 1 : 0);
  }

  struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
  };

  // high * 2^64 / divisor for high < divisor and a divisor with its top bit
  // set, in 64-bit steps on 32-bit digits (long division by two digits).
  // A 128-bit division is a slow library loop where the machine has none.
  static constexpr WideQuotient DivideShifted(std::uint64_t high, std::uint64_t divisor) {
    constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
    const std::uint64_t divisor_high = divisor >> 32;
    const std::uint64_t divisor_low = divisor & (kDigit - 1);
    // One quotient digit of (partial * 2^32) / divisor, partial < divisor;
    // the estimate from the divisor's top digit is at most two too large.
    const auto digit = [&](std::uint64_t partial, std::uint64_t& rest) {
      std::uint64_t q = partial / divisor_high;
      std::uint64_t r = partial - q * divisor_high;
      while (q >= kDigit || q * divisor_low > (r << 32)) {
        --q;
        r += divisor_high;
        if (r >= kDigit) break;
      }
      rest = (partial << 32) - q * divisor;  // below the divisor, so exact modulo 2^64
      return q;
    };
    std::uint64_t rest = 0;
    const std::uint64_t q1 = digit(high, rest);
    const std::uint64_t q0 = digit(rest, rest);
    return {(q1 << 32) | q0, rest};
  }

  // floor((2^128 - 1) / divisor) - 2^64, for a divisor with its top bit set:
  // the divisor's reciprocal in the form the division below takes. The
  // dividend (2^64 - 1 - divisor) * 2^64 + 2^64 - 1 in two steps: its top
  // word by long division, then its low word, which adds at most two.
  static constexpr std::uint64_t ComputeReciprocal(std::uint64_t divisor) {
    const WideQuotient top = DivideShifted(~divisor, divisor);
    U128 rest = U128{top.remainder} + ~std::uint64_t{0};
    std::uint64_t reciprocal = top.quotient;
    while (rest >= divisor) {
      rest -= divisor;
      ++reciprocal;
    }
    return reciprocal;
  }

  // The reciprocals of the last divisors, by a hash of the divisor. A
  // calculation divides by few values (powers of ten, its constants, a
  // quantity it iterates with) again and again, and one multiplication by
  // a known reciprocal costs far less than a long division: two dependent
  // 64-bit divisions and their corrections.
  static std::uint64_t CachedReciprocal(std::uint64_t divisor) {
    struct Entry {
      std::uint64_t divisor = 0;  // never a divisor: those have the top bit set
      std::uint64_t reciprocal = 0;
    };
    static thread_local std::array<Entry, 16> cache{};
    const auto folded =
        static_cast<std::uint32_t>(divisor >> 32) ^ static_cast<std::uint32_t>(divisor);
    Entry& entry = cache[(folded * 0x9E3779B1U) >> 28];
    if (entry.divisor != divisor) entry = {divisor, ComputeReciprocal(divisor)};
    return entry.reciprocal;
  }

  // high * 2^64 / divisor for high < divisor and a divisor with its top bit
  // set, by its reciprocal: Moller and Granlund, "Improved division by
  // invariant integers", IEEE Transactions on Computers 60(2), 2011,
  // Algorithm 4, with a low dividend word of zero.
  static constexpr WideQuotient DivideByReciprocal(std::uint64_t high, std::uint64_t divisor,
                                                   std::uint64_t reciprocal) {
    const U128 product = MultiplyWide(reciprocal, high);
    std::uint64_t quotient = static_cast<std::uint64_t>(product >> 64) + high + 1;
    const auto fraction = static_cast<std::uint64_t>(product);
    std::uint64_t remainder = 0 - quotient * divisor;  // exact modulo 2^64
    if (remainder > fraction) {
      --quotient;
      remainder += divisor;
    }
    if (remainder >= divisor) {
      ++quotient;
      remainder -= divisor;
    }
    return {quotient, remainder};
  }

  // The full product of two 64-bit numbers: one instruction where the machine
  // has a 64x64->128 multiply. Elsewhere (WebAssembly, 32-bit targets) the
  // compiler would call a library routine that hands its result back through
  // memory; the four products of 32-bit halves, inline, cost less there.
  static constexpr U128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__) || UINTPTR_MAX == 0xFFFFFFFFU
    const detail::WideProduct product = detail::MultiplyByHalves(a, b);
    return (U128{product.high} << 64) | product.low;
#else
    return U128{a} * b;
#endif
  }

  // significand * 2^(exponent - 63) rounded to a whole number, ties to even,
  // for -1 <= exponent < 63, in 64-bit words: the bits below the point,
  // moved to the top of a word, decide.
  static constexpr std::uint64_t RoundedWholeMagnitude(std::uint64_t significand, int exponent) {
    const int shift = 63 - exponent;  // 1 to 64
    std::uint64_t whole = shift < 64 ? significand >> shift : 0;
    const std::uint64_t rest = significand << (64 - shift);
    if (rest > kTopBit || (rest == kTopBit && (whole & 1) != 0)) ++whole;
    return whole;
  }

  [[noreturn, gnu::cold, gnu::noinline]] static void RaiseOverflow() { throw EOverflow(); }

  // Rounds `wide` (top bit at 127, sticky lowest bit) worth wide * 2^(exponent - bias - 127)
  // to 64 bits, to nearest with ties to even: gradual underflow below the normal
  // range, overflow raised above it. Inlined into each operation: a call of
  // its own returns the value through memory on WebAssembly.
  [[gnu::always_inline]] static SoftExtended Round(bool negative, int exponent, U128 wide) {
    if (exponent < 1) {
      // Subnormal: the significand loses the bits below the smallest exponent.
      // A carry out of the rounding reaches the top bit and so the exponent 1.
      wide = ShiftRightSticky(wide, 1 - exponent);
      exponent = 0;
    }
    auto significand = static_cast<std::uint64_t>(wide >> 64);
    const auto rest = static_cast<std::uint64_t>(wide);
    if (rest > kTopBit || (rest == kTopBit && (significand & 1) != 0)) {
      ++significand;
      if (significand == 0) {
        significand = kTopBit;
        ++exponent;
      }
    }
    if (exponent == 0 && (significand & kTopBit) != 0) exponent = 1;
    if (__builtin_expect(exponent > kExtendedMaxBiasedExponent, 0)) RaiseOverflow();
    return Make(negative, exponent, significand);
  }

  static SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    Unpacked x = Unpack(a.bits_);
    Unpacked y = Unpack(b.bits_);
    y.negative = y.negative != subtract;
    if (y.significand == 0) {
      // x + 0 is x; two zeros give -0 only when both are negative.
      if (x.significand == 0) return Zero(x.negative && y.negative);
      return a;
    }
    if (x.significand == 0) {
      return Make(y.negative, static_cast<int>(b.bits_.sign_exponent & kExponentMask),
                  b.bits_.significand);
    }
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
      const Unpacked larger = y;
      y = x;
      x = larger;
    }
    // The smaller operand aligned to the larger: the part at its bits and the
    // 64 bits below, exact up to a shift of 64 and folded into the lowest bit
    // beyond. In 64-bit words, as a 32-bit target computes them anyway.
    const int distance = x.exponent - y.exponent;
    std::uint64_t aligned = 0;
    std::uint64_t below = 0;
    if (distance == 0) {
      aligned = y.significand;
    } else if (distance < 64) {
      aligned = y.significand >> distance;
      below = y.significand << (64 - distance);
    } else if (distance == 64) {
      below = y.significand;
    } else if (distance < 128) {
      below =
          (y.significand >> (distance - 64)) | ((y.significand << (128 - distance)) != 0 ? 1 : 0);
    } else {
      below = 1;
    }
    int exponent = x.exponent;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    if (x.negative == y.negative) {
      high = x.significand + aligned;
      low = below;
      if (high < x.significand) {
        // The carry: one place up, the bit that drops out kept as sticky.
        low = (high << 63) | (low >> 1) | (low & 1);
        high = kTopBit | (high >> 1);
        ++exponent;
      }
    } else {
      low = 0 - below;
      high = x.significand - aligned - (below != 0 ? 1 : 0);
      if (high == 0) {
        // Only after a shift of at most one, so the low word is exact.
        if (low == 0) return Zero(false);
        high = low;
        low = 0;
        exponent -= 64;
      }
      const int shift = std::countl_zero(high);
      if (shift != 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
        exponent -= shift;
      }
    }
    return Round(x.negative, exponent, (U128{high} << 64) | low);
  }

  static SoftExtended Multiply(SoftExtended a, SoftExtended b) {
    const Unpacked x = Unpack(a.bits_);
    const Unpacked y = Unpack(b.bits_);
    const bool negative = x.negative != y.negative;
    if (x.significand == 0 || y.significand == 0) return Zero(negative);
    // The full product of two normalised significands has its top bit at 126 or 127.
    U128 product = MultiplyWide(x.significand, y.significand);
    const int shift = (product >> 127) != 0 ? 0 : 1;
    if (shift != 0) product <<= 1;
    return Round(negative, x.exponent + y.exponent - kExtendedBias + 1 - shift, product);
  }

  static SoftExtended Divide(SoftExtended a, SoftExtended b) {
    const Unpacked x = Unpack(a.bits_);
    const Unpacked y = Unpack(b.bits_);
    if (y.significand == 0) {
      if (x.significand == 0) throw EInvalidOp();
      throw EZeroDivide();
    }
    const bool negative = x.negative != y.negative;
    if (x.significand == 0) return Zero(negative);
    // x.significand * 2^64 / y.significand: a top quotient bit when the
    // dividend's significand is the larger, then 64 bits from what is left.
    std::uint64_t high = x.significand;
    const bool top_bit = high >= y.significand;
    if (top_bit) high -= y.significand;
    const WideQuotient divided =
        DivideByReciprocal(high, y.significand, CachedReciprocal(y.significand));
    const U128 quotient = (U128{top_bit} << 64) | divided.quotient;
    const std::uint64_t remainder = divided.remainder;
    if (top_bit) {
      // 65 quotient bits: 64 for the result and the rounding bit; the remainder is sticky.
      return Round(negative, x.exponent - y.exponent + kExtendedBias,
                   (quotient << 63) | (remainder != 0 ? 1 : 0));
    }
    // 64 quotient bits: one more step gives the rounding bit.
    const bool half = remainder >= y.significand - remainder;
    const std::uint64_t rest = half ? remainder - (y.significand - remainder) : remainder << 1;
    return Round(negative, x.exponent - y.exponent + kExtendedBias - 1,
                 (quotient << 64) | (U128{half} << 63) | (rest != 0 ? 1 : 0));
  }

  Fields bits_{};
};

inline double SoftExtended::StoreDouble() const {
  const Unpacked x = Unpack(bits_);
  const std::uint64_t sign = std::uint64_t{x.negative} << 63;
  if (x.significand == 0) return detail::BitCast<double>(sign);
  // The value is significand / 2^63 * 2^exponent.
  int exponent = x.exponent - kExtendedBias;
  if (exponent >= -1022) {
    std::uint64_t kept = x.significand >> 11;
    const std::uint64_t rest = x.significand & 0x7FF;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
      ++kept;
      if ((kept >> 53) != 0) {
        kept >>= 1;
        ++exponent;
      }
    }
    if (exponent > 1023) RaiseOverflow();
    return detail::BitCast<double>(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                                   (kept & ((std::uint64_t{1} << 52) - 1)));
  }
  // Subnormal double, a whole multiple of 2^-1074: below half of it
  // everything rounds to zero. A carry into bit 52 is the smallest normal
  // double, encoded by that same bit.
  const int shift = -1011 - exponent;  // 12 or more here
  if (shift > 64) return detail::BitCast<double>(sign);
  return detail::BitCast<double>(sign | RoundedWholeMagnitude(x.significand, 63 - shift));
}

inline SoftExtended SoftExtended::RoundedToWhole() const {
  const Unpacked x = Unpack(bits_);
  const int exponent = x.exponent - kExtendedBias;
  if (x.significand == 0 || exponent >= 63) return *this;
  if (exponent < -1) return Zero(x.negative);
  return SoftExtended(FromWhole(RoundedWholeMagnitude(x.significand, exponent), x.negative));
}

inline std::int64_t SoftExtended::NearestInt64() const {
  const Unpacked x = Unpack(bits_);
  const int exponent = x.exponent - kExtendedBias;
  std::uint64_t magnitude = 0;
  if (exponent >= 63) {
    magnitude = x.significand;  // -2^63, the one such value in range
  } else if (exponent >= -1) {
    magnitude = RoundedWholeMagnitude(x.significand, exponent);
  }
  return x.negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

}  // namespace speise
