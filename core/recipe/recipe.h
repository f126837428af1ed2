// SPDX-License-Identifier: GPL-3.0-or-later
// A recipe as read from a brewing program's file, and what it puts into the
// calculator: the gravities, the batch size, the style and the carbonation,
// as the texts a brewer would type. The front ends parse the files; every
// number, unit and name is judged here, so both editions fill the same texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/number_format.h"

namespace speise::recipe {

// A number as the file writes it (a '.' decimal point, an optional
// exponent) with the unit the file gives it in, lower-case as the formats
// name them: "sg", "plato", "brix" for a gravity, "l", "gal", "ml", ... for a
// volume, "vols" for carbonation.
struct Amount {
  std::string number;
  std::string unit;
};

// Each member is empty when the file does not give it.
struct Recipe {
  std::string name;
  std::optional<Amount> original_gravity;
  std::optional<Amount> final_gravity;
  std::optional<Amount> batch_size;
  std::optional<Amount> carbonation;
  std::optional<std::string> style;
};

// A text for one of the classic window's fields.
struct FieldText {
  std::string_view control;
  std::string text;
};

// What a recipe fills: the classic fields it has values for, in the
// window's order, the style list's entry of the same name, the companion's
// SG reading (the final gravity, when the file gives it as SG), and one
// line for each value that is missing or cannot be used.
struct Fill {
  std::vector<FieldText> classic;
  std::optional<std::size_t> style;
  std::optional<std::string> companion_gravity_sg;
  std::vector<std::string> problems;
};

[[nodiscard]] Fill MapRecipe(const Recipe& recipe, NumberFormat format);

// The message after filling: empty when every value was taken, otherwise
// the recipe's name as listed and each problem, and that those fields
// were left as they were.
[[nodiscard]] std::string FillMessage(std::string_view listed_name, const Fill& fill);

// The style list's entry whose name equals this one but for letter case and
// accents ("bière de garde" is "Biere de Garde"); nothing when none does.
[[nodiscard]] std::optional<std::size_t> MatchStyle(std::string_view name);

// The name a chooser lists a recipe under: its own, or "Przepis nr <n>"
// (n from 1) when it has none.
[[nodiscard]] std::string ListedName(const Recipe& recipe, std::size_t index);

}  // namespace speise::recipe
