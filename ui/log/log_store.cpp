// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_store.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>
#include <array>
#include <utility>

#include "core/log/log_json_writer.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "ui/log/log_json.h"

namespace speise::log {

namespace {

// Each step brings the schema from its place in the list to the next
// version; step 0 makes the file of version 1 from an empty one. Version 2
// keeps the list's columns beside the record, so that a long log opens into
// its list without reading every record.
using Step = std::array<const char*, 8>;
constexpr std::array<Step, kSchemaVersion> kMigrations{{
    {"CREATE TABLE entries (id TEXT PRIMARY KEY, saved TEXT NOT NULL, changed TEXT NOT NULL,"
     " name TEXT NOT NULL, record TEXT NOT NULL) WITHOUT ROWID",
     "CREATE INDEX entries_by_time ON entries (saved DESC, id DESC)"},
    {"ALTER TABLE entries ADD COLUMN separator TEXT NOT NULL DEFAULT ','",
     "ALTER TABLE entries ADD COLUMN style TEXT NOT NULL DEFAULT ''",
     "ALTER TABLE entries ADD COLUMN reserve TEXT NOT NULL DEFAULT ''",
     "ALTER TABLE entries ADD COLUMN sugar TEXT NOT NULL DEFAULT ''",
     // The list reads the index alone, never the records beside it.
     "DROP INDEX entries_by_time",
     "CREATE INDEX entries_listed ON entries"
     " (saved DESC, id DESC, name, separator, style, reserve, sugar)",
     // A record without these members fails the step (NOT NULL): damage.
     "UPDATE entries SET separator = json_extract(record, '$.separator'),"
     " style = json_extract(record, '$.style'),"
     " reserve = json_extract(record, '$.classic.ObRez'),"
     " sugar = json_extract(record, '$.classic.mcdod_okno')"},
}};

// SQLite's primary result codes for what the brewer can be told about.
enum SqliteCode : int {
  kPerm = 3,
  kBusy = 5,
  kLocked = 6,
  kReadOnly = 8,
  kFull = 13,
  kCantOpen = 14,
  kAuth = 23,
};

QString Unavailable(std::string_view reason) {
  return QString::fromStdString(Fill(kUnavailable, {{"reason", reason}}));
}

// The reason a failed statement gives the brewer. A file that cannot be
// made (a folder without the right to write) counts as read-only; whatever
// else goes wrong inside the file counts as damage.
std::string_view ReasonOf(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
  if (!ok) return kReasonCorrupt;
  switch (code) {
    case kBusy:
    case kLocked:
      return kReasonLocked;
    case kReadOnly:
    case kPerm:
    case kCantOpen:
    case kAuth:
      return kReasonReadOnly;
    case kFull:
      return kReasonFull;
    default:
      return kReasonCorrupt;
  }
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LogStore::LogStore(QString path) : LogStore(std::move(path), Options{}) {}

LogStore::LogStore(QString path, Options options)
    : path_(std::move(path)), connection_("speise-log-" + QUuid::createUuid().toString()) {
  if (!Open(options)) {
    // Let go of the file at once, so that another program may take it.
    QSqlDatabase::database(connection_, false).close();
  }
}

LogStore::~LogStore() {
  QSqlDatabase::database(connection_, false).close();
  QSqlDatabase::removeDatabase(connection_);
}

QString LogStore::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/log.sqlite";
}

bool LogStore::Fail(const QSqlError& error) { return Fail(Unavailable(ReasonOf(error))); }

bool LogStore::Fail(const QString& problem) {
  if (problem_.isEmpty()) problem_ = problem;
  return false;
}

namespace {

// Runs the statements as one transaction that takes the write lock at
// once; the body gives false (its error in error) to roll back.
template <typename Body>
bool InTransaction(QSqlDatabase& db, QSqlError& error, Body&& body) {
  QSqlQuery query(db);
  if (!query.exec("BEGIN IMMEDIATE")) {
    error = query.lastError();
    return false;
  }
  if (body(error) && query.exec("COMMIT")) return true;
  if (!error.isValid()) error = query.lastError();
  QSqlQuery(db).exec("ROLLBACK");
  return false;
}

bool Run(QSqlQuery& query, QSqlError& error) {
  if (query.exec()) return true;
  error = query.lastError();
  return false;
}

bool Run(QSqlDatabase& db, const QString& sql, QSqlError& error) {
  QSqlQuery query(db);
  if (query.exec(sql)) return true;
  error = query.lastError();
  return false;
}

}  // namespace

bool LogStore::Open(const Options& options) {
  const QFileInfo file(path_);
  if (!QDir().mkpath(file.absolutePath())) return Fail(Unavailable(kReasonReadOnly));
  // SQLite opens a file it may not write for reading without a word; the
  // first save would fail, so say so now.
  if (file.exists() && !file.isWritable()) return Fail(Unavailable(kReasonReadOnly));
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
  if (!db.isValid()) return Fail(Unavailable(kReasonCorrupt));
  db.setDatabaseName(path_);
  db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busy_timeout_ms));
  if (!db.open()) return Fail(db.lastError());

