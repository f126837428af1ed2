// SPDX-License-Identifier: GPL-3.0-or-later
// The log's files on the desktop: a JSON file of the whole log to move it to
// another machine or the page, the same read back as a merge, and a CSV
// file for spreadsheets. Each gives the one line the brewer is shown.
#pragma once

#include <QString>
#include <span>

#include "core/log/log_entry.h"

namespace speise::log {

class LogStore;

// Reads a log file and merges it into the store: the counts when it was
// taken, or why it was refused (then the store is as it was).
[[nodiscard]] QString ImportFile(LogStore& store, const QString& path);

// Writes the entries (newest first) as JSON or CSV; an empty text when the
// file was written, else why not.
[[nodiscard]] QString ExportJson(std::span<const Entry> entries, const QString& path);
[[nodiscard]] QString ExportCsv(std::span<const Entry> entries, const QString& path,
                                char separator);

// When an entry was saved, in the user's time zone, as kClockTime writes it
// (the CSV's date column too): "2026-12-15 19:04".
[[nodiscard]] QString LocalTime(std::string_view saved);

}  // namespace speise::log
