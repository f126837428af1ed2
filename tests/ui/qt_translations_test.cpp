// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts follow the user's language: under a Polish locale the
// fields' context menu and the scroll bars' menu are Polish; under another
// locale without Qt translations they stay as Qt has them.
// SPEISE_EXPECT_POLISH=1 when the process runs under LANG=pl_PL.UTF-8.
#include "ui/qt_translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

namespace speise {

namespace {

bool ExpectPolish() { return qgetenv("SPEISE_EXPECT_POLISH") == "1"; }

QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts.append(action->text());
  }
  return texts;
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void installedForTheSystemLocale() { QCOMPARE(InstallQtTranslations(*qApp), ExpectPolish()); }

  void fieldContextMenu() {
    QLineEdit field(QStringLiteral("12"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList texts = MenuTexts(*menu);
    QVERIFY(texts.size() >= 7);
    const QStringList english = {QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                                 QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                                 QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                                 QStringLiteral("Select All")};
    for (const QString& text : english) {
      const QString shortcutless = text + QLatin1Char('\t');
      const bool found = std::any_of(texts.begin(), texts.end(), [&](const QString& shown) {
        return shown == text || shown.startsWith(shortcutless);
      });
      QVERIFY2(found != ExpectPolish(), qPrintable(texts.join(QStringLiteral(" | "))));
    }
    if (ExpectPolish()) {
      QVERIFY2(texts.first().startsWith(QStringLiteral("&Cofnij")), qPrintable(texts.first()));
    }
  }

  void scrollBarMenu() {
    // The texts QScrollBar puts in its context menu.
    const char* const kTexts[] = {"Scroll here", "Left edge", "Top", "Page up", "Scroll up"};
    for (const char* text : kTexts) {
      const QString shown = QCoreApplication::translate("QScrollBar", text);
      QCOMPARE(shown != QLatin1String(text), ExpectPolish());
    }
    if (ExpectPolish()) {
      QCOMPARE(QCoreApplication::translate("QScrollBar", "Scroll here"),
               QStringLiteral("Przewiń tutaj"));
    }
  }
};

}  // namespace speise

int main(int argc, char* argv[]) {
  using namespace speise;
  QApplication application(argc, argv);
  QtTranslationsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_translations_test.moc"
