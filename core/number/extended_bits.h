// SPDX-License-Identifier: GPL-3.0-or-later
// The 80-bit extended format as raw fields, shared by every implementation
// of the extended type so that their results can be compared bit for bit.
#pragma once

#include <cstdint>

namespace speise {

struct ExtendedBits {
  // Sign in bit 15, biased exponent (bias 16383) in bits 0-14.
  std::uint16_t sign_exponent = 0;
  // 64-bit significand with its explicit leading bit.
  std::uint64_t significand = 0;

  friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiasedExponent = 0x7FFE;

}  // namespace speise
