// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling sheet from the real windows: the worked example computed
// through the widgets, written as a PDF, read back with pdftotext and drawn
// with pdftoppm: one A4 page holding the name, the inputs and the results,
// and ink on it within the margins. The command says why while the results
// do not stand, and a file that cannot be written gets a Polish line. Runs
// once per locale; leaves sheet-<separator>.pdf and .png in its working
// directory to be looked at.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string_view>

#include "core/classic/style_list.h"
#include "core/companion/companion_view.h"
#include "core/number/decimal_separator.h"
#include "core/sheet/sheet.h"
#include "core/sheet/sheet_texts.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "tests/ui/pdf_tools.h"
#include "ui/companion_window.h"
#include "ui/form1.h"
#include "ui/sheet/sheet_commands.h"
#include "ui/sheet/sheet_output.h"

namespace speise {

namespace {

using form_test::SelectAllAndType;
using form_test::Shown;
using pdf_test::Flattened;
using pdf_test::Run;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class SheetPdfTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  void TypeWorkedExample() {
    SelectAllAndType(form_->Get<"OG_BN">(), QStringLiteral("12"));
    SelectAllAndType(form_->Get<"FG_BN">(), QStringLiteral("3"));
    SelectAllAndType(form_->Get<"nb_okno">(), Shown("2.5"));
  }

  std::vector<SeenBox> PressKeysInCompanion(const QKeySequence& keys) {
    BoxRecorder boxes;
    CompanionWindow& companion = form_->OpenCompanion();
    if (!QTest::qWaitForWindowActive(&companion)) qWarning("the companion is not active");
    QTest::keySequence(&companion, keys);
    return boxes.Seen();
  }

 private slots:
  void initTestCase() { form_test::PrepareProcess(); }

  void init() { form_ = form_test::ShowActiveForm(); }
  void cleanup() { form_.reset(); }

  void refusedUntilObliczStands_data() {
    QTest::addColumn<bool>("press_oblicz");
    QTest::addColumn<QString>("retype_og");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no run yet") << false << QString() << Q(companion::kNeedsCalculation);
    QTest::newRow("an input changed since")
        << true << QStringLiteral("13") << Q(companion::kInputsChanged);
  }

  // Ctrl+P in the companion: a box in its words, and no print dialog.
  void refusedUntilObliczStands() {
    QFETCH(bool, press_oblicz);
    QFETCH(QString, retype_og);
    QFETCH(QString, refusal);
    TypeWorkedExample();
    if (press_oblicz) QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
    if (!retype_og.isEmpty()) SelectAllAndType(form_->Get<"OG_BN">(), retype_og);
    const std::vector<SeenBox> boxes = PressKeysInCompanion(QKeySequence::Print);
    QCOMPARE(boxes.size(), std::size_t{1});
    QCOMPARE(boxes[0].text, refusal);
    QCOMPARE(boxes[0].caption, Q(sheet::kTitle));
  }

  void workedExampleOnOneA4Page() {
    TypeWorkedExample();
    form_->Get<"ComboBox1">()->setCurrentIndex(4);
    QCOMPARE(form_->Get<"ComboBox1">()->currentText().left(17),
             QStringLiteral("American Pale Ale"));
    {
      BoxRecorder boxes;
      QTest::mouseClick(form_->Get<"Button1">(), Qt::LeftButton);
      QVERIFY(boxes.Seen().empty());
    }
    CompanionWindow& companion = form_->OpenCompanion();
    SelectAllAndType(companion.findChild<QLineEdit*>(QStringLiteral("BottleOwnSize")),
                     QStringLiteral("1000"));

    sheet::CurrentSheet current = CurrentSheetOf(*form_);
    QVERIFY2(current.source.has_value(), current.refusal.c_str());
    // A name as a log entry gives one, with a letter beyond Latin-1.
    current.source->name = "APA #12 — żytnie";
    const sheet::Sheet sheet = sheet::MakeSheet(*current.source);

    const QString stem = QDir::current().filePath(
        QStringLiteral("sheet-%1").arg(DecimalSeparator() == ',' ? "comma" : "point"));
    const QString pdf = stem + QStringLiteral(".pdf");
    QFile::remove(pdf);
    QCOMPARE(WriteSheetPdf(sheet, pdf), QString());

    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString text = Flattened(Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QVERIFY(text.contains(Q(sheet::kTitle)));
    QVERIFY(text.contains(QStringLiteral("APA #12 — żytnie")));
    QVERIFY(text.contains(QString::fromStdString(sheet.date)));
    // Each line's label, its words in order: a wrapped label may have its
    // figure between its lines.
    for (const sheet::Section& section : sheet.sections) {
      for (const sheet::Line& line : section.lines) {
        QStringList words;
        for (const QString& word :
             QString::fromStdString(line.label).split(u' ', Qt::SkipEmptyParts)) {
          words << QRegularExpression::escape(word);
        }
        const QRegularExpression label(words.join(QStringLiteral(" (?:\\S+ ){0,3}?")));
        QVERIFY2(text.contains(label), line.label.c_str());
      }
    }
    const QString layout =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (std::string_view field : {"ObRez", "mr_okno", "vps_okno", "ZC", "RAtten"}) {
      const QString value = form_->Field(field)->text();
      QVERIFY(!value.isEmpty());
      QVERIFY2(
          layout.contains(QRegularExpression(
              QStringLiteral("\\s") + QRegularExpression::escape(value) + QStringLiteral("\\s"))),
          field.data());
    }
    QVERIFY(text.contains(QStringLiteral("własna, 1000 ml")));
    QVERIFY(text.contains(Shown("2.3–2.8")));
    QVERIFY(text.contains(companion.findChild<QLineEdit*>(QStringLiteral("AbvAfter"))->text()));

    // Drawn at 50 dots per inch: A4, 595 by 842 points, takes 414 by 585 dots.
    QVERIFY(Run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, stem})
                .isEmpty());
    QImage page(stem + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QCOMPARE(page.width(), 414);
    QCOMPARE(page.height(), 585);
    page = page.convertToFormat(QImage::Format_Grayscale8);
    // Ink on a fair part of the page, none in the bottom margin's 15 mm (30
    // dots): a sheet too long for the page would run into it.
    qsizetype inked = 0;
    qsizetype inked_in_margin = 0;
    for (int y = 0; y < page.height(); ++y) {
      const uchar* row = page.constScanLine(y);
      for (int x = 0; x < page.width(); ++x) {
        if (row[x] >= 200) continue;
        ++inked;
        if (y >= page.height() - 28) ++inked_in_margin;
      }
    }
    const double share = static_cast<double>(inked) / (page.width() * page.height());
    QVERIFY2(share > 0.03 && share < 0.5, qPrintable(QString::number(share)));
    QCOMPARE(inked_in_margin, qsizetype{0});
  }

  // Nothing written, a Polish line, and the program goes on.
  void unwritableFileSaysWhy() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no-such-folder/karta.pdf"));
    const QString error = WriteSheetPdf(sheet::MakeSheet({}), path);
    QVERIFY2(error.startsWith(QStringLiteral("Nie udało się zapisać pliku PDF: ")),
             qPrintable(error));
    QVERIFY(!QFile::exists(path));
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::SheetPdfTest>(argc, argv);
}

#include "sheet_pdf_test.moc"
