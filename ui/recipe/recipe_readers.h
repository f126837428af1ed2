// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the recipes of a brewing program's file: BeerXML 1.0 with Qt's
// stream reader, BeerJSON 1.0 with Qt's JSON document. The readers only
// find the values and their units; the core judges them.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "core/recipe/recipe.h"

namespace speise::recipe {

// The recipes a file holds, in its order, or why none can be taken: error
// is then one of the messages of recipe_texts.h and recipes is empty.
struct ReadResult {
  std::vector<Recipe> recipes;
  std::string error;
};

// A BeerXML 1.0 document. Any DTD is refused as soon as it is met, before
// a single entity could be declared, let alone expanded.
[[nodiscard]] ReadResult ReadBeerXml(const QByteArray& bytes);

// A BeerJSON 1.0 document.
[[nodiscard]] ReadResult ReadBeerJson(const QByteArray& bytes);

// Either, told apart by the first character after blanks and a byte-order
// mark: '<' for XML, '{' for JSON.
[[nodiscard]] ReadResult ReadRecipes(const QByteArray& bytes);

// A file: one larger than kMaxFileBytes is refused before it is read.
[[nodiscard]] ReadResult ReadRecipeFile(const QString& path);

}  // namespace speise::recipe
