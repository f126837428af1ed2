// SPDX-License-Identifier: GPL-3.0-or-later
// The spin button on its own: which half is which arrow, the focus, the
// buttons that work it, double clicks and the cancel before a report.
#include "ui/spin_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "ui/cancel_mode.h"

namespace speise {

class SpinButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void arrowHalves_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::newRow("17 x 17") << QSize(17, 17) << QRect(0, 0, 17, 8) << QRect(0, 7, 17, 10);
    QTest::newRow("15 x 20") << QSize(15, 20) << QRect(0, 0, 15, 10) << QRect(0, 9, 15, 11);
  }

  void arrowHalves() {
    QFETCH(QSize, size);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    QWidget parent;
    SpinButton spin(&parent);
    spin.resize(size);
    QCOMPARE(spin.UpArrowRect(), up);
    QCOMPARE(spin.DownArrowRect(), down);
    // The shared row belongs to the lower arrow.
    QCOMPARE(spin.ArrowAt({0, down.top() - 1}), SpinButton::Arrow::kUp);
    QCOMPARE(spin.ArrowAt({size.width() - 1, down.top()}), SpinButton::Arrow::kDown);
    QCOMPARE(spin.ArrowAt({0, size.height() - 1}), SpinButton::Arrow::kDown);
    QCOMPARE(spin.ArrowAt({size.width(), 0}), SpinButton::Arrow::kNone);
  }

  void clicksKeepTheFocusAndCountEachPress() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* spin = new SpinButton(&window);
    spin->setGeometry(120, 0, 17, 17);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy ups(spin, &SpinButton::UpClick);
    QSignalSpy downs(spin, &SpinButton::DownClick);

    QTest::mousePress(spin, Qt::LeftButton, {}, {8, 3});
    QCOMPARE(ups.count(), 0);  // a short click steps at the release
    QVERIFY(spin->DrawnPressed());
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {8, 3});
    QCOMPARE(ups.count(), 1);
    // A double click: press, release, double-click press, release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const QPoint at(8, 12);
      const Qt::MouseButtons held =
          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
      QMouseEvent event(type, at, spin->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(spin, &event);
    }
    QCOMPARE(downs.count(), 2);
    QTest::mouseClick(spin, Qt::RightButton, {}, {8, 3});
    QCOMPARE(ups.count(), 1);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(spin->focusPolicy(), Qt::NoFocus);
  }

  void cancelDropsThePressWithoutAClick() {
    QWidget window;
    auto* spin = new SpinButton(&window);
    spin->setGeometry(0, 0, 17, 17);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy ups(spin, &SpinButton::UpClick);
    QTest::mousePress(spin, Qt::LeftButton, {}, {8, 3});
    QVERIFY(spin->RepeatTimerActive());
    QEvent cancel(CancelModeEvent());
    QApplication::sendEvent(spin, &cancel);
    QVERIFY(!spin->RepeatTimerActive());
    QCOMPARE(spin->HeldArrow(), SpinButton::Arrow::kNone);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    spin->RepeatTick();
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {8, 3});
    QCOMPARE(ups.count(), 0);
  }
};

}  // namespace speise

QTEST_MAIN(speise::SpinButtonTest)

#include "spin_button_test.moc"
