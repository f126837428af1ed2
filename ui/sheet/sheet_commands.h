// SPDX-License-Identifier: GPL-3.0-or-later
// "Drukuj…" and "Zapisz jako PDF…": the bottling sheet of the calculation
// the windows show now. While its results do not stand, a box says why, in
// the companion's words, and nothing is printed.
#pragma once

#include "core/sheet/current_calculation.h"

class QWidget;

namespace speise {

class TForm1;

// The sheet's texts for what the classic window and the companion show now,
// dated today.
[[nodiscard]] sheet::CurrentSheet CurrentSheetOf(TForm1& classic);

// The commands; parent is where their dialogs and boxes open.
void PrintSheet(TForm1& classic, QWidget* parent);
void SaveSheetAsPdf(TForm1& classic, QWidget* parent);

}  // namespace speise
