// SPDX-License-Identifier: GPL-3.0-or-later
// The companion panel's markup, written from the companion's table like the
// window's: groups of rows with every control an element whose id is its
// name, in the table's order, which is the tab order; each control's cell
// goes to the page's stylesheet.
#pragma once

#include <ostream>

namespace speise::web {

void WriteCompanion(std::ostream& html, std::ostream& css);

// The facts of the companion's table the markup carries, as a JSON object
// for the tests: the switch key, the window's fields it follows, the
// colours of messages and warnings and each control's kind.
void WriteCompanionFacts(std::ostream& json);

}  // namespace speise::web
