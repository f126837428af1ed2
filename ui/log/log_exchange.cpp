// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_exchange.h"

#include <QDateTime>
#include <QSaveFile>

#include "core/log/log_csv.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "ui/log/log_json.h"
#include "ui/log/log_store.h"

namespace speise::log {

namespace {

// Written whole or not at all: a file that was there stays as it was when
// the writing fails.
QString Write(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
    return {};
  }
  return QString::fromStdString(Fill(kExportFailed, {{"file", path.toStdString()}}));
}

}  // namespace

QString ImportFile(LogStore& store, const QString& path) {
  const LogFile file = ReadLogFile(path);
  if (!file.refusal.isEmpty()) return file.refusal;
  const std::optional<ImportCounts> counts = store.Import(file.entries);
  if (!counts) return store.Problem();
  return QString::fromStdString(Fill(kImported, {{"added", std::to_string(counts->added)},
                                                 {"updated", std::to_string(counts->updated)},
                                                 {"skipped", std::to_string(counts->skipped)}}));
}

QString ExportJson(std::span<const Entry> entries, const QString& path) {
  return Write(path, WriteLogFile(entries));
}

QString ExportCsv(std::span<const Entry> entries, const QString& path, char separator) {
  const std::string csv = WriteCsv(
      entries, separator, [](std::string_view saved) { return LocalTime(saved).toStdString(); });
  return Write(path, QByteArray::fromStdString(csv));
}

QString LocalTime(std::string_view saved) {
  const QDateTime utc = QDateTime::fromString(
      QString::fromUtf8(saved.data(), static_cast<qsizetype>(saved.size())), Qt::ISODate);
  return utc.toLocalTime().toString("yyyy-MM-dd HH:mm");
}

}  // namespace speise::log
