// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's texts for a bottling-log entry: what it kept, with the
// separator the reader uses now. An entry made before the companion was
// opened has no figures of it; those print as dashes.
#pragma once

#include <string>

#include "core/log/log_entry.h"
#include "core/sheet/sheet_source.h"

namespace speise::sheet {

// date is printed as given; separator is the one every number is shown with.
[[nodiscard]] SheetSource FromLogEntry(const log::Entry& entry, char separator, std::string date);

}  // namespace speise::sheet
