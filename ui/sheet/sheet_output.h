// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as a PDF file or on a printer, through Qt's print support.
#pragma once

#include <QString>

#include "core/sheet/sheet.h"

class QPrinter;

namespace speise {

// Writes the sheet as a one-page A4 PDF. The file is replaced only once the
// whole of it is written; an empty text means it was, otherwise the Polish
// line that says why not.
[[nodiscard]] QString WriteSheetPdf(const sheet::Sheet& sheet, const QString& path);

// Prints the sheet on a printer the user has set up; false when the printer
// cannot be painted on.
bool PrintSheetOn(QPrinter& printer, const sheet::Sheet& sheet);

}  // namespace speise