  QSqlError error;
  QSqlQuery version(db);
  if (!version.exec("PRAGMA user_version") || !version.next()) return Fail(version.lastError());
  const int found = version.value(0).toInt();
  version.finish();
  if (found > kSchemaVersion) return Fail(Unavailable(kReasonNewer));
  // A damaged file may still open; reading its whole table finds out before
  // anything is written to it.
  if (found > 0) {
    QSqlQuery count(db);
    if (!count.exec("SELECT count(*) FROM entries") || !count.next()) {
      return Fail(count.lastError());
    }
  }

  // Written ahead, and each commit on the disk before it returns, so that
  // neither a killed process nor a lost power takes a saved entry with it.
  QSqlQuery mode(db);
  if (!mode.exec("PRAGMA journal_mode=WAL") || !mode.next()) return Fail(mode.lastError());
  if (mode.value(0).toString() != "wal") return Fail(Unavailable(kReasonReadOnly));
  mode.finish();
  if (!Run(db, "PRAGMA synchronous=FULL", error)) return Fail(error);
  if (options.max_pages > 0 &&
      !Run(db, QString("PRAGMA max_page_count=%1").arg(options.max_pages), error)) {
    return Fail(error);
  }

  // A file up to date is not written; taking the write lock is the check
  // that it can be.
  if (found == kSchemaVersion) {
    if (!Run(db, "BEGIN IMMEDIATE", error) || !Run(db, "ROLLBACK", error)) return Fail(error);
    return true;
  }
  // Every step from the file's version up, in one transaction with the new
  // version number, so that the steps are done whole or not at all.
  const int start = found;
  const bool migrated = InTransaction(db, error, [&](QSqlError& step_error) {
    for (int step = start; step < kSchemaVersion; ++step) {
      for (const char* sql : kMigrations[static_cast<std::size_t>(step)]) {
        if (sql != nullptr && !Run(db, sql, step_error)) return false;
      }
    }
    return Run(db, QString("PRAGMA user_version=%1").arg(kSchemaVersion), step_error);
  });
  return migrated || Fail(error);
}

namespace {

bool Insert(QSqlDatabase& db, const Entry& entry, QSqlError& error) {
  QSqlQuery query(db);
  query.prepare(
      "INSERT OR REPLACE INTO entries (id, saved, changed, name, separator, style, reserve, sugar,"
      " record) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  query.addBindValue(Q(entry.id));
  query.addBindValue(Q(entry.saved));
  query.addBindValue(Q(entry.changed));
  query.addBindValue(Q(entry.name));
  query.addBindValue(QString(QChar::fromLatin1(entry.separator)));
  query.addBindValue(Q(entry.style));
  query.addBindValue(Q(std::string(ClassicText(entry, "ObRez"))));
  query.addBindValue(Q(std::string(ClassicText(entry, "mcdod_okno"))));
  query.addBindValue(QString::fromStdString(EntryJson(entry)));
  return Run(query, error);
}

bool ReadStamps(QSqlDatabase& db, const QString& sql, std::vector<Stamp>& stamps,
                QSqlError& error) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(sql)) {
    error = query.lastError();
    return false;
  }
  while (query.next()) {
    stamps.push_back(
        {query.value(0).toString().toStdString(), query.value(1).toString().toStdString(),
         query.value(2).toString().toStdString(), !query.value(3).toString().isEmpty()});
  }
  return true;
}

bool Delete(QSqlDatabase& db, const std::string& id, QSqlError& error) {
  QSqlQuery query(db);
  query.prepare("DELETE FROM entries WHERE id = ?");
  query.addBindValue(Q(id));
  return Run(query, error);
}

}  // namespace

