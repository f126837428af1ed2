// SPDX-License-Identifier: GPL-3.0-or-later
// The commands loaded at their first use, as the module's one entry hands
// them to the program.
#include <memory>

#include "ui/extras/extras.h"
#include "ui/extras/linked_extras.h"
#include "ui/log/log_keeper.h"
#include "ui/recipe/open_recipe.h"
#include "ui/sheet/sheet_commands.h"

namespace speise {
namespace {

class ModuleExtras final : public Extras {
 public:
  std::unique_ptr<LogKeeping> KeepLog(TForm1& form) override {
    return std::make_unique<log::LogKeeper>(form);
  }
  void OpenRecipe(TForm1& form) override { recipe::OpenRecipe(form); }
  void PrintSheet(TForm1& classic, QWidget* parent) override {
    speise::PrintSheet(classic, parent);
  }
  void SaveSheetAsPdf(TForm1& classic, QWidget* parent) override {
    speise::SaveSheetAsPdf(classic, parent);
  }
};

}  // namespace

ExtrasFound LinkedExtras() { return {speise_extras(), {}}; }

}  // namespace speise

speise::Extras* speise_extras() {
  static speise::ModuleExtras extras;
  return &extras;
}
