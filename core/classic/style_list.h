// SPDX-License-Identifier: GPL-3.0-or-later
// The reference list of beer, cider and mead styles with their carbonation
// ranges, shown beside the desired level; nothing reads a choice from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace speise {

inline constexpr std::size_t kStyleCount = 98;

// One style's BJCP carbonation range in tenths of a volume (2,3 is 23); both
// 0 for a style the list gives no range for.
struct StyleEntry {
  std::string_view name;
  int low_tenths;
  int high_tenths;
};

// A range bound as the list writes it, "d<separator>d" (23 is 2,3).
[[nodiscard]] std::string TenthsText(int tenths, char separator);

// The style at this place of the list; std::out_of_range past its end.
[[nodiscard]] const StyleEntry& StyleAt(std::size_t index);

// The entries in display order: "<name> <low>-<high> ", values as "d,d".
[[nodiscard]] const std::vector<std::string>& StyleCarbonationList();

}  // namespace speise
