// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests that drive Form1 through its widgets share: the title their
// reports carry, numbers shown under the separator in force, the points of
// the spin arrows, and a quieter log on the offscreen platform.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/classic/control_names.h"
#include "core/number/decimal_separator.h"
#include "core/number/extended.h"
#include "tests/fixtures/worked_example.h"
#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"
#include "ui/spin_button.h"

namespace speise::form_test {

inline const QString kTitle = QStringLiteral("Speise");

// One key per character through the field's own key handling; those beyond
// ASCII come as the key's text alone, as an input method delivers them.
inline void TypeKeys(QLineEdit* edit, const QString& keys) {
  for (const QChar key : keys) {
    if (key.unicode() < 0x80) {
      QTest::keyClick(edit, key.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
  }
}

// The user's typing over a field: its text selected, then the keys, or
// Delete for an empty text.
inline void SelectAllAndType(QLineEdit* edit, const QString& keys) {
  edit->setFocus();
  edit->selectAll();
  if (keys.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    TypeKeys(edit, keys);
  }
}

// A number text written with "." as shown under the separator in force.
inline QString Shown(const char* text) {
  QString shown = QString::fromUtf8(text);
  shown.replace(u'.', QChar::fromLatin1(speise::DecimalSeparator()));
  return shown;
}

// The worked example's input text for a field, and its results in the order
// the calculation writes them, as shown under the separator in force.
inline QString WorkedInput(std::string_view field) {
  for (const auto& [name, text] : worked_example::kInputs) {
    if (name == field) return Shown(std::string(text).c_str());
  }
  return {};
}
inline QStringList WorkedResults() {
  QStringList texts;
  for (const auto& [name, text] : worked_example::kResults) {
    texts << Shown(std::string(text).c_str());
  }
  return texts;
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

// The result fields, in the order the calculation writes them.
inline constexpr std::array<std::string_view, 9> kResultFields = {
    speise::controls::RFG_BN,  speise::controls::RAtten,   speise::controls::RFG_R,
    speise::controls::ZCFw1L,  speise::controls::ZC,       speise::controls::ObRez,
    speise::controls::mr_okno, speise::controls::vps_okno, speise::controls::mcdod_okno};

inline QStringList ResultTexts(const TForm1& form) {
  QStringList texts;
  for (std::string_view name : kResultFields) texts << form.Field(name)->text();
  return texts;
}

// A new Form1, shown and active, as the user first sees it.
inline std::unique_ptr<TForm1> ShowActiveForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("Form1 did not become active");
  return form;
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

// The program's start-up, then the test object's slots.
template <typename Test>
int RunWindowTest(int argc, char* argv[]) {
  speise::SetUpArithmetic();
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication application(argc, argv);
  ReadDecimalSeparatorFromSystemLocale();
  SetUpAppearance();
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace speise::form_test
