// What the tests that drive Form1 through its widgets share: the title their
// reports carry, numbers shown under the separator in force, the points of
// the spin arrows, and a quieter log on the offscreen platform.
#pragma once

#include <QPoint>
#include <QString>
#include <QTest>
#include <QtGlobal>

#include "core/decimal_separator.h"
#include "ui/application_title.h"
#include "ui/spin_button.h"

namespace form_test {

inline const QString kTitle = QStringLiteral("Speise");

// A number text written with "." as shown under the separator in force.
inline QString Shown(const char* text) {
  QString shown = QString::fromUtf8(text);
  shown.replace(u'.', QChar::fromLatin1(speise::DecimalSeparator()));
  return shown;
}

inline QPoint UpArrow(const SpinButton& spin) { return spin.UpArrowRect().center() - QPoint(0, 1); }
inline QPoint DownArrow(const SpinButton& spin) {
  return spin.DownArrowRect().center() + QPoint(0, 1);
}

// The offscreen platform cannot grab the mouse or pass size hints on; Qt says
// so at every press, which would bury the test's own output.
inline QtMessageHandler& PreviousLogHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}
inline void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  PreviousLogHandler()(type, context, text);
}
inline void InstallQuietLog() {
  PreviousLogHandler() = qInstallMessageHandler(QuietOffscreenNotes);
}

// Once per test process: the separator the locale under test must give, the
// title the reports carry, and the quieter log.
inline void PrepareProcess() {
  const QByteArray expected = qgetenv("SPEISE_EXPECT_SEPARATOR");
  QVERIFY2(expected.size() == 1, "the test needs SPEISE_EXPECT_SEPARATOR");
  QCOMPARE(speise::DecimalSeparator(), expected.front());
  SetApplicationTitle(kTitle);
  InstallQuietLog();
}

}  // namespace form_test
