// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 driven through its real widgets: start-up, focus, typing into the
// gravities, the spin buttons, "Oblicz" with its notices and error reports.
// Runs once per locale; every expected number is written with "." and shown
// with the separator of the locale under test.
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/classic/style_list.h"
#include "core/number/decimal_separator.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"
#include "ui/spin_button.h"

namespace speise {

namespace {

using form_test::DownArrow;
using form_test::kTitle;
using form_test::SelectAllAndType;
using form_test::Shown;
using form_test::UpArrow;

// The text goes between single quotes exactly as the field holds it, so an empty field gives '' is
// not a valid floating point value. and the rows with an empty start text can use the same helper.
QString ConvertErrorText(const QString& text) {
  return u'\'' + text + QStringLiteral("' is not a valid floating point value.");
}

}  // namespace

// Qt Test finds the tests through the meta-object, so each one has to stay a private slot. init()
// opens a new form before each test function and each data row, and cleanup() destroys it
// afterwards, so no typed text carries over from one row to the next. A slot named after a test
// with _data added fills the table that the test reads with QFETCH. A failed QCOMPARE or QVERIFY
// returns from the slot at once, and cleanup() still runs.
class FormTest : public QObject {
  Q_OBJECT

 private:
  // Holds a form between init() and cleanup() only. Pointers to its widgets die with it and must
  // not be kept from one test to the next.
  std::unique_ptr<TForm1> form_;

