// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's bottling log: one SQLite file in the user's data directory,
// written ahead (WAL) with each change one transaction, so that a process
// killed at any moment leaves every committed entry readable. When the file
// cannot be used the store says why in one line and the calculator goes on
// without it.
#pragma once

#include <QSqlError>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/log/log_entry.h"

namespace speise::log {

// The schema this program writes; a file of a higher one is refused.
inline constexpr int kSchemaVersion = 2;

struct ImportCounts {
  std::size_t added = 0;
  std::size_t updated = 0;
  std::size_t skipped = 0;
};

// What the log window lists of an entry, read without its whole record.
struct ListRow {
  std::string id;
  std::string saved;
  std::string name;
  char separator = ',';  // of the texts below
  std::string style;
  std::string reserve;  // ObRez
  std::string sugar;    // mcdod_okno

  bool operator==(const ListRow&) const = default;
};

class LogStore {
 public:
  struct Options {
    // A cap on the file's pages: reaching it is what a full disk looks like
    // to the store, so the tests can fill one. 0 leaves SQLite's own.
    int max_pages = 0;
    // How long to wait for another program's lock before giving up.
    int busy_timeout_ms = 1000;
  };

  // Opens the file, creating it and its folder when missing, and brings an
  // older schema up to date.
  explicit LogStore(QString path);
  LogStore(QString path, Options options);
  ~LogStore();
  LogStore(const LogStore&) = delete;
  LogStore& operator=(const LogStore&) = delete;

  // log.sqlite in the application's data directory (the XDG one on Linux).
  [[nodiscard]] static QString DefaultPath();

  // Whether the log can be used; once a change fails it stays unusable for
  // the rest of the run, so no later save can make things worse.
  [[nodiscard]] bool IsAvailable() const { return problem_.isEmpty(); }
  // The line that says why the log cannot be used; empty while it can.
  [[nodiscard]] const QString& Problem() const { return problem_; }

  // Each of these is one transaction; false (and Problem() set) when it fails.
  // An unnamed entry saved may make the oldest unnamed ones fall out.
  bool Save(const Entry& entry);
  // Puts an entry back as it was (undo of a delete), without pruning.
  bool Restore(const Entry& entry);
  bool Rename(const std::string& id, const std::string& name, const std::string& changed);
  bool Remove(const std::string& id);
  [[nodiscard]] std::optional<ImportCounts> Import(std::span<const Entry> entries);

  // Every entry, newest first; empty when the log cannot be read.
  [[nodiscard]] std::vector<Entry> Entries();
  // What the list shows of every entry, newest first, read from the
  // columns beside the records; empty when the log cannot be read.
  [[nodiscard]] std::vector<ListRow> Rows();
  // The whole entry of this id; nullopt when there is none (or the log
  // cannot be read, then Problem() says why).
  [[nodiscard]] std::optional<Entry> Find(const std::string& id);

 private:
  bool Open(const Options& options);
  bool Fail(const QSqlError& error);
  bool Fail(const QString& reason);

  QString path_;
  QString connection_;
  QString problem_;
};

}  // namespace speise::log
