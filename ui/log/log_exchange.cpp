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

// The digits of saved[at, at + count) as a number; -1 when one is no digit.
int Digits(std::string_view saved, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (saved[i] < '0' || saved[i] > '9') return -1;
    value = value * 10 + (saved[i] - '0');
  }
  return value;
}

// A saved stamp (UTC) on this machine's clock. A long log's list shows
// thousands of these: the stamp's fixed places are read by hand, Qt's
// format parser only for a stamp of another shape.
ClockTime ClockOf(std::string_view saved) {
  QDateTime utc;
  if (saved.size() == 20 && saved[4] == '-' && saved[7] == '-' && saved[10] == 'T' &&
      saved[13] == ':' && saved[16] == ':' && saved[19] == 'Z') {
    utc =
        QDateTime(QDate(Digits(saved, 0, 4), Digits(saved, 5, 2), Digits(saved, 8, 2)),
                  QTime(Digits(saved, 11, 2), Digits(saved, 14, 2), Digits(saved, 17, 2)), Qt::UTC);
  }
  if (!utc.isValid()) {
    utc = QDateTime::fromString(
        QString::fromUtf8(saved.data(), static_cast<qsizetype>(saved.size())), Qt::ISODate);
  }
  const QDateTime local = utc.toLocalTime();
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
