// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log on a real SQLite file: what is saved is read back, the
// schema steps up from each older version, and every file that cannot be
// used gives its one line and is left as it was.
#include "ui/log/log_store.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "core/log/log_json_writer.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "tests/ui/log/log_test_support.h"
#include "ui/log/log_json.h"

using speise::log::Entry;
using speise::log::LogStore;
using speise::log::test::Made;

namespace {

// Problem() gives the reason wrapped in one common sentence, so the tests compare with the whole
// line and not with the reason alone.
QString Unavailable(std::string_view reason) {
  return QString::fromStdString(speise::log::Fill(speise::log::kUnavailable, {{"reason", reason}}));
}

// A connection of another program to the file, for locks and for files
// made by hand.
class OtherConnection {
 public:
  explicit OtherConnection(const QString& path) {
    // The handle is local on purpose: the connection stays registered under its name, and no copy
    // is kept that would still be in use when the destructor removes it.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(path);
    QVERIFY(db.open());
  }
  ~OtherConnection() {
    // The false keeps Qt from opening the connection again just to close it. The handle is a
    // temporary that is gone before the next statement, as removeDatabase requires.
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  bool Exec(const QString& sql) {
    // The query lives for this call alone, so no unfinished statement stays behind to hold a lock
    // or block the closing.
    QSqlQuery query(QSqlDatabase::database(name_, false));
    return query.exec(sql);
  }
  [[nodiscard]] const QString& Name() const { return name_; }
  // Gives the first column of the first row. A failed statement or an empty result gives an
  // invalid QVariant, which toInt reads as 0 and toString as an empty text.
  QVariant Value(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(sql) || !query.next()) return {};
    return query.value(0);
  }

 private:
  // Connection names are shared by the whole process, and adding one that exists replaces the
  // older connection. A random name keeps this one apart from the store's and from other objects
  // of this class.
  QString name_ = "other-" + QString::number(QRandomGenerator::global()->generate());
};

// A log as the program of schema version 1 wrote it: the records alone.
void MakeVersionOne(const QString& path, const std::vector<Entry>& entries) {
  OtherConnection other(path);
  QVERIFY(other.Exec("PRAGMA journal_mode=WAL"));
  QVERIFY(other.Exec(
      "CREATE TABLE entries (id TEXT PRIMARY KEY, saved TEXT NOT NULL, changed TEXT NOT NULL,"
      " name TEXT NOT NULL, record TEXT NOT NULL) WITHOUT ROWID"));
  QVERIFY(other.Exec("CREATE INDEX entries_by_time ON entries (saved DESC, id DESC)"));
  for (const Entry& entry : entries) {
    // Bound values need no escaping, which matters for records full of quotes. The five texts
    // below must stand in the order of the table's columns, since the INSERT names none.
    QSqlQuery insert(QSqlDatabase::database(other.Name(), false));
    insert.prepare("INSERT INTO entries VALUES (?, ?, ?, ?, ?)");
    for (const std::string& text :
         {entry.id, entry.saved, entry.changed, entry.name, speise::log::EntryJson(entry)}) {
      insert.addBindValue(QString::fromStdString(text));
    }
    QVERIFY(insert.exec());
  }
  // The version number is what marks the file as an older log. Without it the file would read as
  // version 0, SQLite's default.
  QVERIFY(other.Exec("PRAGMA user_version=1"));
}

// Reads the main database file alone, not the -wal and -shm files SQLite may keep beside it. A
// file that cannot be opened gives an empty digest.
QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

std::vector<std::string> Ids(const std::vector<Entry>& entries) {
  std::vector<std::string> ids;
  ids.reserve(entries.size());
  for (const Entry& entry : entries) ids.push_back(entry.id);
  return ids;
}

// As the program runs as its user, not as root: root ignores a file's
// read-only mode, so the check is made under the "nobody" account.
class AsOrdinaryUser {
 public:
  // Changes the real and effective user for as long as the object lives. When the test does not
  // run as root nothing is changed, as the read-only mode already holds for it.
  AsOrdinaryUser() {
    // The saved id stays root's, to come back to.
    if (geteuid() == 0) changed_ = setresuid(65534, 65534, 0) == 0;
  }
  ~AsOrdinaryUser() {
    // If root cannot be regained, the later tests would run under the wrong account, so the
    // process stops here.
    if (changed_ && setresuid(0, 0, 0) != 0) std::abort();
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  // Set when the switch has succeeded, so the destructor undoes no change that was not made.
  bool changed_ = false;
};

}  // namespace

// Most tests here close a store by leaving a block and then look at the same path through a new
// store or another connection, so what they check comes from the file and not from memory. Each
// test has its own folder.
class LogStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void SavedEntriesAreReadBackNewestFirstAndChangesLast() {
    QTemporaryDir dir;
    const QString path = dir.filePath("data/log.sqlite");  // the folder is made too
    const speise::log::LogFile fixture =
        speise::log::ReadLogFile(speise::log::test::Fixture("two_entries.json"));
    QVERIFY(fixture.refusal.isEmpty());
    {
      LogStore store(path);
      QVERIFY2(store.IsAvailable(), qPrintable(store.Problem()));
      for (const Entry& entry : fixture.entries) QVERIFY(store.Save(entry));
      std::vector<Entry> read = store.Entries();
      QCOMPARE(read.size(), 2U);
      QVERIFY(read[0] == fixture.entries[1]);  // saved later, listed first
      QVERIFY(read[1] == fixture.entries[0]);

      QVERIFY(store.Rename(read[1].id, "APA #12 (butelki)", "2026-12-21T10:00:00Z"));
      QVERIFY(store.Remove(read[0].id));
    }
    // A new store on the same path shows that the rename and the delete reached the file. Of the
    // two entries one is left, with the new name and change time but its first saved time.
    LogStore reopened(path);
    const std::vector<Entry> read = reopened.Entries();
    QCOMPARE(read.size(), 1U);
    QCOMPARE(read[0].name, std::string("APA #12 (butelki)"));
    QCOMPARE(read[0].changed, std::string("2026-12-21T10:00:00Z"));
    QCOMPARE(read[0].saved, fixture.entries[0].saved);
    QCOMPARE(read[0].classic, fixture.entries[0].classic);
    QVERIFY(reopened.Restore(fixture.entries[1]));  // undo of the delete
    QCOMPARE(reopened.Entries().size(), 2U);
  }

