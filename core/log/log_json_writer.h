// SPDX-License-Identifier: GPL-3.0-or-later
// The log's exchange format (docs/log-format.md) written straight into one
// string: a log of thousands of entries is written without building a tree
// of objects first. Reading stays with a full JSON parser.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/log/log_entry.h"

namespace speise::log {

// text as a JSON string, quotes included: '"', '\' and the control
// characters escaped, everything else (UTF-8 too) as it is.
void AppendJsonString(std::string& out, std::string_view text);

// One entry as the object the file and the store hold, on one line.
void AppendEntryJson(std::string& out, const Entry& entry);
[[nodiscard]] std::string EntryJson(const Entry& entry);

// A whole log file, entries in the order given, one entry a line.
[[nodiscard]] std::string LogFileJson(std::span<const Entry> entries);

}  // namespace speise::log
