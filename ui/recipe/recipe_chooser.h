// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialog that lists a file's recipes by name when it holds
// several, so the brewer picks the one to fill the window from.
#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/recipe/recipe.h"

class QListWidget;

namespace speise::recipe {

class RecipeChooser : public QDialog {
  Q_OBJECT

 public:
  RecipeChooser(const std::vector<Recipe>& recipes, QWidget* parent);

  // The recipe the list has selected; the first one at the start.
  [[nodiscard]] std::size_t Chosen() const;
  [[nodiscard]] QListWidget& List() const { return *list_; }

 private:
  QListWidget* list_;
};

// One recipe: that one, with no dialog. Several: the dialog's choice, or
// nothing when it is cancelled.
[[nodiscard]] std::optional<std::size_t> ChooseRecipe(QWidget* parent,
                                                      const std::vector<Recipe>& recipes);

}  // namespace speise::recipe
