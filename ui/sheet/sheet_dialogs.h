// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet already made, printed through the print dialog or saved as PDF
// through a file dialog: shared by the calculator's commands and the log
// window's, so that both ask and answer alike.
#pragma once

#include <QString>

#include "core/sheet/sheet.h"
#include "ui/extras/sheet_actions.h"

class QWidget;

namespace speise {

// Each gives an empty text when done or cancelled, else the Polish line
// that says why not; the caller shows it as its window shows messages.
[[nodiscard]] QString PrintSheetWithDialog(const sheet::Sheet& sheet, QWidget* parent);
// stem names the file offered ("karta-rozlewu-2026-12-15"), in the home folder.
[[nodiscard]] QString SaveSheetPdfWithDialog(const sheet::Sheet& sheet, const QString& stem,
                                             QWidget* parent);

}  // namespace speise
