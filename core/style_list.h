// SPDX-License-Identifier: GPL-3.0-or-later
// The reference list of beer, cider and mead styles with their carbonation
// ranges, shown beside the desired level; nothing reads a choice from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace speise {

inline constexpr std::size_t kStyleCount = 98;

// The entries in display order: "<name> <low>-<high> ", values as "d,d".
[[nodiscard]] const std::vector<std::string>& StyleCarbonationList();

}  // namespace speise
