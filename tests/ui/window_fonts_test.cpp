// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts whatever face draws them and however the desktop scales:
// no label runs under another control or out of its box, and on a scaled
// screen the texts are drawn at the scaled size, not as a spread-out 1x face.
// Each process runs under one setting, chosen by SPEISE_TEST_FACE:
//   classic   the fonts-wine face, the layout's own metrics
//   hidden    no fonts-wine face (Liberation Sans stands in)
//   dejavu    no fonts-wine face and FONTCONFIG_FILE=fonts/dejavu-only.conf
// and QT_SCALE_FACTOR for a scaled screen.
#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "ui/appearance.h"
#include "ui/form1.h"
#include "ui/label_fit.h"

namespace speise {

namespace {

QByteArray Face() { return qgetenv("SPEISE_TEST_FACE"); }

QRect RectIn(const QWidget& widget, const QWidget& client) {
  return {widget.mapTo(&client, QPoint(0, 0)), widget.size()};
}

// Where a label's text is drawn, in the client's coordinates.
QRect TextRect(const QLabel& label, const QWidget& client) {
  const QFontMetrics metrics(label.font());
  const int wrap = label.wordWrap() ? int{Qt::TextWordWrap} : 0;
  const int flags = int{Qt::AlignLeft} | int{Qt::AlignTop} | wrap;
  const int width = label.wordWrap() ? label.width() : 1 << 16;
  const QRect text = metrics.boundingRect(QRect(0, 0, width, 1 << 16), flags, label.text());
  return text.translated(label.mapTo(&client, QPoint(0, 0)));
}

// Rows of an image that hold a dark pixel: the height of the text's ink.
int InkHeight(const QImage& image) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

class WindowFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = std::make_unique<TForm1>(); }
  void cleanup() { form_.reset(); }

  void theFaceIsTheOneAsked() {
    const QString family = QFontInfo(form_->Get<"OG_BN">()->font()).family();
    if (Face() == "classic" && form_->devicePixelRatio() == 1.0) {
      QVERIFY(UsesClassicFace());
      QCOMPARE(family, QStringLiteral("MS Sans Serif"));
    } else {
      QVERIFY(!UsesClassicFace());
      QVERIFY2(QFontDatabase::isSmoothlyScalable(family), qPrintable(family));
      if (Face() == "dejavu") QCOMPARE(family, QStringLiteral("DejaVu Sans"));
      if (Face() == "hidden") QCOMPARE(family, QStringLiteral("Liberation Sans"));
    }
  }

  // The window sizes its one-line labels by a cheaper measure than their size hint: the same
  // width, in every face.
  void aLabelsTextWidthIsItsSizeHintsWidth() {
    const QList<QLabel*> labels = form_->findChildren<QLabel*>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel* label : labels) {
      if (label->wordWrap()) continue;
      QVERIFY2(OneLineTextWidth(*label) == label->sizeHint().width(),
               qPrintable(QStringLiteral("%1: %2 against the hint's %3")
                              .arg(label->text())
                              .arg(OneLineTextWidth(*label))
                              .arg(label->sizeHint().width())));
    }
  }

  // A field shows what was typed, glyph for glyph: the classic face's ligatures ("..." into one
  // ellipsis, "TM" into a trade mark) are never applied.
  void typedTextIsShownAsTyped() {
    const QString typed = QStringLiteral("1...5 TM");
    QTextLayout layout(typed, form_->Get<"OG_BN">()->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
    QCOMPARE(glyphs, typed.size());
  }

  // Each label's text stays inside the label and within its parent, and no
  // other control (all lie above the labels) covers any of it.
  void noLabelIsCutOrCovered() {
    const QWidget& client = *form_->widget();
    const QList<QLabel*> labels = client.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 32);
    QList<QWidget*> controls;
    for (QWidget* widget : client.findChildren<QWidget*>()) {
      const bool laid_out = widget->parentWidget() == &client ||
                            qobject_cast<QGroupBox*>(widget->parentWidget()) != nullptr;
      if (laid_out && qobject_cast<QGroupBox*>(widget) == nullptr) controls.append(widget);
    }
    for (const QLabel* label : labels) {
      const QRect text = TextRect(*label, client);
      const QString name = label->objectName();
      QVERIFY2(RectIn(*label, client).contains(text),
               qPrintable(name + QStringLiteral(" is cut off: its box is too small")));
      if (label->parentWidget() != &client) {
        QVERIFY2(RectIn(*label->parentWidget(), client).contains(text),
                 qPrintable(name + QStringLiteral(" runs out of its group box")));
      }
      for (const QWidget* control : controls) {
        if (control == label) continue;
        QVERIFY2(!RectIn(*control, client).intersects(text),
                 qPrintable(name + QStringLiteral(" is covered by ") + control->objectName()));
      }
    }
  }

  // The scalable face matches the classic widths closely: each label within a
  // few pixels of its width in the control table or narrower, never wider.
  void aStandInKeepsTheClassicWidths() {
    if (UsesClassicFace()) QSKIP("the classic face has the table's widths by design");
    const struct {
      const char* name;
      int classic_width;
    } kLabels[] = {{"Label15", 204}, {"Label10", 150}, {"Label26", 148},
                   {"Label19", 154}, {"Label9", 78},   {"Label28", 147}};
    for (const auto& [name, classic_width] : kLabels) {
      const auto* label = form_->widget()->findChild<QLabel*>(QString::fromLatin1(name));
      QVERIFY(label != nullptr);
      const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
      QVERIFY2(width <= classic_width + 6 && width >= classic_width * 3 / 4,
               qPrintable(QStringLiteral("%1: %2 px").arg(QLatin1String(name)).arg(width)));
    }
  }

  // On a screen scaled by 2, the text's ink is about twice as tall as the
  // 1x window draws it in the classic face.
  void scaledTextIsDrawnAtTheScaledSize() {
    if (form_->devicePixelRatio() < 2.0) QSKIP("for a screen scaled by 2 (QT_SCALE_FACTOR=2)");
    QLabel& label = *form_->Get<"Label15">();
    const QImage scaled = label.grab().toImage();
    QCOMPARE(scaled.width(), label.width() * 2);
    const int scaled_ink = InkHeight(scaled);

    QVERIFY(QFontDatabase::addApplicationFont(kClassicFaceFile) >= 0);
    QFont classic(QStringLiteral("MS Sans Serif"));
    classic.setPixelSize(11);
    QImage plain(label.size(), QImage::Format_RGB32);
    plain.setDevicePixelRatio(1.0);
    plain.fill(Qt::white);
    {
      QPainter painter(&plain);
      painter.setFont(classic);
      painter.setPen(Qt::black);
      painter.drawText(plain.rect(), Qt::AlignLeft | Qt::AlignTop, label.text());
    }
    const int plain_ink = InkHeight(plain);
    qInfo("\"%s\": ink %d px tall at 2x, %d px at 1x", qPrintable(label.text()), scaled_ink,
          plain_ink);
    QVERIFY(plain_ink >= 9);
    QVERIFY2(
        scaled_ink * 10 >= plain_ink * 18,
        qPrintable(QStringLiteral("ink %1 px at 2x, %2 px at 1x").arg(scaled_ink).arg(plain_ink)));
  }

 private:
  std::unique_ptr<TForm1> form_;
};

}  // namespace speise

int main(int argc, char* argv[]) {
  using namespace speise;
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication application(argc, argv);
  SetUpAppearance(Face() == "classic" ? kClassicFaceFile : QString());
  WindowFontsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_fonts_test.moc"
