// SPDX-License-Identifier: GPL-3.0-or-later
// Digit bytes eight at a time, for reading and showing numbers.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace speise::detail {

// Eight bytes as one number, the first byte lowest, on any byte order.
inline std::uint64_t LoadEight(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

}  // namespace speise::detail
