// The program's entry: the application object, the decimal separator, Qt's
// own texts in the user's language and the window font, then Form1 and the
// message loop.
#include <QApplication>
#include <QIcon>

#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"
#include "ui/qt_translations.h"

int main(int argc, char* argv[]) {
  // The layout's pixels are logical pixels: on a scaled desktop the window keeps its size on the
  // screen, by the desktop's own factor (1.25, 1.5, ...), not a rounded one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication application(argc, argv);
  SetApplicationTitle(ApplicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
  ReadDecimalSeparatorFromSystemLocale();
  InstallQtTranslations(application);
  SetUpAppearance();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/speise/icon.png")));

  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
