// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's layout stays put: a message, status or warning that comes,
// changes or goes while the user types moves no control and leaves the
// window's size alone; its groups stand in two columns or in one as its
// place on the screen asks, and a window cut by a small screen still reaches
// every control by scrolling. Runs once per locale.
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/companion/companion_table.h"
#include "tests/ui/box_recorder.h"
#include "tests/ui/form_test_support.h"
#include "ui/companion_window.h"
#include "ui/form1.h"
#include "ui/reserved_line.h"
#include "ui/window_placement.h"

namespace speise {

namespace {

using form_test::Shown;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// One step of the user's: a text typed over a field of either window.
struct Typing {
  bool companion = false;
  QString field;
  QString text;
};

}  // namespace speise

Q_DECLARE_METATYPE(speise::Typing)
Q_DECLARE_METATYPE(speise::CompanionColumns)

namespace speise {

class CompanionLayoutTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  CompanionWindow& Companion() { return *form_->Companion(); }

  QLineEdit* Field(const Typing& typing) {
    const std::string name = typing.field.toStdString();
    return typing.companion ? &Companion().Controls().As<QLineEdit>(companion::Table::IndexOf(name))
                            : form_->Field(name);
  }

  // A line of the companion by its name in the table.
  ReservedLine* Line(const QString& name) {
    return &Companion().Controls().As<ReservedLine>(companion::Table::IndexOf(name.toStdString()));
  }

  void Type(const Typing& typing) {
    QLineEdit* edit = Field(typing);
    QVERIFY2(edit != nullptr, qPrintable(typing.field));
    form_test::SelectAllAndType(edit, typing.text);
    Settle();
  }

  // Lets the layouts answer the changes, as the event loop would before the
  // next paint.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // Every control of the companion, where it stands in the window.
  QMap<QString, QRect> Geometry() {
    QMap<QString, QRect> rects;
    for (const companion::Control& entry : companion::kControls) {
      const QWidget* control = &Companion().Controls().At(companion::Table::IndexOf(entry.name));
      rects.insert(Q(entry.name),
                   QRect(control->mapTo(&Companion(), QPoint(0, 0)), control->size()));
    }
    return rects;
  }

  QScrollArea& Scroll() { return *Companion().findChild<QScrollArea*>(); }

  // Groups in table order.
  std::vector<const companion::Control*> Groups() {
    std::vector<const companion::Control*> groups;
    for (const companion::Control& entry : companion::kControls) {
      if (entry.kind == companion::Kind::kGroup) groups.push_back(&entry);
    }
    return groups;
  }

  QRect GroupRect(const companion::Control& group) {
    const QWidget* widget = &Companion().Controls().At(companion::Table::IndexOf(group.name));
    return {widget->mapTo(&Companion(), QPoint(0, 0)), widget->size()};
  }

 private slots:
  void initTestCase() { form_test::PrepareProcess(); }

  void init() {
    form_ = form_test::ShowActiveForm();
    form_->OpenCompanion();
    QVERIFY(QTest::qWaitForWindowActive(&Companion()));
    // Room for all of it, in two columns, whatever the test screen's size.
    Companion().PlaceBeside(QRect(0, 0, 739, 732), QRect(0, 0, 4000, 3000), QMargins());
    Settle();
  }

  void cleanup() { form_.reset(); }

  void linesMoveNothing_data() {
    QTest::addColumn<QList<Typing>>("before");
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QString>("line");
    const auto own = [](const char* field, const QString& text) {
      return Typing{true, QString::fromLatin1(field), text};
    };
    const auto classic = [](const char* field, const QString& text) {
      return Typing{false, QString::fromLatin1(field), text};
    };
    QTest::newRow("letters for the own bottle")
        << QList<Typing>{} << own("BottleOwnSize", "abc") << "BottleOwnSizeMessage";
    QTest::newRow("storage temperature emptied")
        << QList<Typing>{} << own("StorageTemp", "") << "StorageTempMessage";
    QTest::newRow("correction factor out of range")
        << QList<Typing>{} << own("CorrectionFactor", Shown("1.5")) << "CorrectionFactorMessage";
    QTest::newRow("refractometer readings the wrong way round")
        << QList<Typing>{own("OriginalBrix", "10")} << own("FinalBrix", "12") << "FinalBrixMessage";
    QTest::newRow("level above the style's range")
        << QList<Typing>{} << classic("nb_okno", Shown("2.9")) << "StyleWarning";
    QTest::newRow("level above what bottles hold")
        << QList<Typing>{} << classic("nb_okno", Shown("4.5")) << "BottleWarning";
    QTest::newRow("beer too warm for the spunding table")
        << QList<Typing>{} << classic("tp_okno", "30") << "PressureStatus";
    QTest::newRow("final gravity above the original")
        << QList<Typing>{classic("OG_BN", "12")} << classic("FG_BN", "15") << "AlcoholStatus";
  }

