// SPDX-License-Identifier: GPL-3.0-or-later
// "Drukuj…" and "Zapisz jako PDF…": the bottling sheet of the calculation
// the windows show now, by their shortcuts (Ctrl+P, Ctrl+Shift+S) and in a
// window's actions; the printing itself is loaded at its first use.
#pragma once

#include <QKeySequence>

class QWidget;

namespace speise {

class TForm1;

// The keys of both commands wherever a sheet is printed (the log window's
// too): the platform's print key (Ctrl+P) and Ctrl+Shift+S. Made once the
// application is there: a standard key's binding asks the platform.
[[nodiscard]] QKeySequence SheetPrintKeys();
[[nodiscard]] QKeySequence SheetSavePdfKeys();

// Both commands as actions of a window, which is where their dialogs and boxes open.
void AddSheetShortcuts(QWidget& window, TForm1& classic);

}  // namespace speise
