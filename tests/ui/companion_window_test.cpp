// SPDX-License-Identifier: GPL-3.0-or-later
// The companion window driven through the real widgets of both windows: F2
// and the fields' context menu open it, it follows "Oblicz" and the classic
// fields live, it waits for results after a run that ended in a notice or an
// error, its button writes a gravity back as typing would, and a bad entry of
// its own shows a message beside it, never a box. Runs once per locale;
// expected numbers are written with "." and shown with the locale's separator.
#include "ui/companion_window.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string_view>

#include "core/companion/companion_table.h"
#include "core/companion/companion_view.h"
#include "core/log/log_texts.h"
#include "core/number/decimal_separator.h"
#include "core/recipe/recipe_texts.h"
#include "tests/fixtures/faulty_reads.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "ui/form1.h"
#include "ui/form_fields.h"
#include "ui/reserved_line.h"

namespace speise {

namespace {

using form_test::SelectAllAndType;
using form_test::Shown;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class CompanionWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  CompanionWindow& Companion() {
    if (form_->Companion() == nullptr) {
      form_->OpenCompanion();
      if (!QTest::qWaitForWindowActive(form_->Companion())) qWarning("the companion is not active");
    }
    return *form_->Companion();
  }
  // A companion control by its name in the table, as the widget its kind is
  // made as; a name the table lacks, or another kind, throws.
  template <class Widget>
  Widget* Named(std::string_view name) {
    return &Companion().Controls().As<Widget>(companion::Table::IndexOf(name));
  }
  QLineEdit* Own(std::string_view name) { return Named<QLineEdit>(name); }
  QString Text(std::string_view name) { return Own(name)->text(); }
  ReservedLine* Line(std::string_view name) { return Named<ReservedLine>(name); }
  QPushButton* Button(std::string_view name) { return Named<QPushButton>(name); }

  void TypeWorkedExample() {
    for (const auto& [field, text] : worked_example::kInputs) {
      SelectAllAndType(form_->Field(field), form_test::WorkedInput(field));
    }
  }

  // "Oblicz" pressed with the mouse; gives the boxes it showed.
  std::vector<SeenBox> PressOblicz() {
    BoxRecorder boxes;
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    return boxes.Seen();
  }

  // The parts that need results say why, and show none.
  void ExpectWaitingForOblicz(std::string_view why = companion::kNeedsCalculation) {
    QCOMPARE(Line("BottleStatus")->text(), Q(why));
    QVERIFY(Line("BottleStatus")->isVisible());
    QCOMPARE(Text("Reserve500"), QString());
    QCOMPARE(Text("Bottles500"), QString());
    QCOMPARE(Text("AbvAfter"), QString());
  }

 private slots:
  void initTestCase() { form_test::PrepareProcess(); }

  void init() {
    form_ = form_test::ShowActiveForm();
    QVERIFY(form_->isActiveWindow());
  }

  void cleanup() { form_.reset(); }

  void f2OpensTheCompanionAndReturns() {
    const QList<QObject*> classic_before = form_->findChildren<QObject*>();
    QCOMPARE(form_->Companion(), nullptr);  // made only when first asked for
    QTest::keyClick(form_->Get<"OG_BN">(), Qt::Key_F2);
    CompanionWindow* companion = form_->Companion();
    QVERIFY(companion != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(companion));
    QCOMPARE(companion->windowTitle(), Q(companion::kForm.caption));
    // A window of its own: nothing new among the classic window's children,
    // and closing it leaves the program to the classic window.
    QCOMPARE(companion->parent(), nullptr);
    QCOMPARE(form_->findChildren<QObject*>(), classic_before);
    QVERIFY(!companion->testAttribute(Qt::WA_QuitOnClose));

    QWidget* focus = companion->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : companion, Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->Get<"OG_BN">());
    // Once more from the classic window: the same companion comes back.
    QTest::keyClick(form_->Get<"OG_BN">(), Qt::Key_F2);
    QCOMPARE(form_->Companion(), companion);
    QVERIFY(QTest::qWaitForWindowActive(companion));
  }

