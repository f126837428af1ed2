// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the bottling sheet on one portrait page: read at arm's length on a
// kitchen table, so large type, plain headings and tables with lines.
#pragma once

#include "core/sheet/sheet.h"

class QPagedPaintDevice;

namespace speise {

// The page layout both the PDF and the printer get: A4 portrait, 15 mm
// margins.
void UseSheetPageLayout(QPagedPaintDevice& device);

// Paints the sheet inside the device's paint rectangle, on its first page;
// the type shrinks as far as needed to keep it on that one page. False when
// the device cannot be painted on.
bool PaintSheet(QPagedPaintDevice& device, const sheet::Sheet& sheet);

}  // namespace speise
