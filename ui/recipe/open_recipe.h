// SPDX-License-Identifier: GPL-3.0-or-later
// "Otwórz przepis…": a brewing program's recipe into the window. The
// classic fields are written as typing writes them, so their live handlers
// run; "Oblicz" stays the brewer's to press.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

#include "core/recipe/recipe.h"

namespace speise {
class TForm1;
}

namespace speise::recipe {

// Fills the classic fields, the style choice and, when the companion is
// open, its SG reading; the fields the recipe has no usable value for keep
// their texts. Returns what FillMessage says (empty when all was taken).
std::string FillFromRecipe(TForm1& form, const Recipe& recipe, std::size_t index);

// Reads the file, lets the brewer choose among several recipes, fills the
// window and says in a box what was refused or left out.
void OpenRecipeFile(TForm1& form, const QString& path);

// Asks for the file first.
void OpenRecipe(TForm1& form);

}  // namespace speise::recipe