  void contextMenuEndsWithTheCompanionAndTheLog_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("an input") << QStringLiteral("OG_BN");
    QTest::newRow("a read-only result") << QStringLiteral("ZC");
    QTest::newRow("the volume at hand") << QStringLiteral("vrdd_okno");
  }

  void contextMenuEndsWithTheCompanionAndTheLog() {
    QFETCH(QString, field);
    auto* edit = form_->Field(field.toStdString());
    QStringList standard;
    {
      const std::unique_ptr<QMenu> plain(edit->createStandardContextMenu());
      for (const QAction* action : plain->actions()) standard << action->text();
    }
    // Copy and Select All at least, for a read-only field.
    QVERIFY(standard.size() >= 2);
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), standard.size() + 4);
    QStringList first;
    for (qsizetype i = 0; i < standard.size(); ++i) first << actions[i]->text();
    QCOMPARE(first, standard);
    QVERIFY(actions[standard.size()]->isSeparator());
    QCOMPARE(actions[standard.size() + 1]->text(), Q(recipe::kOpenCommand));
    QAction* log = actions.back();
    QCOMPARE(log->text(), Q(log::kWindowTitle));
    const QSignalSpy asked(form_.get(), &TForm1::LogRequested);
    log->trigger();
    QCOMPARE(asked.count(), 1);
    QAction* open = actions[standard.size() + 2];
    QCOMPARE(open->text(), Q(companion::kForm.caption));
    // The menu shows the key beside the item: the one action that answers
    // the key in the window, not a copy that could drift from it.
    QCOMPARE(open->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(open->isShortcutVisibleInContextMenu());
    QVERIFY(form_->actions().contains(open));
    QCOMPARE(form_->Companion(), nullptr);
    open->trigger();
    menu->close();
    QVERIFY(form_->Companion() != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(form_->Companion()));
    QCOMPARE(edit->text(), form_->Field(field.toStdString())->text());
  }

  void followsObliczOnTheWorkedExample_data() {
    QTest::addColumn<bool>("open_first");
    QTest::newRow("open before the run") << true;
    QTest::newRow("opened after the run") << false;
  }

  void followsObliczOnTheWorkedExample() {
    QFETCH(bool, open_first);
    TypeWorkedExample();
    if (open_first) {
      ExpectWaitingForOblicz();
      QCOMPARE(Line("AlcoholStatus")->text(), Q(companion::kNeedsCalculation));
      // What the inputs alone give is there before any run.
      QCOMPARE(Text("Sucrose500"), Shown("3.2"));
      QCOMPARE(Text("BottlePressureBar"), Shown("1.91"));
    }
    QVERIFY(PressOblicz().empty());
    QCOMPARE(form_->Get<"ZC">()->text(), Shown("137.42"));
    // The core's tests work every digit out by hand; a few through the window.
    QCOMPARE(Text("Reserve500"), QStringLiteral("41"));
    QCOMPARE(Text("Sucrose500"), Shown("3.2"));
    QCOMPARE(Text("Bottles500"), QStringLiteral("43"));
    QCOMPARE(Text("Reserve330"), QStringLiteral("27"));
    QCOMPARE(Text("SugarSucrose"), Shown("126.2"));
    QCOMPARE(Text("SugarMonohydrate"), Shown("146.1"));
    QCOMPARE(Text("BottlePressureBar"), Shown("1.91"));
    QCOMPARE(Text("KegPressureBar"), Shown("0.82"));
    QCOMPARE(Text("AbvBeer"), Shown("4.8"));
    QCOMPARE(Text("AbvAfter"), Shown("4.8"));
    QVERIFY(!Line("BottleStatus")->isVisible());
    QVERIFY(!Line("AlcoholStatus")->isVisible());

    // A changed classic input: the figures of the last run go, with the
    // reason, while what the inputs alone give follows at once. At 68 F and
    // 2,8 v/v the fit gives -16,6999 - 0,687201 + 5,387515 + 33,006602 +
    // 11,879476 - 0,536433 = 32,35 psi, * 0,0689476 = 2,2305 bar.
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("2.8"));
    ExpectWaitingForOblicz(companion::kInputsChanged);
    QCOMPARE(Text("BottlePressureBar"), Shown("2.23"));
    // Typed back, the run stands for the fields again.
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("2.5"));
    QCOMPARE(Text("Reserve500"), QStringLiteral("41"));
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("2.8"));
    QVERIFY(PressOblicz().empty());
    // dC = 2,8 - 0,87568 = 1,92432; the passes give Vr 1,95374, 2,14458,
    // 2,16322 dm3 and Vc 22,16322: 500 * 2,16322 / 22,16322 = 48,8 ml.
    QCOMPARE(Text("Reserve500"), QStringLiteral("49"));
    QVERIFY(!Line("BottleStatus")->isVisible());
  }

  // The cases a brewer met through the real widgets: a line in place of
  // every impossible or stale figure, and no figure below zero anywhere.
  void impossibleInputsGiveALine_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status_control");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shown");
    QTest::newRow("negative volume")
        << "vp_okno"
        << "-20"
        << "SugarStatus" << Q(companion::kVolumeNotPositive) << "Bottles500" << QString();
    QTest::newRow("level already held")
        << "nb_okno" << Shown("0.5") << "BottleStatus" << Q(companion::kNoSugarNeeded)
        << "Reserve500" << QStringLiteral("0");
    QTest::newRow("no pressure needed")
        << "nb_okno" << Shown("0.5") << "PressureStatus" << Q(companion::kNoPressureNeeded)
        << "KegPressureBar" << Shown("0.00");
    QTest::newRow("negative reserve gravity")
        << "OG_R"
        << "-12"
        << "BottleStatus" << Q(companion::kReserveGravityNotPositive) << "Reserve500" << QString();
    // The run stops at its original gravity without a box.
    QTest::newRow("original below zero")
        << "OG_BN"
        << "-1"
        << "BottleStatus" << Q(companion::kRunStopped) << "Reserve500" << QString();
  }

  void impossibleInputsGiveALine() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, status_control);
    QFETCH(QString, status);
    QFETCH(QString, figure);
    QFETCH(QString, shown);
    TypeWorkedExample();
    Companion();
    QVERIFY(PressOblicz().empty());
    QCOMPARE(Text("Reserve500"), QStringLiteral("41"));
    // Set whole: typed key by key, a lone "-" would stop at its error box.
    form_->Field(field.toStdString())->setText(text);
    if (field == "OG_BN") form_->Get<"FG_BN">()->setText(QStringLiteral("-2"));
    QVERIFY(PressOblicz().empty());
    QCOMPARE(Line(qPrintable(status_control))->text(), status);
    QVERIFY(Line(qPrintable(status_control))->isVisible());
    QCOMPARE(Text(qPrintable(figure)), shown);
    for (const companion::Control& entry : companion::kControls) {
      if (entry.kind != companion::Kind::kOutput) continue;
      QVERIFY2(!Text(entry.name.data()).contains(u'-'), entry.name.data());
    }
  }

  // A fault of the program in the recompute is reported as any handler's
  // would be; the window keeps what it showed and goes on.
  void aFaultInTheRecomputeIsReportedAndTheWindowGoesOn() {
    TypeWorkedExample();
    Companion();
    QVERIFY(PressOblicz().empty());
    const QString shown = Text("Reserve500");
    QVERIFY(!shown.isEmpty());
    FormFields fields(*form_);
    test_support::FaultyReads faulty(fields, "OG_BN");
    BoxRecorder boxes;
    Companion().Recompute(faulty);
    QCOMPARE(boxes.Seen().size(), 1U);
    QCOMPARE(
        boxes.Seen()[0].text,
        QStringLiteral("Wystąpił nieoczekiwany błąd programu. Wpisane dane pozostały bez zmian."));
    QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(Text("Reserve500"), shown);
    QCOMPARE(form_->Get<"OG_BN">()->text(), QStringLiteral("12"));
    SelectAllAndType(form_->Get<"vp_okno">(), QStringLiteral("40"));
    ExpectWaitingForOblicz(companion::kInputsChanged);
  }

  void refractometerReadingsOutOfOrderWriteNothing() {
    SelectAllAndType(Own("OriginalBrix"), QStringLiteral("12"));
    SelectAllAndType(Own("FinalBrix"), QStringLiteral("14"));
    QCOMPARE(Line("FinalBrixMessage")->text(), Q(companion::kBrixOrder));
    QCOMPARE(Text("FinalBrixBalling"), QString());
    QVERIFY(!Button("WriteBrixFinal")->isEnabled());
    QVERIFY(Button("WriteBrixOriginal")->isEnabled());
  }

  void aFigureInFocusShowsItsWorking() {
    TypeWorkedExample();
    Companion();
    QVERIFY(PressOblicz().empty());
    auto* working = Companion().Controls().Get<"WorkingText">();
    QVERIFY(working != nullptr);
    QCOMPARE(working->toPlainText(), Q(companion::kWorkingPrompt));
    const QSize window = Companion().size();
    QWidget* content = Companion().findChild<QScrollArea*>()->widget();
    const QSize content_size = content->size();
    Own("Reserve500")->setFocus(Qt::TabFocusReason);
    QVERIFY(working->toPlainText().contains(QStringLiteral("B = 500 ml")));
    QVERIFY(working->toPlainText().contains(QStringLiteral("wynik 41 ml")));
    QCOMPARE(Own("Reserve500")->toolTip(), working->toPlainText());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Own("Reserve500"));
    QCOMPARE(accessible->text(QAccessible::Description), working->toPlainText());
    // The longest working keeps the window's size.
    Own("AbvAfter")->setFocus(Qt::TabFocusReason);
    QVERIFY(working->toPlainText().contains(QStringLiteral("0,538")));
    QCOMPARE(Companion().size(), window);
    QCOMPARE(content->size(), content_size);
    // A changed input takes the figure and its working away together.
    SelectAllAndType(form_->Get<"vp_okno">(), QStringLiteral("40"));
    QCOMPARE(working->toPlainText(), Q(companion::kWorkingPrompt));
    QCOMPARE(Own("Reserve500")->toolTip(), QString());
  }

  void styleListChangeWarnsAtOnce() {
    TypeWorkedExample();
    Companion();
    // 3 v/v lies above American Amber Ale's 2,3-2,8, the list's first entry.
    SelectAllAndType(form_->Get<"nb_okno">(), QStringLiteral("3"));
    QVERIFY(Line("StyleWarning")->isVisible());
    QVERIFY(!Line("StyleWarning")->text().isEmpty());
    // A style that goes up to 3 v/v or more takes the warning away at once.
    int high_style = -1;
    for (int i = 0; i < form_->Get<"ComboBox1">()->count() && high_style < 0; ++i) {
      const auto range = companion::StyleCarbonationRange(static_cast<std::size_t>(i));
      if (range && range->low <= 3 && range->high >= 3) high_style = i;
    }
    QVERIFY(high_style > 0);
    form_->Get<"ComboBox1">()->setCurrentIndex(high_style);
    QVERIFY(!Line("StyleWarning")->isVisible());
    form_->Get<"ComboBox1">()->setCurrentIndex(0);
    QVERIFY(Line("StyleWarning")->isVisible());
  }

  void runsEndingInANoticeOrAnErrorLeaveNoResults_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("edited");   // the reason once the field changed
    QTest::addColumn<QString>("stopped");  // the reason after the run
    // 26 deg Blg: the calculation warns, then writes every result.
    QTest::newRow("range warning")
        << "OG_BN"
        << "26" << QMessageBox::NoIcon << Q(companion::kInputsChanged) << Q(companion::kRunStopped);
    QTest::newRow("final above original")
        << "FG_BN"
        << "13" << QMessageBox::NoIcon << Q(companion::kInputsChanged) << Q(companion::kRunStopped);
    // The unreadable volume is the first thing the bottles lack.
    QTest::newRow("letters in the volume")
        << "vp_okno"
        << "abc" << QMessageBox::Critical << Q(companion::kClassicInputUnreadable)
        << Q(companion::kClassicInputUnreadable);
  }

  void runsEndingInANoticeOrAnErrorLeaveNoResults() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, edited);
    QFETCH(QString, stopped);
    TypeWorkedExample();
    Companion();
    QVERIFY(PressOblicz().empty());
    QCOMPARE(Text("Reserve500"), QStringLiteral("41"));
    SelectAllAndType(form_->Field(field.toStdString()), text);
    ExpectWaitingForOblicz(edited.toStdString());
    const std::vector<SeenBox> boxes = PressOblicz();
    QCOMPARE(boxes.size(), 1U);
    QCOMPARE(boxes[0].icon, icon);
    ExpectWaitingForOblicz(stopped.toStdString());
  }

  void writeBackActsAsTyping_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("density");
    QTest::newRow("original") << "WriteSgOriginal"
                              << "OG_BN"
                              << "OG_BN_G";
    QTest::newRow("final") << "WriteSgFinal"
                           << "FG_BN"
                           << "FG_BN_G";
  }

  void writeBackActsAsTyping() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, density);
    QVERIFY(!Button("WriteSgOriginal")->isEnabled());
    SelectAllAndType(Own("SgInput"), Shown("1.048"));
    QCOMPARE(Text("SgBalling"), Shown("12.0"));
    auto* write = Button(button.toStdString());
    QVERIFY(write->isEnabled());
    BoxRecorder boxes;
    QTest::mouseClick(write, Qt::LeftButton);
    QVERIFY(boxes.Seen().empty());
    QCOMPARE(form_->Field(field.toStdString())->text(), Shown("12.0"));
    // The change handler ran: the density shows the typed SG back, and the
    // original gravity is copied into the reserve's.
    QCOMPARE(form_->Field(density.toStdString())->text(), Shown("1.048"));
    QCOMPARE(form_->Get<"OG_R">()->text(), field == "OG_BN" ? Shown("12.0") : QStringLiteral("0"));
    // Nothing else of the classic window changed.
    QCOMPARE(form_->Get<"nb_okno">()->text(), QStringLiteral("2"));
    QCOMPARE(form_->Get<"ZC">()->text(), QString());
  }

  void badOwnEntryShowsAMessageBesideIt_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message_control");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("blank");
    QTest::newRow("letters for the storage temperature")
        << "StorageTemp"
        << "abc"
        << "StorageTempMessage" << Q(companion::kNotANumber) << "BottlePressureBar";
    QTest::newRow("keg emptied") << "KegTemp"
                                 << ""
                                 << "KegTempMessage" << Q(companion::kEmptyRequired)
                                 << "KegPressureBar";
    QTest::newRow("correction factor out of range")
        << "CorrectionFactor" << Shown("1.5") << "CorrectionFactorMessage"
        << QStringLiteral("Wpisz liczbę od ") + Shown("0.9") + QStringLiteral(" do ") +
               Shown("1.2") + u'.'
        << "OriginalBrixBalling";
    QTest::newRow("the other separator for the SG")
        << "SgInput" << (DecimalSeparator() == ',' ? "1.048" : "1,048") << "SgMessage"
        << Q(companion::kNotANumber) << "SgBalling";
  }

  void badOwnEntryShowsAMessageBesideIt() {
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, message_control);
    QFETCH(QString, message);
    QFETCH(QString, blank);
    const QString classic_before = form_test::ResultTexts(*form_).join(u'|');
    SelectAllAndType(Own("OriginalBrix"), Shown("12.48"));
    QCOMPARE(Line(qPrintable(message_control))->isVisible(), false);
    const QString sugar = Text("SugarSucrose");
    QVERIFY(!sugar.isEmpty());
    BoxRecorder boxes;
    SelectAllAndType(Own(input.toStdString()), text);
    ReservedLine* line = Line(qPrintable(message_control));
    QCOMPARE(line->text(), message);
    QVERIFY(line->isVisible());
    QCOMPARE(Text(qPrintable(blank)), QString());
    // Only that message; the rest keeps working, and no box opened.
    for (const companion::Control& entry : companion::kControls) {
      if (entry.kind == companion::Kind::kMessage && Q(entry.name) != message_control) {
        QVERIFY2(!Line(entry.name)->isVisible(), qPrintable(Q(entry.name)));
      }
    }
    QCOMPARE(Text("SugarSucrose"), sugar);
    QVERIFY(boxes.Seen().empty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(form_test::ResultTexts(*form_).join(u'|'), classic_before);
    // Put right, the message goes.
    const QString good = input == "SgInput" ? Shown("1.048") : Shown("1.04");
    SelectAllAndType(Own(input.toStdString()), good);
    QVERIFY(!line->isVisible());
  }

  void tabFollowsTheTableAndNamesComeFromIt() {
    // Every button enabled: each source typed, and the first style has a range.
    SelectAllAndType(Own("SgInput"), Shown("1.048"));
    SelectAllAndType(Own("OriginalBrix"), Shown("12.48"));
    SelectAllAndType(Own("FinalBrix"), Shown("6.5"));
    Own("BottleOwnSize")->setFocus(Qt::TabFocusReason);
    QStringList expected;
    for (const companion::Control& entry : companion::kControls) {
      if (companion::IsTabStop(entry)) expected << Q(entry.name);
      QWidget* control = &Companion().Controls().At(companion::Table::IndexOf(entry.name));
      QVERIFY(control != nullptr);
      QCOMPARE(control->objectName(), Q(entry.name));
      if (entry.accessible_name.empty()) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->text(QAccessible::Name), Q(entry.accessible_name));
    }
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::CompanionWindowTest>(argc, argv);
}

#include "companion_window_test.moc"
