// SPDX-License-Identifier: GPL-3.0-or-later
// The units a recipe file may give its gravities and volumes in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/number/extended.h"

namespace speise::recipe {

enum class GravityScale : std::uint8_t {
  kSpecificGravity,  // "sg": density relative to water
  kSugarPercent,     // "plato", "brix": percent of sugar by mass, as °Blg
};

// The scale of a gravity unit (letter case aside); nothing for another unit.
[[nodiscard]] std::optional<GravityScale> GravityScaleOf(std::string_view unit);

// Litres in one of this volume unit (letter case aside), exact as the
// definitions give them; nothing for a unit the formats do not define.
[[nodiscard]] std::optional<Extended> LitresPer(std::string_view unit);

}  // namespace speise::recipe
