// SPDX-License-Identifier: GPL-3.0-or-later
// The log's files on a real store: a file refused for any reason gives its
// line and changes nothing; export and import move a log without loss or
// duplicates; the CSV carries the user's time and separator.
#include "ui/log/log_exchange.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <ctime>

#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "tests/ui/log/log_test_support.h"
#include "ui/log/log_json.h"
#include "ui/log/log_store.h"

using speise::log::Entry;
using speise::log::LogStore;
using speise::log::test::Fixture;
using speise::log::test::Made;

namespace {

// Builds the expected line from the program's own text constants, so a test checks which message
// comes and the values filled in, while its wording may change freely.
QString Text(std::string_view text,
             std::initializer_list<std::pair<std::string_view, std::string_view>> values = {}) {
  return QString::fromStdString(speise::log::Fill(text, values));
}

}  // namespace

// Import answers with one line whether it worked or not, while both exports answer with an empty
// string on success. Each test that needs files works in its own temporary folder, so no store
// carries over.
class LogExchangeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Local time in the CSV is Warsaw's, whatever the machine's zone.
    qputenv("TZ", "Europe/Warsaw");
    // The C library may have read the zone already. This makes it take the new TZ value before a
    // time is converted.
    tzset();
  }

  // The file column holds a path, except for "junk" and "large": those two words tell the test to
  // make the file itself, which spares the fixtures from holding megabytes.
  void RefusedFilesChangeNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong format") << Fixture("wrong_format.json") << Text(speise::log::kNotALog);
    QTest::newRow("newer version")
        << Fixture("newer_version.json") << Text(speise::log::kNewerVersion, {{"version", "2"}});
    QTest::newRow("truncated") << Fixture("truncated.json") << Text(speise::log::kNotJson);
    QTest::newRow("an entry missing a member")
        << Fixture("missing_member.json")
        << Text(speise::log::kBadEntry, {{"number", "2"}, {"member", "changed"}});
    QTest::newRow("10 MB of junk") << QString("junk") << Text(speise::log::kNotJson);
    QTest::newRow("over 32 MB") << QString("large") << Text(speise::log::kTooLarge);
    QTest::newRow("no such file") << QString("/nonexistent/log.json")
                                  << Text(speise::log::kNotJson);
  }
  void RefusedFilesChangeNothing() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    if (file == "junk" || file == "large") {
      const QString made = dir.filePath(file);
      QFile out(made);
      QVERIFY(out.open(QIODevice::WriteOnly));
      if (file == "junk") {
        // 10 * 1024 * 1024 is 10,485,760 bytes, filled as 2,621,440 words of four bytes with
        // nothing left over. The fixed seed gives the same junk on every run.
        QByteArray junk(qsizetype{10} * 1024 * 1024, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
        QCOMPARE(out.write(junk), junk.size());
      } else {
        // A log of valid entries, but more of them than the format allows.
        const QByteArray start = speise::log::WriteLogFile(std::vector<Entry>{Made(1, 1)});
        out.write(start);
        // Growing the file by resize reaches one byte over the limit, the smallest size that must
        // be refused, without writing all those bytes. The start is a real log, so the size is
        // what sets this file apart from junk.
        QVERIFY(out.resize(static_cast<qint64>(speise::log::kMaxImportBytes) + 1));
      }
      file = made;
    }
    LogStore store(dir.filePath("log.sqlite"));
    // One named and one unnamed entry are in place before the import, so a refused file that
    // touched either kind would show in the comparison below.
    QVERIFY(store.Save(Made(1, 1, "kept")));
    QVERIFY(store.Save(Made(0x5f0c, 2)));
    const std::vector<Entry> before = store.Entries();
    QCOMPARE(speise::log::ImportFile(store, file), message);
    QVERIFY(store.Entries() == before);
    // A refusal concerns the file alone: the store must not take it as its own failure and stop
    // working.
    QVERIFY(store.IsAvailable());
  }

  // The counts can be followed by hand. The phone holds two fixture entries and one of its own,
  // three in all. The desktop holds its own entry and the same two, and gains one from the phone,
  // which makes four.
  void ExportedLogsMergeWithoutDuplicates() {
    QTemporaryDir dir;
    LogStore phone(dir.filePath("phone.sqlite"));
    QCOMPARE(speise::log::ImportFile(phone, Fixture("two_entries.json")),
             Text(speise::log::kImported, {{"added", "2"}, {"updated", "0"}, {"skipped", "0"}}));
    QVERIFY(phone.Save(Made(3, 3)));
    // The id is that of a fixture entry, which the desktop gets under its old name. That is why
    // the merge counts one entry as updated rather than added.
    QVERIFY(phone.Rename("5f0c1e4a9b2d47c6a1e3f07b8d9c2a41", "APA #13", "2026-12-30T12:00:00Z"));
    const QString exported = dir.filePath("log.json");
    QCOMPARE(speise::log::ExportJson(phone.Entries(), exported), QString());

    LogStore desktop(dir.filePath("desktop.sqlite"));
    QVERIFY(desktop.Save(Made(4, 4, "desktop's own")));
    QCOMPARE(speise::log::ImportFile(desktop, Fixture("two_entries.json")),
             Text(speise::log::kImported, {{"added", "2"}, {"updated", "0"}, {"skipped", "0"}}));
    // The phone's log: one new entry, one renamed there later, one the same.
    QCOMPARE(speise::log::ImportFile(desktop, exported),
             Text(speise::log::kImported, {{"added", "1"}, {"updated", "1"}, {"skipped", "1"}}));
    // Importing the same file again must change nothing: all three exported entries are now known
    // and unchanged, so each is skipped.
    QCOMPARE(speise::log::ImportFile(desktop, exported),
             Text(speise::log::kImported, {{"added", "0"}, {"updated", "0"}, {"skipped", "3"}}));

    std::vector<Entry> from_phone = desktop.Entries();
    QCOMPARE(from_phone.size(), 4U);
    // Without the desktop's own entry the two lists must be equal in content and in order, so the
    // rename has arrived and no entry stands twice.
    std::erase_if(from_phone, [](const Entry& e) { return e.name == "desktop's own"; });
    QVERIFY(from_phone == phone.Entries());
  }

  void ExportToAPlaceThatCannotBeWrittenSaysSo() {
    const QString path = "/nonexistent/folder/log.json";
    const QString message = Text(speise::log::kExportFailed, {{"file", path.toStdString()}});
    const std::vector<Entry> entries{Made(1, 1)};
    QCOMPARE(speise::log::ExportJson(entries, path), message);
    QCOMPARE(speise::log::ExportCsv(entries, path, ','), message);
  }

  // The list's and the CSV's time: Warsaw's, across both changes of the
  // clock in 2026 (the last Sundays of March and October, 01:00 UTC) and a
  // new year; a stamp that is none shows as zeros.
  void LocalTimeFollowsTheZone_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("local");
    // The seconds are cut off, not rounded: 08:05:59 UTC becomes 09:05, one hour ahead in winter.
    QTest::newRow("winter") << "2026-01-10T08:05:59Z"
                            << "2026-01-10 09:05";
    QTest::newRow("before summer time") << "2026-03-29T00:59:59Z"
                                        << "2026-03-29 01:59";
    // One second after the row before, the local clock jumps from 01:59 to 03:00, so a fixed
    // offset would fail one of the two.
    QTest::newRow("summer time") << "2026-03-29T01:00:00Z"
                                 << "2026-03-29 03:00";
    QTest::newRow("last summer minute") << "2026-10-25T00:59:00Z"
                                        << "2026-10-25 02:59";
    // One minute after the row before, the local clock goes back from 02:59 to 02:00, so a later
    // stamp can show an earlier time.
    QTest::newRow("winter again") << "2026-10-25T01:00:00Z"
                                  << "2026-10-25 02:00";
    QTest::newRow("new year") << "2026-12-31T23:30:00Z"
                              << "2027-01-01 00:30";
    // The date has the right form but does not exist. It must not roll over into March, as C time
    // functions would let it.
    QTest::newRow("no such day") << "2026-02-30T10:00:00Z"
                                 << "0000-00-00 00:00";
    QTest::newRow("letters") << "2026-0x-10T10:00:00Z"
                             << "0000-00-00 00:00";
    QTest::newRow("empty") << ""
                           << "0000-00-00 00:00";
  }
  void LocalTimeFollowsTheZone() {
    QFETCH(QString, saved);
    QFETCH(QString, local);
    QCOMPARE(speise::log::LocalTime(saved.toStdString()), local);
  }

  void CsvCarriesLocalTimeAndTheUsersSeparator() {
    QTemporaryDir dir;
    const speise::log::LogFile log = speise::log::ReadLogFile(Fixture("two_entries.json"));
    QVERIFY(log.refusal.isEmpty());
    const QString path = dir.filePath("log.csv");
    QCOMPARE(speise::log::ExportCsv(log.entries, path, ','), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting at LF leaves an empty fourth piece after the last line, and the CR stays at the
    // end of the others, where it is checked below.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 4);  // three lines, each ending in CRLF
    // The first three bytes are the UTF-8 byte order mark. The literal is split after them because
    // "D" and "a" are hex digits and would be read as part of the last escape.
    QVERIFY(
        lines[0].startsWith("\xEF\xBB\xBF"
                            "Data;Nazwa;Styl;"));
    // 18:04 UTC is 19:04 in Warsaw in December; the "." entry's texts take ",".
    QVERIFY2(lines[1].startsWith("2026-12-15 19:04;APA #12;American Pale Ale;12;3;2,5;"), lines[1]);
    // An entry without name and style keeps its empty cells, so the columns stay in step. Cells
    // are parted by ";", which leaves "," free for the decimals.
    QVERIFY2(lines[2].startsWith("2026-12-20 10:15;;;14,5;3,5;2,2;18;19,5;"), lines[2]);
    QVERIFY(lines[1].endsWith("\r") && lines[2].endsWith("\r"));
  }
};

QTEST_GUILESS_MAIN(LogExchangeTest)
#include "log_exchange_test.moc"