  void linesMoveNothing() {
    QFETCH(QList<Typing>, before);
    QFETCH(Typing, typing);
    QFETCH(QString, line);
    BoxRecorder boxes;
    for (const Typing& step : before) Type(step);
    ReservedLine* label = Line(line);
    QVERIFY(label != nullptr);
    const QString shown_before = label->isVisible() ? label->text() : QString();
    const QString typed_before = Field(typing)->text();
    const QMap<QString, QRect> geometry = Geometry();
    const QSize window = Companion().size();

    Type(typing);
    // The step did show something new on that line.
    QVERIFY2(label->isVisible() && !label->text().isEmpty(), qPrintable(line));
    QVERIFY(label->text() != shown_before);
    const QMap<QString, QRect> after = Geometry();
    for (auto it = geometry.cbegin(); it != geometry.cend(); ++it) {
      QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    QCOMPARE(Companion().size(), window);
    // Nor does putting it right.
    Type({typing.companion, typing.field, typed_before});
    QCOMPARE(label->isVisible() ? label->text() : QString(), shown_before);
    QCOMPARE(Geometry(), geometry);
    QCOMPARE(Companion().size(), window);
    QVERIFY(boxes.Seen().empty());
  }

  // Every line holds whole the longest text the window gives it, within its
  // room: a line that outgrew its room would push the rows below.
  void longestTextsFitTheirRoom_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    for (const companion::Control& entry : companion::kControls) {
      if (entry.kind != companion::Kind::kStatus) continue;
      for (std::string_view status :
           {companion::kInputsChanged, companion::kRunStopped, companion::kResultsImpossible,
            companion::kNoSugarNeeded, companion::kOutsideBalling}) {
        QTest::addRow("%s: %.30s", entry.name.data(), status.data()) << Q(entry.name) << Q(status);
      }
    }
    for (std::string_view message :
         {companion::kNotANumber, companion::kBrixOrder, companion::kRefractometerOrder}) {
      QTest::addRow("gravity: %.30s", message.data()) << "FinalBrixMessage" << Q(message);
    }
  }

  void longestTextsFitTheirRoom() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    ReservedLine* label = Line(line);
    QVERIFY(label != nullptr);
    const QMap<QString, QRect> geometry = Geometry();
    label->setText(text);
    label->show();
    Settle();
    QCOMPARE(Geometry(), geometry);
    QVERIFY2(label->QLabel::heightForWidth(label->width()) <= label->height(), qPrintable(text));
  }

  // A text no room was made for is still shown whole.
  void aLongerTextIsNeverCut() {
    ReservedLine* label = Companion().Controls().Get<"AlcoholStatus">();
    QVERIFY(label != nullptr);
    QString text;
    for (int i = 0; i < 12; ++i) text += Q(companion::kInputsChanged) + u' ';
    label->setText(text);
    label->show();
    Settle();
    QVERIFY(label->height() > label->ReservedHeight());
    QVERIFY(label->QLabel::heightForWidth(label->width()) <= label->height());
  }

