// SPDX-License-Identifier: GPL-3.0-or-later
// "Drukuj…" and "Zapisz jako PDF…": the bottling sheet of the calculation
// the windows show now. While its results do not stand, a box says why, in
// the companion's words, and nothing is printed.
#pragma once

#include "core/sheet/current_calculation.h"

class QMenu;
class QWidget;

namespace speise {

class TForm1;

// The sheet's texts for what the classic window and the companion show now,
// dated today.
[[nodiscard]] sheet::CurrentSheet CurrentSheetOf(TForm1& classic);

// Adds both commands to a menu, and their shortcuts (Ctrl+P, Ctrl+Shift+S)
// to a window; parent is where their dialogs and boxes open.
void AddSheetCommands(QMenu& menu, TForm1& classic, QWidget* parent);
void AddSheetShortcuts(QWidget& window, TForm1& classic);

}  // namespace speise
