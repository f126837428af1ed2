// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log's words and names in the page, as a JSON data block the
// page's script reads when the log is first used: every text from the core's
// log texts, the classic fields an entry keeps and their CSV headings (their
// accessible names), the style names and the companion's inputs. The script
// words nothing itself.
#pragma once

#include <ostream>

namespace speise::web {

void WriteLogTexts(std::ostream& html);

}  // namespace speise::web
