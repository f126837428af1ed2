// SPDX-License-Identifier: GPL-3.0-or-later
// The log beside the real windows: a clean "Oblicz" makes an entry of what
// they show, the log window lists, finds, renames, deletes and brings back
// entries, and loading one writes the windows as typing would. A log that
// cannot be used leaves the calculator as it was.
#include "ui/log/log_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "core/classic/style_list.h"
#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "core/sheet/sheet_texts.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "tests/ui/pdf_tools.h"
#include "ui/companion_window.h"
#include "ui/log/log_keeper.h"
#include "ui/sheet/sheet_dialogs.h"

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
  QTemporaryDir home_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<log::LogKeeper> keeper_;

  void TypeWorkedExampleAndRun() {
    for (const auto& [field, text] : worked_example::kInputs) {
      SelectAllAndType(form_->Field(field), WorkedInput(field));
    }
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
  }
  int Visible(log::LogWindow& window) {
    int shown = 0;
    for (int i = 0; i < window.List()->topLevelItemCount(); ++i) {
      shown += window.List()->topLevelItem(i)->isHidden() ? 0 : 1;
    }
    return shown;
  }

 private slots:
  void initTestCase() {
    form_test::PrepareProcess();
    // Qt's own file dialog, which a test can answer on any platform, opened
    // in a home of the test's own: it reads every file of the folder it shows.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(home_.isValid());
    qputenv("HOME", QFile::encodeName(home_.path()));
  }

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

    auto* search = window.Controls().Get<"Search">();
    const std::pair<const char*, int> finds[] = {{"ŚWIĄT", 1}, {"apa", 1}, {"ipa", 0}, {"", 2}};
    for (const auto& [query, shown] : finds) {
      search->setText(QString::fromUtf8(query));  // QTest types ASCII only
      QCOMPARE(Visible(window), shown);
    }

    window.List()->setCurrentItem(window.List()->topLevelItem(1));
    QTest::mouseClick(window.Controls().Get<"Delete">(), Qt::LeftButton);
    QCOMPARE(window.List()->topLevelItemCount(), 1);
    QCOMPARE(window.Controls().Get<"Status">()->text(),
             Q(log::Fill(log::kDeleted, {{"name", "Świąteczne APA #12"}})));
    QVERIFY(window.Controls().Get<"Undo">()->isVisible());
    QTest::mouseClick(window.Controls().Get<"Undo">(), Qt::LeftButton);
    QCOMPARE(window.List()->topLevelItemCount(), 2);
    QVERIFY(!window.Controls().Get<"Undo">()->isVisible());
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

  // The selected entry's sheet through its key and the file dialog it
  // opens: the entry's name, the time it was saved and its figures, worked
  // out apart from the program: the worked example's, and 21,8 dm3 of beer
  // with reserve filling floor(21800 / 330) = 66, floor(21800 / 500) = 43 and
  // floor(21800 / 750) = 29 bottles. Leaves log-entry-sheet-<separator>.pdf,
  // .png and -window.png in the working directory to be looked at.
  void TheSelectedEntryIsSavedAsItsSheet() {
    form_->OpenCompanion(false);  // so that the entry keeps the companion's figures
    TypeWorkedExampleAndRun();
    log::LogWindow& window = keeper_->Open();
    window.List()->setCurrentItem(window.List()->topLevelItem(0));
    window.RenameSelected(QStringLiteral("APA #12 — żytnie"));
    // The calculator answers the same key with its own sheet: the key goes
    // to the window that has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const log::Entry entry = keeper_->Store().Entries().front();
    QVERIFY(!entry.companion_figures.empty());
    const QDateTime saved = QDateTime::fromString(Q(entry.saved), Qt::ISODate).toLocalTime();
    QVERIFY(saved.isValid());

    // The name offered, in the test's own home, taken as it stands.
    const QString offered_name =
        QStringLiteral("karta-rozlewu-%1.pdf").arg(saved.toString("yyyy-MM-dd"));
    const QString pdf = home_.filePath(offered_name);
    // Answered as the brewer would, again while the dialog still reads its
    // folder and takes no answer yet.
    QString offered;
    int tries = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (tries++ == 0) offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as its button
      if (dialog->isVisible() && tries > 100) dialog->reject();  // fails below, not hangs
    });
    answer.start(20);
    QTest::keySequence(&window, SheetSavePdfKeys());
    answer.stop();
    QCOMPARE(offered, offered_name);
    QVERIFY2(QFile::exists(pdf), qPrintable(QDir(home_.path()).entryList().join(u' ')));
    QVERIFY(!window.Controls().Get<"Status">()->isVisible());

    const QString text = pdf_test::Flattened(pdf_test::Run("pdftotext", {pdf, "-"}));
    QVERIFY(text.contains(Q(sheet::kTitle)));
    QVERIFY(text.contains(QStringLiteral("APA #12 — żytnie")));
    QVERIFY2(text.contains(saved.toString("yyyy-MM-dd HH:mm")), qPrintable(text));
    const QString layout = pdf_test::Run("pdftotext", {"-layout", pdf, "-"});
    for (const auto& [field, value] : worked_example::kResults) {
      const QRegularExpression figure(
          QStringLiteral("\\s") + QRegularExpression::escape(Shown(std::string(value).c_str())) +
          QStringLiteral("\\s"));
      QVERIFY2(layout.contains(figure), field.data());
    }
    // Each size's row: its name, reserve, sucrose, then the count.
    const std::pair<const char*, const char*> counts[] = {
        {"330 ml", "66"}, {"500 ml", "43"}, {"750 ml", "29"}};
    for (const auto& [size, count] : counts) {
      const QRegularExpression row(QString::fromLatin1(size) +
                                   QStringLiteral("\\s+\\S+\\s+\\S+\\s+") +
                                   QString::fromLatin1(count) + QStringLiteral("\\s"));
      QVERIFY2(layout.contains(row), size);
    }

    // Drawn at 50 dots per inch: A4 takes 414 by 585 dots.
    const QString stem = QDir::current().filePath(
        QStringLiteral("log-entry-sheet-%1").arg(DecimalSeparator() == ',' ? "comma" : "point"));
    QFile::remove(stem + QStringLiteral(".pdf"));
    QVERIFY(QFile::copy(pdf, stem + QStringLiteral(".pdf")));
    // The window itself beside it, its entry selected, to be looked at too.
    QVERIFY(window.grab().save(stem + QStringLiteral("-window.png")));
    QVERIFY(pdf_test::Run("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, stem}).isEmpty());
    const QImage page(stem + QStringLiteral(".png"));
    QCOMPARE(page.size(), QSize(414, 585));
  }

  // A sheet that cannot be written says why in the status line; nothing
  // selected, nothing to print.
  void AnUnwritableSheetSaysWhyInTheStatus() {
    TypeWorkedExampleAndRun();
    log::LogWindow& window = keeper_->Open();
    window.List()->setCurrentItem(nullptr);
    QVERIFY(!window.SelectedSheet().has_value());
    window.List()->setCurrentItem(window.List()->topLevelItem(0));
    const QString path = dir_->filePath(QStringLiteral("no-such-folder/karta.pdf"));
    window.SaveSelectedSheet(path);
    auto* status = window.Controls().Get<"Status">();
    QVERIFY2(status->text().startsWith(QStringLiteral("Nie udało się zapisać pliku PDF: ")),
             qPrintable(status->text()));
    QVERIFY(status->isVisible());
    QVERIFY(!QFile::exists(path));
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
    QCOMPARE(window.Controls().Get<"Status">()->text(), problem);
    QCOMPARE(window.List()->topLevelItemCount(), 0);
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::LogWindowTest>(argc, argv);
}
#include "log_window_test.moc"
