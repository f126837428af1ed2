// SPDX-License-Identifier: GPL-3.0-or-later
// A process saving entries is killed with SIGKILL at random moments, again
// and again: every save it reported done is then in the log, and the file
// passes SQLite's own integrity check.
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <set>
#include <string>

#include "core/log/log_texts.h"
#include "tests/ui/log/log_test_support.h"
#include "ui/log/log_store.h"

class LogKillTest : public QObject {
  Q_OBJECT

 private slots:
  void EverySaveReportedSurvivesAKill() {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.sqlite");
    constexpr int kKills = 25;
    constexpr int kNumbersPerRun = 60000;  // stamps stay within one month
    std::set<int> named;
    std::vector<int> unnamed;  // in the order saved, oldest first
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int run = 0; run < kKills; ++run) {
      QProcess writer;
      writer.start(QStringLiteral(SPEISE_WRITER),
                   {path, QString::number(1 + run * kNumbersPerRun)});
      QVERIFY(writer.waitForStarted());
      // Wait for its first save, then kill it somewhere in the saves after.
      QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
      QTest::qWait(static_cast<int>(random.bounded(5, 120)));
      ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
      QVERIFY(writer.waitForFinished(10000));
      QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
      // A line cut short by the kill is no report.
      for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        const int n = line.toInt();
        QVERIFY(n > 0);
        if (n % 3 == 0) {
          named.insert(n);
        } else {
          unnamed.push_back(n);
        }
      }
    }
    QVERIFY(named.size() > 0 && unnamed.size() > speise::log::kUnnamedKept);

    speise::log::LogStore store(path);
    QVERIFY2(store.IsAvailable(), qPrintable(store.Problem()));
    std::set<std::string> ids;
    std::vector<int> unnamed_kept;
    for (const auto& entry : store.Entries()) {
      ids.insert(entry.id);
      if (entry.name.empty()) unnamed_kept.push_back(std::stoi(entry.id, nullptr, 16));
    }
    for (const int n : named) {
      QVERIFY2(ids.contains(speise::log::test::Made(n, n).id), qPrintable(QString::number(n)));
    }
    // Unnamed ones: the newest are kept, with no reported one missing among
    // them. (Saves a run did not live to report may stand among them too.)
    QCOMPARE(unnamed_kept.size(), speise::log::kUnnamedKept);
    const int oldest_kept = *std::min_element(unnamed_kept.begin(), unnamed_kept.end());
    QVERIFY(oldest_kept <= unnamed.back());
    for (const int n : unnamed) {
      if (n >= oldest_kept) {
        QVERIFY2(ids.contains(speise::log::test::Made(n, n).id), qPrintable(QString::number(n)));
      }
    }
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery check(db);
      QVERIFY(check.exec("PRAGMA integrity_check") && check.next());
      QCOMPARE(check.value(0).toString(), QString("ok"));
    }
    QSqlDatabase::removeDatabase("check");
    qInfo("%d kills, %zu named and %zu unnamed saves reported", kKills, named.size(),
          unnamed.size());
  }
};

QTEST_GUILESS_MAIN(LogKillTest)
#include "log_kill_test.moc"
