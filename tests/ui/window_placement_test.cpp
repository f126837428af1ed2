// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window goes on screens of every size: exactly at 247,115 where
// it fits, moved where it would stick out, shrunk only where moving is not
// enough; and where the companion goes beside it.
#include "ui/window_placement.h"

#include <QTest>

#include "ui/form1.h"

namespace speise {

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect wanted(TForm1::kPosition, TForm1::kOuterSize);
    QTest::newRow("1280x1024: where it was made to be") << QRect(0, 0, 1280, 1024) << wanted;
    QTest::newRow("exactly big enough") << QRect(247, 115, 739, 732) << wanted;
    QTest::newRow("1024x768 under a 24 px panel: moved up")
        << QRect(0, 24, 1024, 744) << QRect(247, 36, 739, 732);
    QTest::newRow("1024x768 with a panel at the bottom: moved up")
        << QRect(0, 0, 1024, 740) << QRect(247, 8, 739, 732);
    QTest::newRow("900x1200: moved left only")
        << QRect(0, 0, 900, 1200) << QRect(161, 115, 739, 732);
    QTest::newRow("second screen to the right")
        << QRect(1280, 0, 1920, 1080) << QRect(1280, 115, 739, 732);
    QTest::newRow("800x600: moved left, shrunk in height")
        << QRect(0, 0, 800, 600) << QRect(61, 0, 739, 600);
    QTest::newRow("640x480: shrunk to the screen")
        << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
    QTest::newRow("640x480 with a panel on the left")
        << QRect(48, 0, 592, 480) << QRect(48, 0, 592, 480);
    QTest::newRow("no screen size known") << QRect() << wanted;
  }

  void placement() {
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    const QRect got = PlaceWindow(QRect(TForm1::kPosition, TForm1::kOuterSize), available);
    QCOMPARE(got, placed);
    if (!available.isEmpty()) QVERIFY(available.contains(got));
  }

  void companionBeside_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QSize size(709, 528);
    QTest::newRow("1920x1080: to the right, tops level")
        << QRect(0, 0, 1920, 1080) << QRect(QPoint(986, 115), size);
    QTest::newRow("exactly room on the right")
        << QRect(0, 0, 986 + 709, 1080) << QRect(QPoint(986, 115), size);
    // 247 px on the left, 294 on the right: over the classic window from the right.
    QTest::newRow("1280x1024: no room, from the right edge")
        << QRect(0, 0, 1280, 1024) << QRect(QPoint(571, 115), size);
    QTest::newRow("a screen to the left of the classic window")
        << QRect(-1000, 0, 1986, 1080) << QRect(QPoint(-462, 115), size);
    QTest::newRow("short screen: moved up to fit")
        << QRect(0, 0, 1920, 600) << QRect(QPoint(986, 72), size);
    QTest::newRow("no screen size known") << QRect() << QRect(QPoint(986, 115), size);
  }

  void companionBeside() {
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    const QRect classic(TForm1::kPosition, TForm1::kOuterSize);
    const QRect got = PlaceBeside(classic, QSize(709, 528), available);
    QCOMPARE(got, placed);
    if (!available.isEmpty()) QVERIFY(available.contains(got));
  }
};

}  // namespace speise

QTEST_APPLESS_MAIN(speise::WindowPlacementTest)

#include "window_placement_test.moc"
