// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recipe/recipe_units.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/number/number_text.h"

namespace speise::recipe {
namespace {

bool SameUnit(std::string_view a, std::string_view b) {
  // Iterator algorithms: the WebAssembly build's library has no std::ranges ones.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

struct VolumeUnit {
  std::string_view name;
  std::string_view litres;
};

// The volume units of BeerJSON 1.0 (VolumeUnitType). US customary units by
// their definitions (NIST Handbook 44, Appendix C): gallon = 231 in³ =
// 3.785411784 l, quart, pint, cup, fluid ounce, tablespoon and teaspoon its
// 1/4, 1/8, 1/16, 1/128, 1/256 and 1/768, beer barrel 31 gallons. Imperial
// units by the UK Weights and Measures Act 1985: gallon = 4.54609 l, quart
// 1/4, pint 1/8, fluid ounce 1/160, beer barrel 36 gallons.
constexpr std::array<VolumeUnit, 15> kVolumeUnits{{
    {"ml", "0.001"},
    {"l", "1"},
    {"tsp", "0.00492892159375"},
    {"tbsp", "0.01478676478125"},
    {"floz", "0.0295735295625"},
    {"cup", "0.2365882365"},
    {"pt", "0.473176473"},
    {"qt", "0.946352946"},
    {"gal", "3.785411784"},
    {"bbl", "117.347765304"},
    {"ifloz", "0.0284130625"},
    {"ipt", "0.56826125"},
    {"iqt", "1.1365225"},
    {"igal", "4.54609"},
    {"ibbl", "163.65924"},
}};

}  // namespace

std::optional<GravityScale> GravityScaleOf(std::string_view unit) {
  if (SameUnit(unit, "sg")) return GravityScale::kSpecificGravity;
  // Plato, Brix and Balling all count grams of sugar in 100 g of solution;
  // their tables differ only in the fourth figure, below the tenth of a
  // degree a field is filled to.
  if (SameUnit(unit, "plato") || SameUnit(unit, "brix")) return GravityScale::kSugarPercent;
  return std::nullopt;
}

std::optional<Extended> LitresPer(std::string_view unit) {
  for (const VolumeUnit& known : kVolumeUnits) {
    if (SameUnit(unit, known.name)) return ReadNumber(known.litres, '.');
  }
  return std::nullopt;
}

}  // namespace speise::recipe
