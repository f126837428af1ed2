// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling sheet in the page: the core's sheet written as hidden markup
// that only the printed page shows, each figure a place the page's script
// fills from the control of the same name just before printing; and the
// companion's "Drukuj" button.
#pragma once

#include <ostream>

namespace speise::web {

void WriteSheet(std::ostream& html);

// The button that prints the page, for the end of the per-bottle group; it
// carries the companion's words for results that do not stand, which refuse
// the printing, and has a line beside it to say so.
void WritePrintButton(std::ostream& html);

}  // namespace speise::web
