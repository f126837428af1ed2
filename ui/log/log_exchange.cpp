// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_exchange.h"

#include <QDateTime>
#include <QSaveFile>
#include <array>
#include <cstdio>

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

// A saved stamp (UTC) on this machine's clock.
ClockTime ClockOf(std::string_view saved) {
  const QDateTime local =
      QDateTime::fromString(QString::fromUtf8(saved.data(), static_cast<qsizetype>(saved.size())),
                            Qt::ISODate)
          .toLocalTime();
  // The stores keep only checked stamps; an unreadable one shows as zeros.
  if (!local.isValid()) return {};
  const QDate date = local.date();
  const QTime time = local.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute()};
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
  const std::string csv = WriteCsv(entries, separator, ClockOf);
  return Write(path, QByteArray::fromStdString(csv));
}

QString LocalTime(std::string_view saved) {
  return QString::fromStdString(ClockTimeText(ClockOf(saved)));
}

}  // namespace speise::log
