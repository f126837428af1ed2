// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves for the next one, on a real settings file: the
// companion's own inputs and the three windows' places come back in new
// window objects, the classic fields start with their start texts, a kept
// text that is no number is reported as a typed one would be, and a place
// off every screen is not used.
#include "ui/kept_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/companion/companion_view.h"
#include "tests/ui/form_test_support.h"
#include "ui/companion_window.h"
#include "ui/log/log_keeper.h"
#include "ui/log/log_window.h"

namespace speise {

namespace {

using form_test::SelectAllAndType;
using form_test::Shown;

// The lookup goes by the widget's object name. findChild gives null for a name that no child
// carries, and the tests use the result at once, so the names must match those set by the window.
QLineEdit* Input(CompanionWindow& companion, const char* name) {
  return companion.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The windows of one run of the program, made and shown as it makes them.
struct Run {
  // Members are destroyed in reverse order, so the keeper, made with a reference to this form,
  // goes before the form does.
  std::unique_ptr<TForm1> form;
  std::unique_ptr<log::LogKeeper> keeper;

  explicit Run(const QString& log_path) {
    form = form_test::ShowActiveForm();
    keeper = std::make_unique<log::LogKeeper>(*form, log_path);
  }
  CompanionWindow& Companion() { return form->OpenCompanion(false); }
};

}  // namespace

class KeptSettingsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir settings_dir_;
  QTemporaryDir log_dir_;

  [[nodiscard]] QString LogPath() const { return log_dir_.filePath("log.sqlite"); }

  // The temporary settings object writes its change out when it is destroyed at the end of the
  // statement. The same format, scope and names are used throughout this test, so they all address
  // one store.
  static void ClearSettings() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "speise", "speise").clear();
  }

 private slots:
  void initTestCase() {
    form_test::PrepareProcess();
    QVERIFY(settings_dir_.isValid() && log_dir_.isValid());
    // The path must be set before a settings object is made, since Qt does not move existing ones.
    // From here on the user scope lies in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir_.path());
    KeepSettingsBetweenRuns();
  }
  // Qt Test calls this before each test function and each data row, so the second row of a table
  // does not find the text kept by the first. The log file is not emptied.
  void init() { ClearSettings(); }

  void CompanionInputsAndPlacesComeBackClassicFieldsDoNot() {
    // Where the brewer leaves each window, inner sizes; the outer
    // rectangles (frame included) are what must come back.
    const QRect classic_place(20, 30, 400, 300);
    const QRect companion_place(60, 70, 500, 400);
    const QRect log_place(90, 40, 420, 300);
    QRect classic_left;
    QRect companion_left;
    QRect log_left;
    const QStringList kept{"BottleOwnSize", "StorageTemp", "KegTemp", "CorrectionFactor"};
    const QStringList typed{"750", Shown("12.5"), "2", Shown("1.02")};
    {
      // The block is the first run: leaving it destroys the windows, so the second run can learn
      // of them through the files alone.
      Run first(LogPath());
      CompanionWindow& companion = first.Companion();
      for (qsizetype i = 0; i < kept.size(); ++i) {
        SelectAllAndType(Input(companion, kept[i].toLatin1().constData()), typed[i]);
      }
      // These two are typed as well but must not come back: one is a classic field, the other a
      // companion input outside the kept list.
      SelectAllAndType(first.form->Field("OG_BN"), "14");
      SelectAllAndType(Input(companion, "SgInput"), Shown("1.050"));
      first.form->resize(classic_place.size());
      first.form->move(classic_place.topLeft());
      companion.resize(companion_place.size());
      companion.move(companion_place.topLeft());
      log::LogWindow& window = first.keeper->Open();
      window.resize(log_place.size());
      window.move(log_place.topLeft());
      classic_left = first.form->frameGeometry();
      companion_left = companion.frameGeometry();
      log_left = window.frameGeometry();
    }
    // Without these checks a platform that ignored the moves would let both runs agree on an
    // untouched start position.
    QCOMPARE(classic_left.topLeft(), classic_place.topLeft());
    QCOMPARE(companion_left.topLeft(), companion_place.topLeft());
    QCOMPARE(log_left.topLeft(), log_place.topLeft());
    // A fresh form supplies the start text, so the test holds no copy of it that could fall
    // behind.
    const QString og_start = TForm1().Field("OG_BN")->text();

    Run second(LogPath());
    CompanionWindow& companion = second.Companion();
    for (qsizetype i = 0; i < kept.size(); ++i) {
      QCOMPARE(Input(companion, kept[i].toLatin1().constData())->text(), typed[i]);
    }
    QCOMPARE(second.form->Field("OG_BN")->text(), og_start);
    QVERIFY(Input(companion, "SgInput")->text() != Shown("1.050"));
    QCOMPARE(second.form->frameGeometry(), classic_left);
    QCOMPARE(companion.frameGeometry(), companion_left);
    QCOMPARE(second.keeper->Open().frameGeometry(), log_left);
  }

  void KeptTextIsJudgedAsTyped_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "StorageTemp"
                             << "ciepło" << QString::fromUtf8(companion::kNotANumber);
    // The row takes whichever separator is not in force: under "," the text is "1.04", under "."
    // it is "1,04".
    QTest::newRow("other separator")
        << "CorrectionFactor" << (DecimalSeparator() == ',' ? "1.04" : "1,04")
        << QString::fromUtf8(companion::kNotANumber);
  }
  void KeptTextIsJudgedAsTyped() {
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The text goes straight to the key, such as "companion/StorageTemp", and is written before
    // the run makes its windows.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "speise", "speise")
        .setValue("companion/" + input, text);
    Run run(LogPath());
    CompanionWindow& companion = run.Companion();
    QCOMPARE(Input(companion, input.toLatin1().constData())->text(), text);
    // The message label is found by the input's name with "Message" added, as in
    // "StorageTempMessage".
    const auto* line = companion.findChild<QLabel*>(input + "Message");
    QVERIFY(line != nullptr);
    QCOMPARE(line->text(), message);
  }

  void PlaceOffEveryScreenIsNotUsed() {
    QRect own;
    QRect beside;
    {
      // With the settings just cleared, this run shows where the windows open when no place is
      // kept. The last run must give the same rectangles.
      Run run(LogPath());
      own = run.form->frameGeometry();
      beside = run.Companion().frameGeometry();
    }
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "speise", "speise");
    // The size is the window's own, so the position alone makes this place unusable. Both values
    // replace whatever the first run left under these keys.
    settings.setValue(kClassicPlace, QRect(-9000, -9000, own.width(), own.height()));
    settings.setValue(kCompanionPlace, QRect(40000, 10, 300, 300));
    settings.sync();
    Run run(LogPath());
    QCOMPARE(run.form->frameGeometry(), own);
    QCOMPARE(run.Companion().frameGeometry(), beside);
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::KeptSettingsTest>(argc, argv);
}

#include "kept_settings_test.moc"
