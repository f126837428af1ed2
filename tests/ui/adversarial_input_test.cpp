// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile texts in every input field of Form1, entered through the real
// widgets, then "Oblicz" and every spin arrow: each error is reported with its
// exact text, caption and icon, the notices come in order, the fields written
// before the error keep their texts, and a valid run afterwards still works.
// Runs once per locale; numbers are written with "." and shown with the
// separator of the locale under test.
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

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
using form_test::Shown;
using form_test::UpArrow;

QString Separator() { return QChar::fromLatin1(speise::DecimalSeparator()); }
QString OtherSeparator() { return Separator() == u'.' ? QStringLiteral(",") : QStringLiteral("."); }

// A box as one line, so that a whole sequence of boxes compares at once.
QString Describe(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  const QString kind = icon == QMessageBox::Critical ? QStringLiteral("error")
                       : icon == QMessageBox::NoIcon
                           ? QStringLiteral("notice")
                           : QStringLiteral("icon %1").arg(static_cast<int>(icon));
  return kind + QStringLiteral(" [") + caption + QStringLiteral("] ") + text;
}

QString Error(const QString& report) { return Describe(QMessageBox::Critical, kTitle, report); }
QString ConvertError(const QString& text) {
  return Error(u'\'' + text + QStringLiteral("' is not a valid floating point value."));
}
const QString kOverflow = Error(QStringLiteral("Floating point overflow."));
const QString kInvalidOp = Error(QStringLiteral("Invalid floating point operation."));
const QString kRangeWarning = Describe(
    QMessageBox::NoIcon, QStringLiteral("UWAGA!"),
    QStringLiteral("Gęstosc brzeczki nastawnej przekracza sprawdzony zakres. Wyniki będą mniej "
                   "pewne"));
const QString kGravityNotice =
    Describe(QMessageBox::NoIcon, QStringLiteral("popraw dane!"),
             QStringLiteral("Gęstosc końcowa większa lub równa początkowej"));

// The conversion errors of every prefix of text from the given length on, as
// typing it key by key into a gravity field reports them.
QStringList ConvertErrorsFrom(const QString& text, qsizetype first_length) {
  QStringList errors;
  for (qsizetype n = first_length; n <= text.size(); ++n) errors << ConvertError(text.left(n));
  return errors;
}

// The worked example's results, in the order the calculation writes them,
// and the texts those fields hold at start-up.
const std::vector<const char*> kStartResults = {"", "", "", "", "", "", "", "", "0"};

// The first `written` results of the worked example, the rest as at start-up.
QStringList ResultsWrittenUpTo(int written) {
  QStringList texts;
  for (std::size_t i = 0; i < form_test::kResultFields.size(); ++i) {
    texts << (static_cast<int>(i) < written
                  ? form_test::WorkedResults().at(static_cast<qsizetype>(i))
                  : Shown(kStartResults[i]));
  }
  return texts;
}

constexpr int kAllResults = 9;

struct InputField {
  const char* name;
  const char* worked;      // its text in the worked example
  const char* density;     // the density field a gravity field fills, or nullptr
  const char* spin;        // the spin button that steps it, or nullptr
  const char* stepped_up;  // the worked text after one step up
  int written_at_read;     // results written before the calculation reads it
  // What a value of about 1E300 does to "Oblicz" here.
  QStringList huge_boxes;
  int huge_written;
};

const std::vector<InputField>& InputFields() {
  static const std::vector<InputField> fields = {
      {"OG_BN", "12", "OG_BN_G", nullptr, nullptr, 0, {kRangeWarning, kInvalidOp}, 0},
      {"FG_BN", "3", "FG_BN_G", nullptr, nullptr, 0, {kGravityNotice}, 0},
      {"nb_okno", "2.5", nullptr, "SpinButton1", "2.6", 0, {kInvalidOp}, 4},
      {"tp_okno", "20", nullptr, "SpinButton2", "20.1", 0, {kOverflow}, 0},
      {"vp_okno", "20", nullptr, "SpinButton3", "20.1", 0, {kInvalidOp}, 4},
      {"OG_R", "12", nullptr, nullptr, nullptr, 2, {kInvalidOp}, 2},
      {"vrdd_okno", "0", nullptr, nullptr, nullptr, 8, {kInvalidOp}, 8},
  };
  return fields;
}

}  // namespace

class AdversarialInputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  QLineEdit* Edit(const QString& name) { return form_->findChild<QLineEdit*>(name); }
  QLineEdit* Edit(const char* name) { return Edit(QString::fromLatin1(name)); }

  QStringList Results() { return form_test::ResultTexts(*form_); }

  static QStringList Described(const BoxRecorder& boxes) {
    QStringList seen;
    for (const SeenBox& box : boxes.Seen()) {
      seen << Describe(box.icon, box.caption, box.text);
      if (box.buttons != QMessageBox::StandardButtons(QMessageBox::Ok)) {
        seen << QStringLiteral("(not a single OK button)");
      }
    }
    return seen;
  }

  // Replaces the field's text by a paste, one change as for the user: the
  // way in for a tab (the key moves the focus) and for the long texts.
  static void PasteOver(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }

 private slots:
  void initTestCase() { form_test::PrepareProcess(); }

  // The worked example typed in; every other input keeps its start text.
  void init() {
    form_ = form_test::ShowActiveForm();
    QVERIFY(form_->isActiveWindow());
    BoxRecorder boxes;
    form_test::SelectAllAndType(form_->Get<"OG_BN">(), form_test::WorkedInput("OG_BN"));
    form_test::SelectAllAndType(form_->Get<"FG_BN">(), form_test::WorkedInput("FG_BN"));
    form_test::SelectAllAndType(form_->Get<"nb_okno">(), form_test::WorkedInput("nb_okno"));
    QVERIFY(boxes.Seen().empty());
    QCOMPARE(form_->Get<"OG_R">()->text(), form_test::WorkedInput("OG_R"));
  }

  void cleanup() { form_.reset(); }

  void hostileTextInAField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QStringList>("entry_boxes");   // while entering a gravity field
    QTest::addColumn<QStringList>("oblicz_boxes");  // notices and the error, in order
    QTest::addColumn<int>("written");               // results written before the end
    QTest::addColumn<QStringList>("spin_texts");    // after the up, then the down arrow
    QTest::addColumn<QStringList>("spin_boxes");

    const QString sep = Separator();
    const QString other_separator = QStringLiteral("2") + OtherSeparator() + u'5';
    const QString two_separators = QStringLiteral("1") + sep + u'2' + sep + u'3';
    const QString nines_300(300, u'9');
    const QString digits_10000(10000, u'7');

    for (const InputField& f : InputFields()) {
      const QString field = QString::fromLatin1(f.name);
      const bool gravity = f.density != nullptr;
      const bool spins = f.spin != nullptr;
      // An unreadable text, or one beyond the double range, ends the run at
      // the field's read.
      const auto failing = [&](const char* what, const QString& text, bool paste,
                               const QStringList& typing_reports, const QString& error) {
        QTest::addRow("%s: %s", f.name, what)
            << field << text << paste << (gravity ? typing_reports : QStringList{})
            << QStringList{error} << f.written_at_read
            << (spins ? QStringList{text, text} : QStringList{})
            << (spins ? QStringList{error, error} : QStringList{});
      };
      failing("letters", QStringLiteral("abc"), false, ConvertErrorsFrom(QStringLiteral("abc"), 1),
              ConvertError(QStringLiteral("abc")));
      failing("the other separator", other_separator, false, ConvertErrorsFrom(other_separator, 2),
              ConvertError(other_separator));
      failing("two separators", two_separators, false, ConvertErrorsFrom(two_separators, 4),
              ConvertError(two_separators));
      failing("blanks only", QStringLiteral("   "), false,
              ConvertErrorsFrom(QStringLiteral("   "), 1), ConvertError(QStringLiteral("   ")));
      failing("a tab before the digits", QStringLiteral("\t5"), true,
              {ConvertError(QStringLiteral("\t5"))}, ConvertError(QStringLiteral("\t5")));
      failing("Polish letters", QStringLiteral("gęstość"), false,
              ConvertErrorsFrom(QStringLiteral("gęstość"), 1),
              ConvertError(QStringLiteral("gęstość")));
      // 1e4 is read; 1e49 gives a density whose thousandths leave 64 bits;
      // 1e499 is beyond a double; 1e4999 beyond the extended range.
      failing("1e4999", QStringLiteral("1e4999"), false,
              {kInvalidOp, kOverflow, ConvertError(QStringLiteral("1e4999"))},
              ConvertError(QStringLiteral("1e4999")));
      failing("1e400", QStringLiteral("1e400"), false, {kInvalidOp, kOverflow}, kOverflow);
      // Ten thousand digits overflow the extended range while being read.
      failing("10000 characters", digits_10000, true, {ConvertError(digits_10000)},
              ConvertError(digits_10000));

      // 300 digits whose value is the worked example's own input.
      QString long_worked = Shown(f.worked);
      if (!long_worked.contains(sep)) long_worked += sep;
      long_worked += QString(300 - (long_worked.size() - 1), u'0');
      QTest::addRow("%s: 300 digits of the worked value", f.name)
          << field << long_worked << true << QStringList{} << QStringList{} << kAllResults
          << (spins ? QStringList{Shown(f.stepped_up), Shown(f.worked)} : QStringList{})
          << QStringList{};

      // 300 nines, about 1E300: read, and too large further on.
      QTest::addRow("%s: 300 nines", f.name)
          << field << nines_300 << true << (gravity ? QStringList{kOverflow} : QStringList{})
          << f.huge_boxes << f.huge_written
          << (spins ? QStringList{QStringLiteral("1E300"), QStringLiteral("1E300")} : QStringList{})
          << QStringList{};
    }

    // Readable, past the range warning, but its residual extract in
    // hundredths leaves 64 bits.
    QTest::newRow("OG_BN: 1e18") << QStringLiteral("OG_BN") << QStringLiteral("1e18") << false
                                 << QStringList{kInvalidOp}
                                 << QStringList{kRangeWarning, kInvalidOp} << 0 << QStringList{}
                                 << QStringList{};

    // Longer than a line edit takes by default: nothing may be cut off.
    const QString digits_40000(40000, u'7');
    QTest::newRow("vrdd_okno: 40000 characters")
        << QStringLiteral("vrdd_okno") << digits_40000 << true << QStringList{}
        << QStringList{ConvertError(digits_40000)} << 8 << QStringList{} << QStringList{};
  }

  void hostileTextInAField() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(QStringList, entry_boxes);
    QFETCH(QStringList, oblicz_boxes);
    QFETCH(int, written);
    QFETCH(QStringList, spin_texts);
    QFETCH(QStringList, spin_boxes);
    QLineEdit* edit = Edit(field);
    const InputField& f = *std::find_if(InputFields().begin(), InputFields().end(),
                                        [&](const InputField& i) { return field == i.name; });
    QLineEdit* density = f.density != nullptr ? Edit(f.density) : nullptr;
    const QString reserve_before = form_->Get<"OG_R">()->text();
    const QString density_before = density != nullptr ? density->text() : QString();

    // Entering: after every change OG_BN's text is copied to OG_R, and a
    // change that is reported leaves the density as it was.
    {
      BoxRecorder boxes;
      const auto check_change = [&](qsizetype reports_before, const QString& density_then) {
        if (field == QStringLiteral("OG_BN")) QCOMPARE(form_->Get<"OG_R">()->text(), edit->text());
        if (density != nullptr && boxes.Seen().size() > static_cast<std::size_t>(reports_before)) {
          QCOMPARE(density->text(), density_then);
        }
      };
      if (paste) {
        PasteOver(edit, text);
        check_change(0, density_before);
        if (QTest::currentTestFailed()) return;
      } else {
        edit->setFocus();
        edit->selectAll();
        for (const QChar key : text) {
          const auto reports_before = static_cast<qsizetype>(boxes.Seen().size());
          const QString density_then = density != nullptr ? density->text() : QString();
          form_test::TypeKeys(edit, QString(key));
          check_change(reports_before, density_then);
          if (QTest::currentTestFailed()) return;
        }
      }
      QCOMPARE(edit->text(), text);  // whole: nothing cut off or filtered out
      QCOMPARE(Described(boxes), entry_boxes);
      QVERIFY(!boxes.TimedOut());
      if (density != nullptr && entry_boxes.isEmpty()) QCOMPARE(density->text(), density_before);
      if (field != QStringLiteral("OG_BN") && field != QStringLiteral("OG_R")) {
        QCOMPARE(form_->Get<"OG_R">()->text(), reserve_before);
      }
    }

    {
      BoxRecorder boxes;
      QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
      QCOMPARE(Described(boxes), oblicz_boxes);
      QVERIFY(!boxes.TimedOut());
      QCOMPARE(Results(), ResultsWrittenUpTo(written));
      QCOMPARE(edit->text(), text);
    }

    if (!spin_texts.isEmpty()) {
      auto* spin = form_->findChild<SpinButton*>(QString::fromLatin1(f.spin));
      BoxRecorder boxes;
      QStringList seen_texts;
      QTest::mouseClick(spin, Qt::LeftButton, {}, UpArrow(*spin));
      seen_texts << edit->text();
      QTest::mouseClick(spin, Qt::LeftButton, {}, DownArrow(*spin));
      seen_texts << edit->text();
      QCOMPARE(seen_texts, spin_texts);
      QCOMPARE(Described(boxes), spin_boxes);
      QVERIFY(!boxes.TimedOut());
      QCOMPARE(spin->HeldArrow(), SpinButton::Arrow::kNone);
    }

    // The program goes on: the worked input again, and a full run.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form_->isEnabled());
    BoxRecorder boxes;
    form_test::SelectAllAndType(edit, Shown(f.worked));
    QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    QCOMPARE(Described(boxes), QStringList{});
    QCOMPARE(Results(), ResultsWrittenUpTo(kAllResults));
    QCOMPARE(form_->Get<"OG_R">()->text(), QStringLiteral("12"));
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::AdversarialInputTest>(argc, argv);
}

#include "adversarial_input_test.moc"