  // The range of the chosen style stays on one line where the warning wraps,
  // in either layout: "(2,3–" at a line's end and "2,8 v/v)" on the next
  // would read as two figures.
  void styleRangeStaysWhole_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QString>("level");
    for (const QString& level : {Shown("2.9"), Shown("3.25"), Shown("4.5")}) {
      QTest::addRow("two columns, %s v/v", qPrintable(level)) << QRect(0, 0, 4000, 3000) << level;
      QTest::addRow("one column, %s v/v", qPrintable(level)) << QRect(0, 0, 1280, 1024) << level;
    }
  }

  void styleRangeStaysWhole() {
    QFETCH(QRect, available);
    QFETCH(QString, level);
    Companion().PlaceBeside(QRect(TForm1::kPosition, TForm1::kOuterSize), available, QMargins());
    Type({false, QStringLiteral("nb_okno"), level});
    ReservedLine* label = Companion().Controls().Get<"StyleWarning">();
    QVERIFY(label->isVisible());
    const QString text = label->text();
    const qsizetype open = text.lastIndexOf(u'(');
    const qsizetype close = text.lastIndexOf(u')');
    QVERIFY(open > 0 && close > open);
    // Laid out as the label lays it out: its width less its margins.
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(label->contentsRect().width() - 2 * label->margin());
      const qsizetype start = line.textStart();
      QVERIFY2(start <= open || start > close, qPrintable(text.mid(start)));
      ++lines;
    }
    layout.endLayout();
    // Long enough to wrap at all, or the check would say nothing.
    QVERIFY(lines > 1);
  }

  // Placed before it is first shown, as the program places it: shown, it is
  // exactly as large as all of it, neither cut nor with room to spare.
  void measuredBeforeItIsShown() {
    CompanionWindow fresh(*form_);
    fresh.PlaceBeside(QRect(TForm1::kPosition, TForm1::kOuterSize), QRect(0, 0, 4000, 3000),
                      QMargins());
    const QSize placed = fresh.size();
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    Settle();
    QCOMPARE(fresh.size(), placed);
    auto* scroll = fresh.findChild<QScrollArea*>();
    QCOMPARE(scroll->widget()->size(), scroll->viewport()->size());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
  }

  void placedByItsScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<CompanionColumns>("columns");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a large screen: two columns, whole")
        << QRect(0, 0, 4000, 3000) << CompanionColumns::kTwo << false;
    QTest::newRow("1280x1024: one column, cut")
        << QRect(0, 0, 1280, 1024) << CompanionColumns::kOne << true;
    QTest::newRow("1400x1000: one column, cut")
        << QRect(0, 0, 1400, 1000) << CompanionColumns::kOne << true;
  }

  void placedByItsScreen() {
    QFETCH(QRect, available);
    QFETCH(CompanionColumns, columns);
    QFETCH(bool, cut);
    const QRect classic(TForm1::kPosition, TForm1::kOuterSize);
    Companion().PlaceBeside(classic, available, QMargins());
    Settle();
    QCOMPARE(Companion().Columns(), columns);
    const QRect outer(Companion().pos(), Companion().size());
    QVERIFY(available.contains(outer));
    QVERIFY(!outer.intersects(classic));

    const std::vector<const companion::Control*> groups = Groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      for (std::size_t j = i + 1; j < groups.size(); ++j) {
        const QRect a = GroupRect(*groups[i]);
        const QRect b = GroupRect(*groups[j]);
        QVERIFY(!a.intersects(b));
        if (columns == CompanionColumns::kOne) {
          // Stacked in table order, left edges level.
          QVERIFY(a.bottom() < b.top());
          QCOMPARE(a.left(), b.left());
        } else if (groups[i]->cell.row == groups[j]->cell.row) {
          QVERIFY(a.right() < b.left());
          QCOMPARE(a.top(), b.top());
        } else {
          QVERIFY(a.bottom() < b.top());
        }
      }
    }

    // Every control can be scrolled into view; where it is not cut, none
    // needs to be.
    QScrollArea& scroll = Scroll();
    QCOMPARE(scroll.horizontalScrollBar()->isVisible() || scroll.verticalScrollBar()->isVisible(),
             cut);
    const QRect viewport = scroll.viewport()->rect();
    for (const companion::Control& entry : companion::kControls) {
      QWidget* control = &Companion().Controls().At(companion::Table::IndexOf(entry.name));
      if (entry.kind == companion::Kind::kGroup || !control->isVisible()) continue;
      scroll.ensureWidgetVisible(control, 0, 0);
      const QRect at(control->mapTo(scroll.viewport(), QPoint(0, 0)), control->size());
      QVERIFY2(viewport.intersects(at), entry.name.data());
    }
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  return speise::form_test::RunWindowTest<speise::CompanionLayoutTest>(argc, argv);
}

#include "companion_layout_test.moc"
