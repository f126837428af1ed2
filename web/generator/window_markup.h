// SPDX-License-Identifier: GPL-3.0-or-later
// The window's markup, written from the window table: every control an
// element whose id is its name, in the rows and order of window_layout.h;
// where each control stands, at both widths, goes to the page's stylesheet.
#pragma once

#include <ostream>

namespace speise::web {

void WriteWindow(std::ostream& html, std::ostream& css);

}  // namespace speise::web
