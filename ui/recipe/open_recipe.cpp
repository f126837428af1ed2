// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recipe/open_recipe.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <optional>
#include <string>

#include "core/recipe/recipe_texts.h"
#include "ui/application_title.h"
#include "ui/companion_window.h"
#include "ui/form1.h"
#include "ui/form_fields.h"
#include "ui/message_boxes.h"
#include "ui/recipe/recipe_chooser.h"
#include "ui/recipe/recipe_readers.h"
#include "ui/utf8_text.h"

namespace speise::recipe {
namespace {

void Say(TForm1& form, std::string_view message) {
  ShowNoticeBox(&form, FromUtf8(message), ApplicationTitle());
}

}  // namespace

std::string FillFromRecipe(TForm1& form, const Recipe& recipe, std::size_t index) {
  FormFields fields(form);
  const Fill fill = MapRecipe(recipe, fields.Format());
  for (const FieldText& field : fill.classic) fields.WriteField(field.control, field.text);
  if (fill.style) form.Get<"ComboBox1">()->setCurrentIndex(static_cast<int>(*fill.style));
  if (CompanionWindow* companion = form.Companion(); companion && fill.companion_gravity_sg) {
    companion->Controls().Get<"SgInput">()->setText(
        QString::fromStdString(*fill.companion_gravity_sg));
  }
  return FillMessage(ListedName(recipe, index), fill);
}

void OpenRecipeFile(TForm1& form, const QString& path) {
  const ReadResult read = ReadRecipeFile(path);
  if (!read.error.empty()) {
    Say(form, read.error);
    return;
  }
  const std::optional<std::size_t> chosen = ChooseRecipe(&form, read.recipes);
  if (!chosen) return;
  const std::string message = FillFromRecipe(form, read.recipes.at(*chosen), *chosen);
  if (!message.empty()) Say(form, message);
}

void OpenRecipe(TForm1& form) {
  const QString filter = FromUtf8(kFileFilter) + QStringLiteral(" (*.xml *.json *.XML *.JSON)");
  const QString path =
      QFileDialog::getOpenFileName(&form, FromUtf8(kOpenCommand).remove(u'…'), {}, filter);
  if (!path.isEmpty()) OpenRecipeFile(form, path);
}

}  // namespace speise::recipe