bool LogStore::Save(const Entry& entry) {
  if (!IsAvailable()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlError error;
  const bool saved = InTransaction(db, error, [&](QSqlError& step_error) {
    if (!Insert(db, entry, step_error)) return false;
    std::vector<Stamp> unnamed;
    if (!ReadStamps(db, "SELECT id, saved, changed, name FROM entries WHERE name = ''", unnamed,
                    step_error)) {
      return false;
    }
    for (const std::string& id : IdsToPrune(unnamed)) {
      if (!Delete(db, id, step_error)) return false;
    }
    return true;
  });
  return saved || Fail(error);
}

bool LogStore::Restore(const Entry& entry) {
  if (!IsAvailable()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlError error;
  return InTransaction(db, error, [&](QSqlError& e) { return Insert(db, entry, e); }) ||
         Fail(error);
}

bool LogStore::Rename(const std::string& id, const std::string& name, const std::string& changed) {
  if (!IsAvailable()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlError error;
  const bool renamed = InTransaction(db, error, [&](QSqlError& step_error) {
    QSqlQuery read(db);
    read.prepare("SELECT record FROM entries WHERE id = ?");
    read.addBindValue(Q(id));
    if (!Run(read, step_error)) return false;
    if (!read.next()) return true;  // deleted meanwhile: nothing to rename
    QString member;
    std::optional<Entry> entry =
        EntryFromJson(QJsonDocument::fromJson(read.value(0).toByteArray()).object(), member);
    read.finish();
    if (!entry) return true;
    entry->name = name;
    entry->changed = changed;
    return Insert(db, *entry, step_error);
  });
  return renamed || Fail(error);
}

bool LogStore::Remove(const std::string& id) {
  if (!IsAvailable()) return false;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlError error;
  return InTransaction(db, error, [&](QSqlError& e) { return Delete(db, id, e); }) || Fail(error);
}

std::optional<ImportCounts> LogStore::Import(std::span<const Entry> entries) {
  if (!IsAvailable()) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlError error;
  ImportCounts counts;
  const bool imported = InTransaction(db, error, [&](QSqlError& step_error) {
    std::vector<Stamp> kept;
    if (!ReadStamps(db, "SELECT id, saved, changed, name FROM entries", kept, step_error)) {
      return false;
    }
    const MergePlan plan = PlanMerge(kept, entries);
    for (const auto* list : {&plan.add, &plan.update}) {
      for (const std::size_t i : *list) {
        if (!Insert(db, entries[i], step_error)) return false;
      }
    }
    counts = {plan.add.size(), plan.update.size(), plan.skipped};
    return true;
  });
  if (!imported) {
    Fail(error);
    return std::nullopt;
  }
  return counts;
}

namespace {

// A record this program did not write whole is damage, not an entry.
std::optional<Entry> FromRecord(const QByteArray& record) {
  QString member;
  return EntryFromJson(QJsonDocument::fromJson(record).object(), member);
}

}  // namespace

std::vector<Entry> LogStore::Entries() {
  if (!IsAvailable()) return {};
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec("SELECT record FROM entries ORDER BY saved DESC, id DESC")) {
    Fail(query.lastError());
    return {};
  }
  std::vector<Entry> entries;
  while (query.next()) {
    std::optional<Entry> entry = FromRecord(query.value(0).toByteArray());
    if (!entry) {
      Fail(Unavailable(kReasonCorrupt));
      return {};
    }
    entries.push_back(std::move(*entry));
  }
  if (query.lastError().isValid()) {
    Fail(query.lastError());
    return {};
  }
  return entries;
}

std::vector<ListRow> LogStore::Rows() {
  if (!IsAvailable()) return {};
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec("SELECT id, saved, name, separator, style, reserve, sugar FROM entries"
                  " ORDER BY saved DESC, id DESC")) {
    Fail(query.lastError());
    return {};
  }
  std::vector<ListRow> rows;
  while (query.next()) {
    const QString separator = query.value(3).toString();
    rows.push_back(
        {query.value(0).toString().toStdString(), query.value(1).toString().toStdString(),
         query.value(2).toString().toStdString(),
         separator.size() == 1 ? separator.front().toLatin1() : ',',
         query.value(4).toString().toStdString(), query.value(5).toString().toStdString(),
         query.value(6).toString().toStdString()});
  }
  if (query.lastError().isValid()) {
    Fail(query.lastError());
    return {};
  }
  return rows;
}

std::optional<Entry> LogStore::Find(const std::string& id) {
  if (!IsAvailable()) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  query.prepare("SELECT record FROM entries WHERE id = ?");
  query.addBindValue(Q(id));
  if (!query.exec()) {
    Fail(query.lastError());
    return std::nullopt;
  }
  if (!query.next()) return std::nullopt;  // deleted meanwhile
  std::optional<Entry> entry = FromRecord(query.value(0).toByteArray());
  if (!entry) Fail(Unavailable(kReasonCorrupt));
  return entry;
}

}  // namespace speise::log