  // The search covers nested children, so fields inside group boxes are found too. It gives null
  // both for an unknown name and for a widget of another class.
  QLineEdit* Edit(const char* name) {
    return form_->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  SpinButton* Spin(const char* name) {
    return form_->findChild<SpinButton*>(QString::fromLatin1(name));
  }

  // The order is fixed by form_test::ResultTexts. The worked example relies on index 4 of the
  // expected list being the text of ZC.
  QStringList Results() { return form_test::ResultTexts(*form_); }

 private slots:
  // Qt Test runs this once, before the first init(), so the process is prepared before any form is
  // created.
  void initTestCase() { form_test::PrepareProcess(); }

  // The key and focus tests ask QApplication::focusWidget(), which is null while no window of the
  // program is active. If the check fails here, Qt Test skips the test function instead of letting
  // it dereference that null.
  void init() {
    form_ = form_test::ShowActiveForm();
    QVERIFY(form_->isActiveWindow());
  }

  // Runs after a failed test as well, so the old window is gone before the next init() opens
  // another.
  void cleanup() { form_.reset(); }

  void startUpTextsAndNoHandlerRun() {
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"OG_BN", "0"},     {"FG_BN", "0"},      {"OG_R", "0"},     {"OG_BN_G", "1"},
        {"FG_BN_G", "1"},   {"nb_okno", "2"},    {"tp_okno", "20"}, {"vp_okno", "20"},
        {"vrdd_okno", "0"}, {"mcdod_okno", "0"}, {"RFG_BN", ""},    {"RAtten", ""},
        {"RFG_R", ""},      {"ZCFw1L", ""},      {"ZC", ""},        {"ObRez", ""},
        {"mr_okno", ""},    {"vps_okno", ""}};
    // QCOMPARE stops at the first field that differs, so the fields after it in the table are not
    // looked at in that run.
    for (const auto& [name, text] : texts) QCOMPARE(Edit(name)->text(), QString::fromUtf8(text));
    // Checked before the loop because the loop indexes the style list by combo box row.
    QCOMPARE(form_->Get<"ComboBox1">()->count(), 98);
    // The blank at the end belongs to the style's text and has to be kept in the comparison.
    QCOMPARE(form_->Get<"ComboBox1">()->currentText(),
             QStringLiteral("American Amber Ale 2,3-2,8 "));
    for (int i = 0; i < form_->Get<"ComboBox1">()->count(); ++i) {
      QCOMPARE(form_->Get<"ComboBox1">()->itemText(i),
               QString::fromStdString(speise::StyleCarbonationList()[static_cast<std::size_t>(i)]));
    }
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("Program do obliczania ilosci rezerwy do refermentacji. 2.1"));
    QCOMPARE(form_->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(),
             QStringLiteral("Gęstosci brzeczki  w °Blg"));
    QCOMPARE(form_->Get<"Label26">()->text(), QStringLiteral("Łączna objętosc piwa i rezerwy"));
  }

  // findChild goes by object name, so renaming a control breaks its lookup even if the window
  // looks the same. The checks after the name loop pin positions, read-only state and title bar
  // buttons.
  void everyControlIsThereByName() {
    QStringList names;
    for (int i = 1; i <= 32; ++i) names << QStringLiteral("Label%1").arg(i);
    for (int i = 1; i <= 6; ++i) names << QStringLiteral("GroupBox%1").arg(i);
    names << QStringLiteral("Button1") << QStringLiteral("Button2") << QStringLiteral("ComboBox1");
    for (int i = 1; i <= 3; ++i) names << QStringLiteral("SpinButton%1").arg(i);
    for (const char* field : {"OG_BN", "FG_BN", "OG_R", "RFG_R", "RFG_BN", "RAtten", "ZC",
                              "FG_BN_G", "OG_BN_G", "ZCFw1L", "ObRez", "nb_okno", "tp_okno",
                              "vp_okno", "mr_okno", "vps_okno", "vrdd_okno", "mcdod_okno"}) {
      names << QString::fromLatin1(field);
    }
    // Guards the list itself: 32 labels, 6 group boxes, 2 buttons, 1 combo box, 3 spin buttons and
    // 18 fields make 62.
    QCOMPARE(names.size(), 62);
    for (const QString& name : names) {
      QVERIFY2(form_->findChild<QWidget*>(name) != nullptr, qPrintable(name));
    }
    // Children of a group box sit in it, at the group box's coordinates.
    QCOMPARE(form_->Get<"ObRez">()->parentWidget(), form_->Get<"GroupBox4">());
    QCOMPARE(form_->Get<"ObRez">()->geometry(), QRect(176, 64, 73, 21));
    QCOMPARE(form_->Get<"OG_BN">()->geometry(), QRect(112, 24, 105, 21));
    QCOMPARE(form_->Get<"SpinButton2">()->geometry(), QRect(224, 440, 17, 17));
    // Of these two fields, which both start empty, one refuses typing and the other accepts it.
    QVERIFY(form_->Get<"RFG_BN">()->isReadOnly());
    QVERIFY(!form_->Get<"mr_okno">()->isReadOnly());
    // The title bar offers closing but neither minimizing nor maximizing.
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  }

  // The form opens with the focus in OG_BN and its "0" selected, so the key 7 gives "7" and not
  // "07" or "70". The change also reaches OG_R, which takes a copy of the text.
  void firstKeyReplacesTheSelectedZero() {
    QCOMPARE(QApplication::focusWidget(), form_->Get<"OG_BN">());
    QCOMPARE(form_->Get<"OG_BN">()->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(form_->Get<"OG_BN">(), QStringLiteral("7"));
    QCOMPARE(form_->Get<"OG_BN">()->text(), QStringLiteral("7"));
    QCOMPARE(form_->Get<"OG_R">()->text(), QStringLiteral("7"));
  }

  // There are 21 stops, and the spin buttons are not among them. Starting at OG_BN, 21 presses of
  // Tab lead back to OG_BN, so the recorded walk has 22 names and ends with the one it began with.
  void tabCyclesThroughTheStopsBothWays() {
    const QStringList order = {
        "OG_BN",   "FG_BN",     "OG_R",    "RFG_R",   "RFG_BN",  "RAtten",    "ZC",
        "FG_BN_G", "OG_BN_G",   "Button1", "ZCFw1L",  "ObRez",   "mr_okno",   "vps_okno",
        "Button2", "ComboBox1", "nb_okno", "tp_okno", "vp_okno", "vrdd_okno", "mcdod_okno"};
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < order.size(); ++i) {
      // The key goes to whichever widget has the focus now, so each press continues from where the
      // previous one led.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, order + QStringList{"OG_BN"});
    QStringList backward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < order.size(); ++i) {
      // Qt delivers Shift+Tab as Key_Backtab with the shift modifier set.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      // Prepending turns the backward walk round, so it can be compared with the same list as the
      // forward one.
      backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, order + QStringList{"OG_BN"});
    // Reached by Tab, a field's text is selected.
    QCOMPARE(QApplication::focusWidget(), form_->Get<"OG_BN">());
    QCOMPARE(form_->Get<"OG_BN">()->selectedText(), QStringLiteral("0"));
  }

  // densities and reserve hold one text for each key pressed, read right after that key. errors
  // holds one text for each report, so it is shorter when some keys are accepted.
  void typingTheGravity_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("densities");
    QTest::addColumn<QStringList>("reserve");
    QTest::addColumn<QStringList>("errors");
    const QString sep = QChar::fromLatin1(speise::DecimalSeparator());
    // The separator that the current locale does not use. A number written with it is unreadable
    // text for the form.
    const QString other = sep == u'.' ? QStringLiteral(",") : QStringLiteral(".");
    // "12" followed by the locale's separator still reads as 12, so the third key leaves 1.048 and
    // reports nothing. The fourth makes it 12.5 and the density 1.05.
    QTest::newRow("12.5 with the locale's separator")
        << QStringLiteral("12") + sep + u'5'
        << QStringList{Shown("1.004"), Shown("1.048"), Shown("1.048"), Shown("1.05")}
        << QStringList{"1", "12", "12" + sep, "12" + sep + "5"} << QStringList{};
    // From the third key on the text cannot be read, so two reports appear and the density stays
    // at the 1.048 of "12". The reserve still follows every key, because the text is copied
    // whether or not it is a number.
    QTest::newRow("12.5 with the other separator")
        << QStringLiteral("12") + other + u'5'
        << QStringList{Shown("1.004"), Shown("1.048"), Shown("1.048"), Shown("1.048")}
        << QStringList{"1", "12", "12" + other, "12" + other + "5"}
        << QStringList{ConvertErrorText("12" + other), ConvertErrorText("12" + other + "5")};
    // A lone "-" is reported and leaves the density at its start value "1". The next key completes
    // -5, which is accepted and gives a density below 1.
    QTest::newRow("-5") << QStringLiteral("-5") << QStringList{"1", Shown("0.981")}
                        << QStringList{"-", "-5"} << QStringList{ConvertErrorText("-")};
  }

  void typingTheGravity() {
    QFETCH(QString, keys);
    QFETCH(QStringList, densities);
    QFETCH(QStringList, reserve);
    QFETCH(QStringList, errors);
    QCOMPARE(form_->Get<"OG_BN">()->selectedText(), QStringLiteral("0"));
    QStringList seen_densities;
    QStringList seen_reserve;
    // Set up before the first key, since the reports are raised while a key is being handled.
    BoxRecorder boxes;
    for (const QChar key : keys) {
      // The first key replaces the selected "0", which is why the check above comes before the
      // loop. The later ones are added at the end.
      QTest::keyClick(form_->Get<"OG_BN">(), key.toLatin1());
      seen_densities << form_->Get<"OG_BN_G">()->text();
      seen_reserve << form_->Get<"OG_R">()->text();
    }
    QCOMPARE(seen_densities, densities);
    QCOMPARE(seen_reserve, reserve);
    QCOMPARE(form_->Get<"OG_BN">()->text(), keys);
    // Each report is checked for title, icon and its single OK button, and only the texts are
    // collected for comparison with the row.
    QStringList seen_errors;
    for (const SeenBox& box : boxes.Seen()) {
      seen_errors << box.text;
      QCOMPARE(box.caption, kTitle);
      QCOMPARE(box.icon, QMessageBox::Critical);
      QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(seen_errors, errors);
    QVERIFY(!boxes.TimedOut());
  }

  // Both gravities are refilled with "0" when emptied, but only OG_BN is copied to OG_R. The
  // reserve therefore ends as "0" in the first row and keeps "typed" in the second.
  void emptiedGravityIsRefilledByANestedRun_data() {
    QTest::addColumn<QString>("gravity");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("reserve_after");
    QTest::newRow("OG_BN") << "OG_BN"
                           << "OG_BN_G"
                           << "0";
    QTest::newRow("FG_BN") << "FG_BN"
                           << "FG_BN_G"
                           << "typed";
  }

  // Emptying the field triggers its change handler, which writes "0" back and so triggers itself
  // again before the first run has ended. The nested run sets the density to "1". QLineEdit emits
  // textChanged only when the text differs, so writing the same texts again in the outer run would
  // add no signal. The counts below depend on that.
  void emptiedGravityIsRefilledByANestedRun() {
    QFETCH(QString, gravity);
    QFETCH(QString, density);
    QFETCH(QString, reserve_after);
    auto* field = form_->findChild<QLineEdit*>(gravity);
    auto* shown = form_->findChild<QLineEdit*>(density);
    SelectAllAndType(field, QStringLiteral("12"));
    QCOMPARE(shown->text(), Shown("1.048"));
    // A text that no handler would write. If it is still there at the end, the reserve was not
    // touched.
    SelectAllAndType(form_->Get<"OG_R">(), QStringLiteral("typed"));

    // The spies are created after the preparation above, so they count only what the Backspace
    // sets off.
    QSignalSpy gravity_changes(field, &QLineEdit::textChanged);
    QSignalSpy reserve_changes(form_->Get<"OG_R">(), &QLineEdit::textChanged);
    QSignalSpy density_changes(shown, &QLineEdit::textChanged);
    // Whatever the reserve shows when the density changes: with the refill
    // nested, the copy made in the nested run already holds "0".
    QStringList reserve_when_density_set;
    connect(shown, &QLineEdit::textChanged, this,
            [&] { reserve_when_density_set << form_->Get<"OG_R">()->text(); });
    // With everything selected one Backspace empties the field in a single change. Deleting "12"
    // character by character would pass through "1" and add a change.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);

    QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(shown->text(), QStringLiteral("1"));
    QCOMPARE(form_->Get<"OG_R">()->text(), reserve_after);
    QCOMPARE(gravity_changes.count(), 2);  // "" by the key, "0" by the refill
    QCOMPARE(density_changes.count(), 1);
    // In the OG_BN row the reserve goes from "typed" to "0" once. In the FG_BN row it does not
    // change at all.
    QCOMPARE(reserve_changes.count(), reserve_after == "0" ? 1 : 0);
    QCOMPARE(reserve_when_density_set, QStringList{reserve_after});
  }

  // A reserve typed by hand survives a change of FG_BN but not one of OG_BN. The last key is added
  // to "12", and the resulting "123" overwrites the "8".
  void typedReserveStaysUntilTheOriginalGravityChanges() {
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("12"));
    SelectAllAndType(form_->Get<"OG_R">(), QStringLiteral("8"));
    SelectAllAndType(form_->Get<"FG_BN">(), QStringLiteral("3"));
    QCOMPARE(form_->Get<"OG_R">()->text(), QStringLiteral("8"));
    QCOMPARE(form_->Get<"FG_BN_G">()->text(), Shown("1.012"));
    QTest::keyClicks(form_->Get<"OG_BN">(), QStringLiteral("3"));
    QCOMPARE(form_->Get<"OG_R">()->text(), QStringLiteral("123"));
  }

  // The two gravities fail in different steps and so give different messages. For 3E10 the density
  // itself still fits a double, while for 1E200 it does not.
  void hugeGravitiesAreReported_data() {
    QTest::addColumn<QString>("gravity");
    QTest::addColumn<QString>("message");
    QTest::newRow("density times 1000 beyond 64 bits") << "3E10"
                                                       << "Invalid floating point operation.";
    QTest::newRow("density beyond a double") << "1E200"
                                             << "Floating point overflow.";
  }

  void hugeGravitiesAreReported() {
    QFETCH(QString, gravity);
    QFETCH(QString, message);
    // Leaves a good density of 1.048 on display, so it can be seen that the failing run does not
    // overwrite it.
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("12"));
    BoxRecorder boxes;
    // Set in one go, so there is one change and one report. Typed key by key, the number would
    // pass through partial texts with outcomes of their own.
    form_->Get<"OG_BN">()->setText(gravity);
    QCOMPARE(boxes.Seen().size(), 1U);
    QCOMPARE(boxes.Seen()[0].text, message);
    QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
    // The reserve has the new text although the density failed, so the copy is made before the
    // calculation.
    QCOMPARE(form_->Get<"OG_R">()->text(), gravity);
    QCOMPARE(form_->Get<"OG_BN_G">()->text(), Shown("1.048"));
  }

  // One click moves the value by 0.1, and the limit is compared with the value before the step.
  // From 4.65, still below 4.7, one click up gives 4.75, while from 4.7 it does nothing. nb_okno
  // has limits at 1 and 4.7 and tp_okno at 5 and 22. vp_okno has a limit only downwards, at 1.
  void spinClicks_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("end");
    // Passes start and end through Shown, so the rows can be written with "." for either locale.
    const auto row = [](const char* name, const char* spin, const char* field, bool up,
                        const char* start, int clicks, const char* end) {
      QTest::newRow(name) << QString::fromLatin1(spin) << QString::fromLatin1(field) << up
                          << Shown(start) << clicks << Shown(end);
    };
    row("nb up 27 to 4.7", "SpinButton1", "nb_okno", true, "2", 27, "4.7");
    // The click after the last effective one: 27 steps take 2 to 4.7, and the 28th finds the limit
    // reached.
    row("nb up 28 stays 4.7", "SpinButton1", "nb_okno", true, "2", 28, "4.7");
    row("nb down 10 to 1", "SpinButton1", "nb_okno", false, "2", 10, "1");
    row("nb down 11 stays 1", "SpinButton1", "nb_okno", false, "2", 11, "1");
    row("tp up 20 to 22", "SpinButton2", "tp_okno", true, "20", 20, "22");
    row("tp up 21 stays 22", "SpinButton2", "tp_okno", true, "20", 21, "22");
    row("tp down 150 to 5", "SpinButton2", "tp_okno", false, "20", 150, "5");
    row("tp down 151 stays 5", "SpinButton2", "tp_okno", false, "20", 151, "5");
    row("vp down 190 to 1", "SpinButton3", "vp_okno", false, "20", 190, "1");
    row("vp down 191 stays 1", "SpinButton3", "vp_okno", false, "20", 191, "1");
    row("vp up has no limit", "SpinButton3", "vp_okno", true, "99.9", 1, "100");
    row("nb 1.05 steps down past 1", "SpinButton1", "nb_okno", false, "1.05", 1, "0.95");
    row("nb 4.65 steps up past 4.7", "SpinButton1", "nb_okno", true, "4.65", 1, "4.75");
    row("tp 21.95 steps up past 22", "SpinButton2", "tp_okno", true, "21.95", 1, "22.05");
    row("tp 5.05 steps down past 5", "SpinButton2", "tp_okno", false, "5.05", 1, "4.95");
    row("vp 0.5 below 1 stays down", "SpinButton3", "vp_okno", false, "0.5", 1, "0.5");
    row("vp 0.5 below 1 steps up", "SpinButton3", "vp_okno", true, "0.5", 1, "0.6");
    // The lower limit does not hold back a step up, even from a value far below it.
    row("vp -3 steps up", "SpinButton3", "vp_okno", true, "-3", 1, "-2.9");
    // At the limit the value stays but the field is still written, so 4.70 loses its closing zero.
    row("nb 4.70 is rewritten at the limit", "SpinButton1", "nb_okno", true, "4.70", 1, "4.7");
    row("nb 1.0 is rewritten at the limit", "SpinButton1", "nb_okno", false, "1.0", 1, "1");
  }

  void spinClicks() {
    QFETCH(QString, spin);
    QFETCH(QString, field);
    QFETCH(bool, up);
    QFETCH(QString, start);
    QFETCH(int, clicks);
    QFETCH(QString, end);
    auto* button = form_->findChild<SpinButton*>(spin);
    auto* edit = form_->findChild<QLineEdit*>(field);
    edit->setText(start);
    // Puts the focus somewhere known, so the check at the end can tell whether a click on an arrow
    // moved it.
    form_->Get<"OG_BN">()->setFocus();
    const QPoint at = up ? UpArrow(*button) : DownArrow(*button);
    BoxRecorder boxes;
    for (int i = 0; i < clicks; ++i) {
      QTest::mouseClick(button, Qt::LeftButton, {}, at);
      // The single-click rows include starts off the grid, such as 1.05, whose results rightly
      // have two decimals.
      if (clicks == 1) continue;
      // Every text on the way from a start on the grid has at most one decimal.
      const qsizetype separator =
          edit->text().indexOf(QChar::fromLatin1(speise::DecimalSeparator()));
      // With one decimal the separator is the last character but one: in "2.1" it has index 1 and
      // the size is 3. Adding 0.1 in binary without rounding would sooner or later show a long
      // tail of digits, and that fails here.
      QVERIFY2(separator < 0 || separator >= edit->text().size() - 2, qPrintable(edit->text()));
    }
    QCOMPARE(edit->text(), end);
    // Reaching a limit is silent. It is not treated as an error.
    QVERIFY(boxes.Seen().empty());
    // The arrows never take the focus.
    QCOMPARE(QApplication::focusWidget(), form_->Get<"OG_BN">());
  }

  void onlyTheLeftButtonSteps() {
    QTest::mouseClick(form_->Get<"SpinButton1">(), Qt::RightButton, {},
                      UpArrow(*form_->Get<"SpinButton1">()));
    QTest::mouseClick(form_->Get<"SpinButton1">(), Qt::MiddleButton, {},
                      DownArrow(*form_->Get<"SpinButton1">()));
    QCOMPARE(form_->Get<"nb_okno">()->text(), QStringLiteral("2"));
  }

  // None of these texts is a number. The empty ones check that these fields, unlike the gravities,
  // are not refilled with "0".
  void spinOnAnUnreadableFieldReportsAndKeepsIt_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("nb empty") << "SpinButton1"
                              << "nb_okno"
                              << "";
    QTest::newRow("tp empty") << "SpinButton2"
                              << "tp_okno"
                              << "";
    QTest::newRow("vp letters") << "SpinButton3"
                                << "vp_okno"
                                << "abc";
  }

  void spinOnAnUnreadableFieldReportsAndKeepsIt() {
    QFETCH(QString, spin);
    QFETCH(QString, field);
    QFETCH(QString, text);
    auto* button = form_->findChild<SpinButton*>(spin);
    auto* edit = form_->findChild<QLineEdit*>(field);
    edit->setText(text);
    // Created after the text is set, so the one report counted below comes from the click.
    BoxRecorder boxes;
    QTest::mouseClick(button, Qt::LeftButton, {}, UpArrow(*button));
    QCOMPARE(boxes.Seen().size(), 1U);
    QCOMPARE(boxes.Seen()[0].text, ConvertErrorText(text));
    QCOMPARE(boxes.Seen()[0].caption, kTitle);
    QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
    // Reading fails before anything is written, so the user finds the text as it was.
    QCOMPARE(edit->text(), text);
  }

  // The upper arrow of SpinButton2 held over tp_okno at "20": the timer's
  // ticks at 400, 500, ... 1000 ms are driven by hand.
  void heldArrowRepeats_data() {
    // Seven ticks take 20 to 20.7 in both rows. Letting go over the arrow counts as a click and
    // adds one more step, to 20.8, while letting go elsewhere adds none.
    QTest::addColumn<bool>("release_over_arrow");
    QTest::addColumn<QString>("end");
    QTest::newRow("released over the arrow") << true << Shown("20.8");
    QTest::newRow("released off the arrow") << false << Shown("20.7");
  }

  void heldArrowRepeats() {
    QFETCH(bool, release_over_arrow);
    QFETCH(QString, end);
    SpinButton& spin = *form_->Get<"SpinButton2">();
    QTest::mousePress(&spin, Qt::LeftButton, {}, UpArrow(spin));
    // The press alone changes nothing. Steps come from the ticks and from the release.
    QCOMPARE(form_->Get<"tp_okno">()->text(), QStringLiteral("20"));
    QVERIFY(spin.RepeatTimerActive());
    // The timer starts with the longer first delay, and the first tick switches it to the shorter
    // repeat interval, which the loop checks.
    QCOMPARE(spin.RepeatTimerInterval(), SpinButton::kFirstRepeatMs);
    QStringList steps;
    for (int tick = 0; tick < 7; ++tick) {
      spin.RepeatTick();
      QCOMPARE(spin.RepeatTimerInterval(), SpinButton::kRepeatMs);
      steps << form_->Get<"tp_okno">()->text();
    }
    QCOMPARE(steps, (QStringList{Shown("20.1"), Shown("20.2"), Shown("20.3"), Shown("20.4"),
                                 Shown("20.5"), Shown("20.6"), Shown("20.7")}));
    // The button is 17 pixels high, so y = 40 lies well below it.
    const QPoint release_at = release_over_arrow ? UpArrow(spin) : QPoint(8, 40);
    // A move is caused by no button, hence NoButton, but the left one has to be listed as held or
    // the event would not describe a drag.
    QMouseEvent move(QEvent::MouseMove, release_at, spin.mapToGlobal(release_at), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&spin, &move);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, release_at);
    QCOMPARE(form_->Get<"tp_okno">()->text(), end);
    QVERIFY(!spin.RepeatTimerActive());
  }

  // Traced from 20: a tick gives 19.9, two ticks while off the arrow give nothing, a tick after
  // coming back gives 19.8 and the release gives 19.7. The button remembers which arrow was
  // pressed, so passing over the other one does not step the opposite way.
  void repeatIsSuspendedOffTheArrow() {
    SpinButton& spin = *form_->Get<"SpinButton2">();
    // Sends the move straight to the button with the left button held, so the position changes
    // without ending the press.
    const auto move_to = [&spin](QPoint at) {
      QMouseEvent move(QEvent::MouseMove, at, spin.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(&spin, &move);
    };
    QTest::mousePress(&spin, Qt::LeftButton, {}, DownArrow(spin));
    spin.RepeatTick();
    QCOMPARE(form_->Get<"tp_okno">()->text(), Shown("19.9"));
    move_to(UpArrow(spin));  // the other arrow is off this one
    QVERIFY(!spin.DrawnPressed());
    spin.RepeatTick();
    spin.RepeatTick();
    QCOMPARE(form_->Get<"tp_okno">()->text(), Shown("19.9"));
    move_to(DownArrow(spin));
    spin.RepeatTick();
    QCOMPARE(form_->Get<"tp_okno">()->text(), Shown("19.8"));
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, DownArrow(spin));
    QCOMPARE(form_->Get<"tp_okno">()->text(), Shown("19.7"));
  }

  // A report runs an event loop of its own, in which a timer left running would go on ticking and
  // raise report after report. The hold therefore has to be cancelled before the box opens, and
  // the probe looks at the state during that time.
  void failingRepeatStopsBeforeTheReport() {
    SpinButton& spin = *form_->Get<"SpinButton1">();
    form_->Get<"nb_okno">()->setText(QStringLiteral("x"));
    // Starts as true so that the test fails if the probe never sees an open box.
    bool held_while_box_open = true;
    BoxRecorder boxes;
    QTest::mousePress(&spin, Qt::LeftButton, {}, UpArrow(spin));
    // Looked at while the report is open, from the box's own loop.
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
      // The probe may also fire with no box open, and such a moment says nothing about the order
      // being tested.
      if (QApplication::activeModalWidget() != nullptr) {
        held_while_box_open =
            spin.HeldArrow() != SpinButton::Arrow::kNone || spin.RepeatTimerActive();
      }
    });
    // The timer can fire only while an event loop runs, which here is the one inside the report
    // opened by RepeatTick().
    probe.start(1);
    spin.RepeatTick();
    probe.stop();
    QCOMPARE(boxes.Seen().size(), 1U);
    QCOMPARE(boxes.Seen()[0].text, ConvertErrorText("x"));
    QVERIFY(!held_while_box_open);
    QVERIFY(!spin.RepeatTimerActive());
    QCOMPARE(spin.HeldArrow(), SpinButton::Arrow::kNone);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, UpArrow(spin));
    QCOMPARE(boxes.Seen().size(), 1U);  // no click at the release after the cancel
  }

  // OG_R is not typed here. Its expected input has to arrive as the copy made from OG_BN, and the
  // check after the results confirms it.
  void obliczOnTheWorkedExample() {
    SelectAllAndType(form_->Get<"OG_BN">(), form_test::WorkedInput("OG_BN"));
    SelectAllAndType(form_->Get<"FG_BN">(), form_test::WorkedInput("FG_BN"));
    SelectAllAndType(form_->Get<"nb_okno">(), form_test::WorkedInput("nb_okno"));
    BoxRecorder boxes;
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    QVERIFY(boxes.Seen().empty());
    QCOMPARE(Results(), form_test::WorkedResults());
    QCOMPARE(form_->Get<"OG_R">()->text(), form_test::WorkedInput("OG_R"));
    // Clicked, the button has the focus: Enter runs the calculation again.
    QCOMPARE(QApplication::focusWidget(), form_->Get<"Button1">());
    // Cleared first, so the text that comes back can only be from a second calculation.
    form_->Get<"ZC">()->setText(QString());
    QTest::keyClick(form_->Get<"Button1">(), Qt::Key_Return);
    QCOMPARE(form_->Get<"ZC">()->text(), form_test::WorkedResults().at(4));
  }

  // The focus is in a field, not on Button1, so Enter must not start the calculation and ZC keeps
  // its empty start-up text.
  void enterInAFieldPressesNoButton() {
    QTest::keyClick(form_->Get<"OG_BN">(), Qt::Key_Return);
    QCOMPARE(form_->Get<"ZC">()->text(), QString());
  }

  // residual is what RFG_BN shows afterwards, empty if the run ended before writing it. finished
  // tells whether the run got as far as ObRez. Of the three notices only the one about the tested
  // range lets the calculation go on.
  void notices_data() {
    QTest::addColumn<QString>("og");
    QTest::addColumn<QString>("fg");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("residual");
    QTest::addColumn<bool>("finished");
    QTest::newRow("final not below original")
        << "3"
        << "12" << QStringList{"Gęstosc końcowa większa lub równa początkowej"}
        << QStringList{"popraw dane!"} << QString() << false;
    QTest::newRow("original beyond the tested range")
        << Shown("25.1") << "3"
        << QStringList{"Gęstosc brzeczki nastawnej przekracza sprawdzony zakres. Wyniki będą "
                       "mniej pewne"}
        << QStringList{"UWAGA!"} << Shown("7.29") << true;
    // This check comes later than the first one: RFG_BN already shows 11.42 when the notice ends
    // the run.
    QTest::newRow("final too close to original")
        << "12" << Shown("11.3")
        << QStringList{"Gęstosc końcowa zbyt bliska początkowej, rezerwa nie nadaje sie do "
                       "refermentacji"}
        << QStringList{"popraw dane!"} << Shown("11.42") << false;
  }

  void notices() {
    QFETCH(QString, og);
    QFETCH(QString, fg);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, captions);
    QFETCH(QString, residual);
    QFETCH(bool, finished);
    SelectAllAndType(form_->Get<"OG_BN">(), og);
    SelectAllAndType(form_->Get<"FG_BN">(), fg);
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("2.5"));
    BoxRecorder boxes;
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    QStringList seen_texts;
    QStringList seen_captions;
    for (const SeenBox& box : boxes.Seen()) {
      seen_texts << box.text;
      seen_captions << box.caption;
      // A notice carries no icon, which sets it apart from the error reports with their critical
      // one.
      QCOMPARE(box.icon, QMessageBox::NoIcon);
      QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(seen_texts, texts);
    QCOMPARE(seen_captions, captions);
    QCOMPARE(form_->Get<"RFG_BN">()->text(), residual);
    // A notice that ends the run leaves the later results unwritten.
    QCOMPARE(!form_->Get<"ObRez">()->text().isEmpty(), finished);
  }

  // With 12 and 11.5 the calculation fails part of the way. ZCFw1L and ZC have been written by
  // then and keep their values, and ObRez is never reached.
  void obliczErrorKeepsWhatWasWritten() {
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("12"));
    SelectAllAndType(form_->Get<"FG_BN">(), Shown("11.5"));
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("2.5"));
    BoxRecorder boxes;
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    QCOMPARE(boxes.Seen().size(), 1U);
    QCOMPARE(boxes.Seen()[0].text, QStringLiteral("Invalid floating point operation."));
    QCOMPARE(boxes.Seen()[0].caption, kTitle);
    QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(form_->Get<"ZCFw1L">()->text(), Shown("4.2"));
    QVERIFY(!form_->Get<"ZC">()->text().isEmpty());
    QCOMPARE(form_->Get<"ObRez">()->text(), QString());
  }

  // A fault of the program itself, not of what was typed: reported in one
  // Polish line, the program goes on, and every field keeps its text.
  void foreignErrorIsReportedAndNothingTypedIsLost() {
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("12"));
    SelectAllAndType(form_->Get<"vrdd_okno">(), Shown("1.5"));
    BoxRecorder boxes;
    // The write comes before the failing read on purpose: nb_okno shows "3" afterwards, so what a
    // handler wrote before its error is not rolled back.
    form_->RunHandler([](FieldAccess& fields) {
      fields.WriteField("nb_okno", "3");
      (void)fields.ReadField("no_such_field");  // std::invalid_argument from the binding
    });
    // An int is not derived from std::exception, so only a catch-all handler can turn it into the
    // report.
    form_->RunHandler([](FieldAccess&) { throw 42; });
    QCOMPARE(boxes.Seen().size(), 2U);
    for (const SeenBox& box : boxes.Seen()) {
      QCOMPARE(box.text,
               QStringLiteral(
                   "Wystąpił nieoczekiwany błąd programu. Wpisane dane pozostały bez zmian."));
      QCOMPARE(box.caption, kTitle);
      QCOMPARE(box.icon, QMessageBox::Critical);
    }
    QCOMPARE(form_->Get<"nb_okno">()->text(), QStringLiteral("3"));
    QCOMPARE(form_->Get<"OG_BN">()->text(), QStringLiteral("12"));
    QCOMPARE(form_->Get<"vrdd_okno">()->text(), Shown("1.5"));
    // And the window still answers.
    SelectAllAndType(form_->Get<"FG_BN">(), QStringLiteral("3"));
    QCOMPARE(form_->Get<"FG_BN_G">()->text(), Shown("1.012"));
  }

  void choosingAStyleChangesNoField() {
    const QStringList before = Results();
    form_->Get<"ComboBox1">()->setCurrentIndex(5);
    QCOMPARE(Results(), before);
    QCOMPARE(form_->Get<"OG_BN">()->text(), QStringLiteral("0"));
  }

  // The separator is shared by the whole process and not owned by the form. After the event it has
  // to be back at the value the other tests started with.
  void localeChangeRereadsTheSeparator() {
    const char expected = speise::DecimalSeparator();
    // Set to the wrong one on purpose, so the equality below can only come from the form reading
    // the locale again.
    speise::SetDecimalSeparator(expected == '.' ? ',' : '.');
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    QCOMPARE(speise::DecimalSeparator(), expected);
  }

  // The first table pins some names exactly. The second loop asks every line edit for a name that
  // is neither empty nor used twice. OG_BN and OG_BN_G show why the unit belongs to it: both are
  // "nastawnej", and only °Blg and g/cm3 tell them apart.
  void screenReadersHearEachFieldsNameAndUnit() {
    const std::pair<const char*, const char*> rows[] = {
        {"OG_BN", "Gęstosci brzeczki w °Blg, nastawnej"},
        {"OG_BN_G", "Gęstosci brzeczki w g/cm3, nastawnej"},
        {"vp_okno", "Objętosc, dm3"},
        {"mr_okno", "Masa rezerwy, g"},
        {"Button1", "Oblicz"},
        {"Button2", "Koniec"},
    };
    for (const auto& [name, spoken] : rows) {
      auto* widget = form_->findChild<QWidget*>(QString::fromLatin1(name));
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(spoken));
    }
    QStringList names;
    for (QLineEdit* edit : form_->findChildren<QLineEdit*>()) {
      const QString name = QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty(), qPrintable(edit->objectName()));
      QVERIFY2(!names.contains(name), qPrintable(name));
      names << name;
    }
    // The same 18 fields that everyControlIsThereByName lists, so the search met no other line
    // edit and missed none.
    QCOMPARE(names.size(), 18);
  }

  // The two arrows are not widgets of their own, so a screen reader reaches them as accessible
  // children, 0 for up and 1 for down. A press through that interface steps like a click: 20 goes
  // to 20.1, then in two steps down to 19.9.
  void spinArrowsAreNamedButtonsThatStep() {
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(form_->Get<"SpinButton2">());
    QVERIFY(spin != nullptr);
    QCOMPARE(spin->childCount(), 2);
    QAccessibleInterface* up = spin->child(0);
    QAccessibleInterface* down = spin->child(1);
    QCOMPARE(up->role(), QAccessible::Button);
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("zwiększ Temperatura, °C"));
    QCOMPARE(down->text(QAccessible::Name), QStringLiteral("zmniejsz Temperatura, °C"));
    QCOMPARE(up->parent(), spin);
    QCOMPARE(spin->indexOfChild(down), 1);
    // Both rect() and childAt() use screen coordinates, so the centre can be passed on without
    // conversion.
    QCOMPARE(spin->childAt(up->rect().center().x(), up->rect().center().y()), up);
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(form_->Get<"tp_okno">()->text(), Shown("20.1"));
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(form_->Get<"tp_okno">()->text(), Shown("19.9"));
  }

  // In a window too small for it the form scrolls and does not rearrange. Button2 keeps its place
  // at 624, 616, far outside the 300 by 200 window, and the fields keep their size.
  void smallWindowScrollsAndNothingMoves() {
    form_->resize(300, 200);
    // The scroll bars appear only once the resize has been processed, so this waits for the first
    // one. The second can then be checked directly.
    QTRY_VERIFY(form_->horizontalScrollBar()->isVisible());
    QVERIFY(form_->verticalScrollBar()->isVisible());
    QCOMPARE(form_->Get<"Button2">()->geometry(), QRect(624, 616, 75, 25));
    QCOMPARE(form_->Get<"OG_BN">()->size(), QSize(105, 21));
    // At this size the whole form fits and both scroll bars have to go away again.
    form_->resize(TForm1::kOuterSize);
    QTRY_VERIFY(!form_->horizontalScrollBar()->isVisible());
    QVERIFY(!form_->verticalScrollBar()->isVisible());
  }
};

}  // namespace speise

// The value returned here becomes the exit code, by which whatever starts the program learns of a
// failed test.
int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::FormTest>(argc, argv);
}

#include "form_test.moc"
