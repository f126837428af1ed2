// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recipe/recipe.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/classic/control_names.h"
#include "core/classic/style_list.h"
#include "core/companion/companion_formulas.h"
#include "core/number/errors.h"
#include "core/number/extended.h"
#include "core/number/number_text.h"
#include "core/recipe/recipe_texts.h"
#include "core/recipe/recipe_units.h"

namespace speise::recipe {
namespace {

// Decimals each field is filled to: a hydrometer reads to 0.1 °Blg (the
// companion shows its converted gravities so), and volumes and CO2 levels
// keep two so that 5 gal (18.93 l) or 2.45 volumes come through.
constexpr int kGravityDecimals = 1;
constexpr int kVolumeDecimals = 2;
constexpr int kCarbonationDecimals = 2;

// The range the Balling formula covers, as the companion says it:
// original gravity up to 45 °Blg, final from -3 °Blg.
constexpr double kLowestBalling = -3;
constexpr double kHighestBalling = 45;

std::string Put(std::string_view pattern, std::string_view key, std::string_view value) {
  std::string text(pattern);
  if (const std::size_t at = text.find(key); at != std::string::npos) {
    text.replace(at, key.size(), value);
  }
  return text;
}

std::string Put(std::string_view pattern, std::string_view key1, std::string_view value1,
                std::string_view key2, std::string_view value2) {
  return Put(Put(pattern, key1, value1), key2, value2);
}

// A value's text for a field, or the problem that keeps it out.
struct Taken {
  std::string text;
  bool problem = false;
};

Taken Problem(std::string text) { return {std::move(text), true}; }

Taken Shown(Extended value, int decimals, char separator) {
  return {ShowNumber(RoundTo(value, decimals), separator)};
}

Taken NotANumber(std::string_view value, const Amount& amount) {
  return Problem(Put(kUnreadableNumber, "{value}", value, "{text}", amount.number));
}

Taken OutOfRange(std::string_view value, const Amount& amount) {
  std::string text = amount.number;
  if (!amount.unit.empty()) text.append(" ").append(amount.unit);
  return Problem(Put(kOutOfRange, "{value}", value, "{text}", text));
}

Taken UnknownUnit(std::string_view value, const Amount& amount) {
  return Problem(Put(kUnknownUnit, "{value}", value, "{unit}", amount.unit));
}

// A gravity as °Blg: SG by the companion's inverse of the window's own
// density formula, a sugar percentage as it is.
Taken Gravity(std::string_view value, const Amount& amount, char separator) {
  const std::optional<GravityScale> scale = GravityScaleOf(amount.unit);
  if (!scale) return UnknownUnit(value, amount);
  try {
    const double read = ReadDouble(amount.number, '.');
    const double balling = *scale == GravityScale::kSpecificGravity ? DensityToBalling(read) : read;
    if (!(balling >= kLowestBalling && balling <= kHighestBalling)) {
      return OutOfRange(value, amount);
    }
    return Shown(Extended(balling), kGravityDecimals, separator);
  } catch (const EConvertError&) {
    return NotANumber(value, amount);
  } catch (const Exception&) {
    return OutOfRange(value, amount);
  }
}

Taken Volume(std::string_view value, const Amount& amount, char separator) {
  const std::optional<Extended> litres_per = LitresPer(amount.unit);
  if (!litres_per) return UnknownUnit(value, amount);
  try {
    const Extended litres = ReadNumber(amount.number, '.') * *litres_per;
    if (!(litres > Extended(std::int64_t{0}))) return OutOfRange(value, amount);
    return Shown(Extended(litres.StoreDouble()), kVolumeDecimals, separator);
  } catch (const EConvertError&) {
    return NotANumber(value, amount);
  } catch (const Exception&) {
    return OutOfRange(value, amount);
  }
}

// Volumes of CO2 per volume of beer, as the classic window's level.
Taken Carbonation(std::string_view value, const Amount& amount, char separator) {
  if (!amount.unit.empty() && amount.unit != "vols") return UnknownUnit(value, amount);
  try {
    const double level = ReadDouble(amount.number, '.');
    if (!(level > 0)) return OutOfRange(value, amount);
    return Shown(Extended(level), kCarbonationDecimals, separator);
  } catch (const EConvertError&) {
    return NotANumber(value, amount);
  } catch (const Exception&) {
    return OutOfRange(value, amount);
  }
}

using Convert = Taken (*)(std::string_view, const Amount&, char);

// One classic field from one amount: its text, or a problem named.
void Take(Fill& fill, std::string_view control, std::string_view value,
          const std::optional<Amount>& amount, Convert convert, char separator) {
  if (!amount) {
    fill.problems.push_back(Put(kMissing, "{value}", value));
    return;
  }
  Taken taken = convert(value, *amount, separator);
  if (taken.problem) {
    fill.problems.push_back(std::move(taken.text));
  } else {
    fill.classic.push_back({control, std::move(taken.text)});
  }
}

}  // namespace

Fill MapRecipe(const Recipe& recipe, NumberFormat format) {
  const char separator = format.decimal_separator;
  Fill fill;
  Take(fill, controls::OG_BN, kOriginalGravity, recipe.original_gravity, Gravity, separator);
  Take(fill, controls::FG_BN, kFinalGravity, recipe.final_gravity, Gravity, separator);
  Take(fill, controls::nb_okno, kCarbonation, recipe.carbonation, Carbonation, separator);
  Take(fill, controls::vp_okno, kBatchSize, recipe.batch_size, Volume, separator);
  if (!recipe.style) {
    fill.problems.push_back(Put(kMissing, "{value}", kStyle));
  } else if (const std::optional<std::size_t> style = MatchStyle(*recipe.style)) {
    fill.style = style;
  } else {
    fill.problems.push_back(Put(kStyleNotListed, "{style}", *recipe.style));
  }
  // The companion's SG reading shows the final gravity in both units, when
  // the file gives it in SG and it went into FG_BN.
  // Iterator algorithms: the WebAssembly build's library has no std::ranges ones.
  const bool final_taken =
      std::any_of(fill.classic.begin(), fill.classic.end(),
                  [](const FieldText& field) { return field.control == controls::FG_BN; });
  if (final_taken && GravityScaleOf(recipe.final_gravity->unit) == GravityScale::kSpecificGravity) {
    fill.companion_gravity_sg =
        ShowNumber(ReadNumber(recipe.final_gravity->number, '.'), separator);
  }
  return fill;
}

std::string FillMessage(std::string_view listed_name, const Fill& fill) {
  if (fill.problems.empty()) return {};
  std::string problems;
  for (const std::string& problem : fill.problems) {
    if (!problems.empty()) problems += "; ";
    problems += problem;
  }
  return Put(kPartial, "{name}", listed_name, "{problems}", problems);
}

std::string ListedName(const Recipe& recipe, std::size_t index) {
  if (recipe.name.find_first_not_of(" \t\r\n") != std::string::npos) return recipe.name;
  return Put(kUnnamed, "{number}", std::to_string(index + 1));
}

}  // namespace speise::recipe
