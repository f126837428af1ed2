// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recipe/recipe_chooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <string>

#include "core/recipe/recipe_texts.h"
#include "ui/utf8_text.h"

namespace speise::recipe {
namespace {}  // namespace

RecipeChooser::RecipeChooser(const std::vector<Recipe>& recipes, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(FromUtf8(kChooserTitle));
  auto* prompt = new QLabel(FromUtf8(kChooserPrompt), this);
  prompt->setBuddy(list_);
  list_->setAccessibleName(FromUtf8(kChooserPrompt));
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    list_->addItem(QString::fromStdString(ListedName(recipes[i], i)));
  }
  list_->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

std::size_t RecipeChooser::Chosen() const {
  return static_cast<std::size_t>(std::max(list_->currentRow(), 0));
}

std::optional<std::size_t> ChooseRecipe(QWidget* parent, const std::vector<Recipe>& recipes) {
  if (recipes.size() == 1) return 0;
  RecipeChooser chooser(recipes, parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Chosen();
}

}  // namespace speise::recipe
