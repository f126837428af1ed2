// SPDX-License-Identifier: GPL-3.0-or-later
// A message too long for the screen: shown shortened, start and end kept with
// "…" between, in a box that stays on the screen with its OK in reach, while
// Ctrl+C copies all of it and the field keeps its text.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/appearance.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"
#include "ui/message_boxes.h"
#include "ui/message_shortening.h"

namespace speise {

namespace {

// One UTF-16 unit long, so the text after the cut begins at cut + 1.
const QString kEllipsis = QStringLiteral("\u2026");
constexpr qsizetype kMegabyte = 1 << 20;

// Filled while the box is open and checked after it has closed, when the box can no longer be
// asked. Both rectangles are in screen coordinates, so they compare directly with each other and
// with the screen.
struct SeenBox {
  QRect frame;
  QRect ok;
  QString text;
  QString copied;
};

}  // namespace

class LongMessageTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this with shortening() by its name and runs that once for each row.
  void shortening_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("a usual report")
        << QStringLiteral("'abc' is not a valid floating point value.") << false;
    QTest::newRow("a few lines") << QStringLiteral("one\ntwo\nthree") << false;
    QTest::newRow("a word wider than the box, all of it shown")
        << QStringLiteral("'") + QString(200, u'x') + QStringLiteral("' end.") << false;
    QTest::newRow("a megabyte without a break")
        << QStringLiteral("'") + QString(kMegabyte, u'x') + QStringLiteral("' end.") << true;
    // 1048576 / 3 gives 349525 repeats of three characters, so 1048575 and the four of "stop".
    QTest::newRow("a megabyte of words")
        << QStringLiteral("go ").repeated(kMegabyte / 3) + QStringLiteral("stop") << true;
    // Every line is narrow, so only the height forces the cut.
    QTest::newRow("ten thousand lines") << QStringLiteral("line\n").repeated(10000) << true;
    // Each letter is a surrogate pair, so a cut at an odd offset from the start would split one
    // and fail the UTF-16 check.
    QTest::newRow("letters of two UTF-16 units")
        << QStringLiteral("\U0001F37A").repeated(100000) + QStringLiteral("!") << true;
  }

  void shortening() {
    QFETCH(QString, text);
    QFETCH(bool, shortened);
    const QSize room = MessageTextRoom(*QGuiApplication::primaryScreen());
    const QString shown = ShortenedToFit(text, MessageBoxFont(), room);
    // Word wrap alone does not break inside a word, so a long word without break places comes out
    // wider than the room. The height given is far beyond any screen, leaving the text free to
    // grow to what it needs.
    const QRect needed =
        QFontMetrics(MessageBoxFont())
            .boundingRect(QRect(0, 0, room.width(), 1 << 24), Qt::TextWordWrap, shown);
    QVERIFY(needed.height() <= room.height());
    QVERIFY(needed.width() <= room.width());
    // No character cut in half.
    QVERIFY(shown.isValidUtf16());
    // What shows, less the invisible places where a long word may break.
    const QString visible = QString(shown).remove(u'\u200B');
    if (!shortened) {
      QCOMPARE(visible, text);
      return;
    }
    // None of the rows contains an ellipsis itself, so the first one found is the cut; a missing
    // one gives -1 and fails here.
    const qsizetype cut = visible.indexOf(kEllipsis);
    QVERIFY(cut > 0);
    QVERIFY(text.startsWith(visible.left(cut)));
    QVERIFY(text.endsWith(visible.mid(cut + 1)));
    // The shortest row to be cut has 50000 units, so at most 12499 may remain of it.
    QVERIFY(visible.size() < text.size() / 4);
    // Long enough to tell what went wrong: some lines' worth at each end.
    QVERIFY(cut >= 100);
  }

  void megabyteInAFieldIsReportedOnTheScreen() {
    // Text left from before must not pass for what Ctrl+C copies.
    QApplication::clipboard()->clear();
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Different letters at the two ends show that both the start and the end survive.
    const QString junk = QStringLiteral("a") + QString(kMegabyte, u'7') + QStringLiteral("z");

    SeenBox seen;
    QTimer poll;
    poll.setInterval(5);
    // Runs inside the box's own event loop, while setText below has not yet returned.
    connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      // Stopped before the keys and the click, so that no later tick handles the same box again.
      poll.stop();
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      seen.frame = box->frameGeometry();
      seen.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
      seen.text = box->text();
      // Copied before OK is pressed, since the click closes the box.
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      seen.copied = QApplication::clipboard()->text();
      ok->click();
    });
    poll.start();
    // Returns only once the box is answered, so the timer has to be running by now.
    form.Get<"OG_BN">()->setText(junk);
    poll.stop();

    QCOMPARE(form.Get<"OG_BN">()->text(), junk);
    const QRect screen = form.screen()->availableGeometry();
    QVERIFY2(
        screen.contains(seen.frame),
        qPrintable(QStringLiteral("box %1x%2").arg(seen.frame.width()).arg(seen.frame.height())));
    QVERIFY(seen.frame.contains(seen.ok));
    // Break places may stand between any of the sevens and would spoil the comparisons below.
    seen.text.remove(u'\u200B');
    QVERIFY2(seen.text.startsWith(QStringLiteral("'a777")), qPrintable(seen.text.left(40)));
    QVERIFY2(seen.text.endsWith(QStringLiteral("777z' is not a valid floating point value.")),
             qPrintable(seen.text.right(60)));
    QVERIFY(seen.text.contains(kEllipsis));
    const QString whole =
        QStringLiteral("'") + junk + QStringLiteral("' is not a valid floating point value.");
    QVERIFY2(seen.copied.contains(whole), qPrintable(QString::number(seen.copied.size())));
    QVERIFY(!seen.copied.contains(kEllipsis));
  }

  void aShortReportCopiesAsAClassicBox() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString copied;
    QString shown;
    QString title;
    // Queued before the text is set, to fire once the box runs its event loop.
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      shown = box->text();
      title = box->windowTitle();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      copied = QApplication::clipboard()->text();
      box->button(QMessageBox::Ok)->click();
    });
    form.Get<"OG_BN">()->setText(QStringLiteral("abc"));
    QCOMPARE(shown, QStringLiteral("'abc' is not a valid floating point value."));
    const QString separator = QStringLiteral("---------------------------\n");
    // The title is the box's own, so this pins the layout of the copy and not the caption.
    QCOMPARE(copied, separator + title + u'\n' + separator + shown + u'\n' + separator +
                         QStringLiteral("OK   \n") + separator);
  }
};

}  // namespace speise

// Separator and appearance are set up before any test makes a form or measures text. The exit code
// is the number of failed tests, zero when all pass.
int main(int argc, char* argv[]) {
  using namespace speise;
  QApplication application(argc, argv);
  ReadDecimalSeparatorFromSystemLocale();
  SetUpAppearance();
  LongMessageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "long_message_test.moc"
