// SPDX-License-Identifier: GPL-3.0-or-later
// The log beside the real windows: a clean "Oblicz" makes an entry of what
// they show, the log window lists, finds, renames, deletes and brings back
// entries, and loading one writes the windows as typing would. A log that
// cannot be used leaves the calculator as it was.
#include "ui/log/log_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "core/classic/style_list.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "ui/companion_window.h"
#include "ui/log/log_keeper.h"

namespace speise {

namespace {

using form_test::SelectAllAndType;
using form_test::Shown;
using form_test::WorkedInput;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class LogWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<log::LogKeeper> keeper_;

  void TypeWorkedExampleAndRun() {
    for (const auto& [field, text] : worked_example::kInputs) {
      SelectAllAndType(form_->Field(field), WorkedInput(field));
    }
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
  }
  QPushButton* Button(log::LogWindow& window, const char* name) {
    return static_cast<QPushButton*>(window.Control(name));
  }
  int Visible(log::LogWindow& window) {
    int shown = 0;
    for (int i = 0; i < window.List()->topLevelItemCount(); ++i) {
      shown += window.List()->topLevelItem(i)->isHidden() ? 0 : 1;
    }
    return shown;
  }

 private slots:
  void initTestCase() { form_test::PrepareProcess(); }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    form_ = form_test::ShowActiveForm();
    keeper_ = std::make_unique<log::LogKeeper>(*form_, dir_->filePath("log.sqlite"));
  }
  void cleanup() {
    keeper_.reset();
    form_.reset();
    dir_.reset();
  }

  void ACleanRunIsKeptAsTheWindowsShowIt() {
    form_->Get<"ComboBox1">()->setCurrentIndex(0);
    TypeWorkedExampleAndRun();
    const std::vector<log::Entry> kept = keeper_->Store().Entries();
    QCOMPARE(kept.size(), 1U);
    const log::Entry& entry = kept[0];
    QVERIFY(log::IsEntryId(entry.id) && log::IsTimeStamp(entry.saved));
    QCOMPARE(entry.separator, DecimalSeparator());
    QCOMPARE(entry.style, std::string(StyleAt(0).name));
    for (std::size_t i = 0; i < log::kClassicFields.size(); ++i) {
      QCOMPARE(Q(entry.classic[i]), form_->Field(log::kClassicFields[i])->text());
    }
    QCOMPARE(Q(log::ClassicText(entry, "ObRez")), Shown("1.8"));
    QCOMPARE(entry.companion_inputs[1], std::string("20"));  // the start texts, not opened

    // A run that ends in a notice is no entry.
    SelectAllAndType(form_->Get<"vp_okno">(), QStringLiteral("abc"));
    {
      const BoxRecorder boxes;
      QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
      QVERIFY(!boxes.Seen().empty());
    }
    QCOMPARE(keeper_->Store().Entries().size(), 1U);
  }

  void TheWindowListsFindsRenamesDeletesAndUndoes() {
    TypeWorkedExampleAndRun();
    QTest::qWait(1100);  // entries are timed to the second: the next one is newer
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("14"));
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    log::LogWindow& window = keeper_->Open();
    QCOMPARE(window.windowTitle(), Q(log::kWindowTitle));
    QCOMPARE(window.List()->topLevelItemCount(), 2);
    QTreeWidgetItem* newest = window.List()->topLevelItem(0);
    QCOMPARE(newest->text(1), Q(log::kUnnamed));
    QCOMPARE(newest->text(4), form_->Get<"mcdod_okno">()->text());

    window.List()->setCurrentItem(window.List()->topLevelItem(1));  // the worked example
    window.RenameSelected(QStringLiteral("  Świąteczne APA #12 "));
    QCOMPARE(window.List()->topLevelItem(0)->text(1), Q(log::kUnnamed));
    QCOMPARE(window.List()->currentItem()->text(1), QStringLiteral("Świąteczne APA #12"));
    QCOMPARE(window.List()->currentItem()->text(3), Shown("1.8"));

    auto* search = static_cast<QLineEdit*>(window.Control("Search"));
    const std::pair<const char*, int> finds[] = {{"ŚWIĄT", 1}, {"apa", 1}, {"ipa", 0}, {"", 2}};
    for (const auto& [query, shown] : finds) {
      search->setText(QString::fromUtf8(query));  // QTest types ASCII only
      QCOMPARE(Visible(window), shown);
    }

    window.List()->setCurrentItem(window.List()->topLevelItem(1));
    QTest::mouseClick(Button(window, "Delete"), Qt::LeftButton);
    QCOMPARE(window.List()->topLevelItemCount(), 1);
    QCOMPARE(static_cast<QLabel*>(window.Control("Status"))->text(),
             Q(log::Fill(log::kDeleted, {{"name", "Świąteczne APA #12"}})));
    QVERIFY(Button(window, "Undo")->isVisible());
    QTest::mouseClick(Button(window, "Undo"), Qt::LeftButton);
    QCOMPARE(window.List()->topLevelItemCount(), 2);
    QVERIFY(!Button(window, "Undo")->isVisible());
    QCOMPARE(keeper_->Store().Entries()[1].name, std::string("Świąteczne APA #12"));
  }

  void LoadingWritesTheWindowsAsTypingWould() {
    form_->Get<"ComboBox1">()->setCurrentIndex(3);
    TypeWorkedExampleAndRun();
    const QString density = form_->Get<"OG_BN_G">()->text();  // written by OG_BN's live handler
    const QStringList results = form_test::ResultTexts(*form_);
    log::Entry entry = keeper_->Store().Entries().front();
    entry.companion_inputs[1] = std::string(Shown("12.5").toStdString());

    // Everything changed after the run, then the entry loaded back.
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("15"));
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("3.1"));
    form_->Get<"ComboBox1">()->setCurrentIndex(7);
    QVERIFY(form_->Get<"OG_BN_G">()->text() != density);
    keeper_->Load(entry);

    for (const auto& [field, text] : worked_example::kInputs) {
      QCOMPARE(form_->Field(field)->text(), WorkedInput(field));
    }
    QCOMPARE(form_->Get<"OG_BN_G">()->text(), density);
    QCOMPARE(form_->Get<"ComboBox1">()->currentIndex(), 3);
    QVERIFY(form_->Companion() != nullptr);
    QCOMPARE(form_->Companion()->Controls().Get<"StorageTemp">()->text(), Shown("12.5"));
    // "Oblicz" is the brewer's: the results are those of the last run until pressed.
    QCOMPARE(form_test::ResultTexts(*form_), results);
    QCOMPARE(keeper_->Store().Entries().size(), 1U);
  }

  void AnUnusableLogLeavesTheCalculatorAsItWas() {
    const QString path = dir_->filePath("junk.sqlite");
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    keeper_ = std::make_unique<log::LogKeeper>(*form_, path);
    TypeWorkedExampleAndRun();
    QCOMPARE(form_test::ResultTexts(*form_), form_test::WorkedResults());
    const QString problem = Q(log::Fill(log::kUnavailable, {{"reason", log::kReasonCorrupt}}));
    // Said once, without stopping the window.
    QTRY_VERIFY(form_->findChild<QMessageBox*>() != nullptr);
    QCOMPARE(form_->findChild<QMessageBox*>()->text(), problem);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    log::LogWindow& window = keeper_->Open();
    QCOMPARE(static_cast<QLabel*>(window.Control("Status"))->text(), problem);
    QCOMPARE(window.List()->topLevelItemCount(), 0);
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::LogWindowTest>(argc, argv);
}
#include "log_window_test.moc"
