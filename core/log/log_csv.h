// SPDX-License-Identifier: GPL-3.0-or-later
// The log as CSV for a spreadsheet set up as in Poland: UTF-8 with a
// byte-order mark, ";" between fields, CRLF, the user's decimal separator,
// and no text that a spreadsheet would take for a formula.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/log/log_entry.h"
#include "core/log/log_rules.h"

namespace speise::log {

// The column headings: date, name, style, then the classic fields under the
// names a screen reader gives them.
[[nodiscard]] std::vector<std::string> CsvHeadings();

// One field as a spreadsheet reads it: quoted when it holds ";", '"' or a
// line break, and prefixed with "'" when it starts like a formula and is not
// a number.
[[nodiscard]] std::string CsvField(std::string_view text, char separator);

// The whole file, the entries in the order given (the caller gives them
// newest first). The date column is an entry's saved stamp on the reader's
// clock, which the caller reads from its time zone (core has none), written
// as kClockTime says, alike in every edition.
[[nodiscard]] std::string WriteCsv(std::span<const Entry> entries, char separator,
                                   const std::function<ClockTime(std::string_view)>& clock);

}  // namespace speise::log
