// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log, recipes and the bottling sheet: commands whose code, and
// the libraries only they need (Qt SQL, Qt Print Support), are loaded at
// their first use, so that the calculator starts without them. The program
// finds them in a module beside it; tests link them in.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace speise {

class TForm1;

// The log as the windows ask for it; it hears every later "Oblicz" itself.
class LogKeeping {
 public:
  virtual ~LogKeeping() = default;
  // An "Oblicz" that ended before the log was there.
  virtual void CalculationEnded(bool clean) = 0;
  // Shows and raises the log window.
  virtual void OpenWindow() = 0;
};

class Extras {
 public:
  virtual ~Extras() = default;
  [[nodiscard]] virtual std::unique_ptr<LogKeeping> KeepLog(TForm1& form) = 0;
  virtual void OpenRecipe(TForm1& form) = 0;
  virtual void PrintSheet(TForm1& classic, QWidget* parent) = 0;
  virtual void SaveSheetAsPdf(TForm1& classic, QWidget* parent) = 0;
};

// Where the commands come from: the loaded module's, or linked-in ones.
// Null with a reason when they cannot be had.
struct ExtrasFound {
  Extras* extras = nullptr;
  QString reason;
};
using ExtrasSource = ExtrasFound (*)();

// By default, the module beside the program.
void SetExtrasSource(ExtrasSource source);

enum class Asked { kByTheBrewer, kOnTheWay };

// The commands, loaded at the first call. When they cannot be loaded a box
// says so, each time the brewer asks and once for what runs on the way (the
// log's entry after "Oblicz"), and the calculator goes on without them.
[[nodiscard]] Extras* ExtrasOrSay(QWidget* parent, Asked asked);

}  // namespace speise
