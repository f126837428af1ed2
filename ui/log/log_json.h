// SPDX-License-Identifier: GPL-3.0-or-later
// The log's exchange format (docs/log-format.md) read with Qt's JSON parser
// and written by core/log/log_json_writer.h: the same object is an entry in
// a file and a record in the store.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "core/log/log_entry.h"

namespace speise::log {

// The entry an object holds, or nullopt with the member that is missing or
// wrong, named with its path ("classic.ObRez").
[[nodiscard]] std::optional<Entry> EntryFromJson(const QJsonObject& object, QString& bad_member);

// A whole log file, entries in the order given.
[[nodiscard]] QByteArray WriteLogFile(std::span<const Entry> entries);

// A file read for import: its entries, or the message that refuses it (and
// then nothing may change).
struct LogFile {
  std::vector<Entry> entries;
  QString refusal;
};
[[nodiscard]] LogFile ReadLogFile(const QByteArray& bytes);
// The same from a file on disk; one larger than the format allows is
// refused before it is read.
[[nodiscard]] LogFile ReadLogFile(const QString& path);

}  // namespace speise::log
