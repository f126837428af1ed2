// SPDX-License-Identifier: GPL-3.0-or-later
// A recipe the page has read from a file, handed to the core as one text,
// and what it fills handed back as one text: the page parses the file and
// shows the result, the core converts, matches and words the message, as
// on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/number/number_format.h"
#include "core/recipe/recipe.h"

namespace speise::web {

// The page's record: sixteen texts, each ended by a NUL byte: the recipe's
// place in the file (from 0), its name, then for the style, the original
// and final gravity, the batch size and the carbonation in that order a
// flag ("1" given, "" not) followed by the style's name, or by the amount's
// number and unit. Nothing for a record of another shape.
[[nodiscard]] std::optional<std::pair<recipe::Recipe, std::size_t>> ReadRecipeRecord(
    std::string_view record);

// What the recipe fills, as texts each ended by a NUL byte: the style
// list's entry ("" for none), the companion's SG reading ("" for none), the
// message ("" when all was taken), then each classic field's name and text.
[[nodiscard]] std::string LayRecipeFill(const recipe::Recipe& recipe, std::size_t index,
                                        NumberFormat format);

}  // namespace speise::web