  void SavingKeepsTheNewestUnnamedAndEveryNamedEntry() {
    QTemporaryDir dir;
    LogStore store(dir.filePath("log.sqlite"));
    QVERIFY(store.Save(Made(1, 0, "APA #12")));
    // Five more than the limit: the loop saves numbers 2 to kUnnamedKept + 6, so 2 to 6, the
    // oldest unnamed ones, must be gone afterwards.
    const int unnamed = static_cast<int>(speise::log::kUnnamedKept) + 5;
    for (int n = 2; n < 2 + unnamed; ++n) QVERIFY(store.Save(Made(n, n)));
    const std::vector<Entry> kept = store.Entries();
    // The one above the limit is the named entry, which does not count towards it.
    QCOMPARE(kept.size(), speise::log::kUnnamedKept + 1);
    QCOMPARE(kept.back().name, std::string("APA #12"));  // the oldest, yet kept
    const std::vector<std::string> ids = Ids(kept);
    for (int n = 2; n < 7; ++n) {
      QVERIFY(std::find(ids.begin(), ids.end(), Made(n, n).id) == ids.end());
    }
    QCOMPARE(kept.front().id, Made(1 + unnamed, 0).id);
  }

  // Files of each older schema version open and step up to the current one.
  void OlderFilesAreBroughtUpToDate_data() {
    // The column's type is the exact std::function type, and each row wraps its lambda in it,
    // because QFETCH looks for the same type that was added.
    QTest::addColumn<std::function<void(const QString&)>>("make");
    QTest::newRow("no file") << std::function<void(const QString&)>([](const QString&) {});
    // SQLite takes a file of no bytes as an empty database, so this must open like a new log.
    QTest::newRow("an empty file") << std::function<void(const QString&)>([](const QString& path) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
    });
    // Version 0 is also what a database never given a number reports, so a foreign table must not
    // keep the log from being set up.
    QTest::newRow("version 0 with a table of its own")
        << std::function<void(const QString&)>([](const QString& path) {
             OtherConnection other(path);
             QVERIFY(other.Exec("CREATE TABLE notes (text TEXT)"));
             QCOMPARE(other.Value("PRAGMA user_version").toInt(), 0);
           });
  }
  void OlderFilesAreBroughtUpToDate() {
    QFETCH(std::function<void(const QString&)>, make);
    QTemporaryDir dir;
    const QString path = dir.filePath("log.sqlite");
    make(path);
    {
      LogStore store(path);
      QVERIFY2(store.IsAvailable(), qPrintable(store.Problem()));
      QVERIFY(store.Entries().empty());
      QVERIFY(store.Save(Made(1, 1)));
    }
    OtherConnection other(path);
    QCOMPARE(other.Value("PRAGMA user_version").toInt(), speise::log::kSchemaVersion);
    // The WAL mode is stored in the file itself, so a second connection can see that the store has
    // set it.
    QCOMPARE(other.Value("PRAGMA journal_mode").toString(), QString("wal"));
    QCOMPARE(other.Value("SELECT count(*) FROM entries").toInt(), 1);
  }

  // A log of version 1 (the records alone) keeps every entry, and its list
  // reads what each record holds.
  void AVersionOneLogIsListedFromItsRecords() {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.sqlite");
    // The entries are listed newest first, the order the store returns, so they can be compared as
    // they stand.
    std::vector<Entry> entries{Made(3, 30, "Świąteczne APA"), Made(2, 20), Made(1, 10, "RIS")};
    // The middle entry differs in what the list shows: another separator, no style, and one result
    // empty. Its row must take these from its own record and not from its neighbours or a default.
    entries[1].separator = '.';
    entries[1].style.clear();
    entries[1].classic[12] = "1.8";  // ObRez
    entries[1].classic[15] = "";     // mcdod_okno
    MakeVersionOne(path, entries);
    LogStore store(path);
    QVERIFY2(store.IsAvailable(), qPrintable(store.Problem()));
    QVERIFY(store.Entries() == entries);
    // The last two texts of a row are classic[12] and classic[15]. For number 3 they are 15 and
    // 18, for number 1 they are 13 and 16: the index plus the number. The middle row shows the two
    // values set above.
    const std::vector<speise::log::ListRow> expected{
        {Made(3, 30).id, entries[0].saved, "Świąteczne APA", ',', "Dry Stout", "15", "18"},
        {Made(2, 20).id, entries[1].saved, "", '.', "", "1.8", ""},
        {Made(1, 10).id, entries[2].saved, "RIS", ',', "Dry Stout", "13", "16"},
    };
    QVERIFY(store.Rows() == expected);
    OtherConnection other(path);
    QCOMPARE(other.Value("PRAGMA user_version").toInt(), speise::log::kSchemaVersion);
  }

  // Each file that cannot be used: its line, and the file as it was.
  void FilesThatCannotBeUsed_data() {
    QTest::addColumn<std::function<void(const QString&)>>("make");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("as_user");
    QTest::newRow("newer schema") << std::function<void(const QString&)>([](const QString& path) {
      OtherConnection other(path);
      QVERIFY(other.Exec("CREATE TABLE entries (future TEXT)"));
      // One above the current version is the nearest number the store must refuse. Stepping such a
      // file "up" would damage a log it does not understand.
      QVERIFY(other.Exec(QString("PRAGMA user_version=%1").arg(speise::log::kSchemaVersion + 1)));
    }) << Unavailable(speise::log::kReasonNewer)
                                  << false;
    QTest::newRow("junk bytes") << std::function<void(const QString&)>([](const QString& path) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QByteArray junk(qsizetype{64} * 1024, '\0');
      // 64 * 1024 bytes are 16,384 words of four bytes, so the whole buffer is filled. The fixed
      // seed gives the same junk each time.
      QRandomGenerator(23).fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
      file.write(junk);
    }) << Unavailable(speise::log::kReasonCorrupt)
                                << false;
    QTest::newRow("a log with its pages damaged")
        << std::function<void(const QString&)>([](const QString& path) {
             {
               LogStore store(path);
               // All 200 are named, so none is dropped and the table grows over several pages. The
               // block closes the store first, which brings its pages into the main file before
               // they are overwritten.
               for (int n = 1; n <= 200; ++n) QVERIFY(store.Save(Made(n, n, "named")));
             }
             QFile file(path);
             QVERIFY(file.open(QIODevice::ReadWrite));
             QVERIFY(file.size() > 8192);
             file.seek(4096);  // past the header: the table's own pages
             // The damage runs to the old end of the file, so the size and the first page stay as
             // they were. The file still looks like a database at its start, and the fault lies in
             // the pages behind.
             file.write(QByteArray(file.size() - 4096, '\x55'));
           })
        << Unavailable(speise::log::kReasonCorrupt) << false;
    QTest::newRow("version 1 with a record cut short")
        << std::function<void(const QString&)>([](const QString& path) {
             MakeVersionOne(path, {Made(1, 1)});
             OtherConnection other(path);
             // The text is still valid JSON but has one member of the many an entry needs, so the
             // fault shows when the records are read for the step up.
             QVERIFY(other.Exec("UPDATE entries SET record = '{\"id\":\"x\"}'"));
           })
        << Unavailable(speise::log::kReasonCorrupt) << false;
    QTest::newRow("read-only file") << std::function<void(const QString&)>([](const QString& path) {
      { LogStore store(path); }
      // A temporary folder is open to its owner alone. The other account must be able to enter it
      // and write there, so that the file's own mode is what stops the store.
      QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::Permissions(0x7777));
      QFile::setPermissions(
          path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }) << Unavailable(speise::log::kReasonReadOnly)
                                    << true;
  }
  void FilesThatCannotBeUsed() {
    QFETCH(std::function<void(const QString&)>, make);
    QFETCH(QString, problem);
    QFETCH(bool, as_user);
    QTemporaryDir dir;
    const QString path = dir.filePath("log.sqlite");
    make(path);
    // Taken after the file is made and before a store opens it, so a change made by opening,
    // reading or the refused save would show at the end.
    const QByteArray before = Digest(path);
    {
      // Declared before the store, so the store is closed while still under the ordinary account.
      // The account is back before the digest is taken again.
      std::optional<AsOrdinaryUser> user;
      if (as_user) user.emplace();
      LogStore store(path);
      QVERIFY(!store.IsAvailable());
      QCOMPARE(store.Problem(), problem);
      QVERIFY(store.Entries().empty());
      QVERIFY(!store.Save(Made(1, 1)));
      QCOMPARE(store.Problem(), problem);  // the first reason stays
    }
    QCOMPARE(Digest(path), before);
  }

  void ALockHeldByAnotherProgramIsReportedAndLosesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.sqlite");
    // A tenth of a second of waiting is enough here, since the lock is held by this same thread
    // and cannot be released while the store waits.
    const LogStore::Options impatient{.max_pages = 0, .busy_timeout_ms = 100};
    { QVERIFY(LogStore(path).Save(Made(1, 1, "before"))); }
    {
      // Another program holding the whole file.
      OtherConnection other(path);
      // In WAL mode BEGIN EXCLUSIVE alone still lets others read. This locking mode shuts them out
      // too, so even opening the log fails.
      QVERIFY(other.Exec("PRAGMA locking_mode=EXCLUSIVE"));
      QVERIFY(other.Exec("BEGIN EXCLUSIVE"));
      QVERIFY(
          other.Exec("INSERT INTO entries (id, saved, changed, name, record) VALUES ('x', 'x', "
                     "'x', 'x', 'x')"));
      const LogStore opened(path, impatient);
      QCOMPARE(opened.Problem(), Unavailable(speise::log::kReasonLocked));
      QVERIFY(other.Exec("ROLLBACK"));
    }
    {
      // Another program writing while the log is open.
      LogStore in_use(path, impatient);
      QVERIFY2(in_use.IsAvailable(), qPrintable(in_use.Problem()));
      OtherConnection other(path);
      // This takes the write lock and leaves reading free, which is why the store above could open
      // and its save is the step that fails.
      QVERIFY(other.Exec("BEGIN IMMEDIATE"));
      QVERIFY(!in_use.Save(Made(2, 2, "while locked")));
      QCOMPARE(in_use.Problem(), Unavailable(speise::log::kReasonLocked));
      QVERIFY(other.Exec("ROLLBACK"));
    }
    LogStore after(path);
    // Neither the row rolled back nor the entry refused while locked may appear: the one entry
    // saved before the locks is all there is.
    QCOMPARE(Ids(after.Entries()), std::vector<std::string>{Made(1, 1).id});
  }

  // A full disk, as the file's page cap makes one: the save that does not fit
  // fails whole, every one before it stays.
  void AFullDiskKeepsEverySaveThatEnded() {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.sqlite");
    std::vector<std::string> saved;
    {
      LogStore store(path, {.max_pages = 12, .busy_timeout_ms = 100});
      QVERIFY2(store.IsAvailable(), qPrintable(store.Problem()));
      // The loop ends at the first save that fails, so the list holds just the ids whose save
      // reported success. The 1000 is a bound in case the cap never takes effect.
      for (int n = 1; n <= 1000 && store.Save(Made(n, n, "named")); ++n) {
        saved.push_back(Made(n, n).id);
      }
      // Tells a loop ended by the full file from one that ran to its bound or failed for another
      // reason.
      QCOMPARE(store.Problem(), Unavailable(speise::log::kReasonFull));
      QVERIFY(!saved.empty());
    }
    LogStore reopened(path);
    std::vector<std::string> read = Ids(reopened.Entries());
    // The store lists the newest first while the ids were gathered oldest first. Sorting brings
    // them together because the made ids grow with their number as text.
    std::sort(read.begin(), read.end());
    QCOMPARE(read, saved);
    OtherConnection other(path);
    QCOMPARE(other.Value("PRAGMA integrity_check").toString(), QString("ok"));
  }
};

// The store needs no widgets, but Qt loads its SQL drivers as plugins and needs an application
// object for that, which this main provides.
QTEST_GUILESS_MAIN(LogStoreTest)
#include "log_store_test.moc"
