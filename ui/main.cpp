// The program's entry: the application object, the decimal separator and the
// window font, then Form1 and the message loop.
#include <QApplication>
#include <QIcon>

#include "core/extended.h"
#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"

int main(int argc, char* argv[]) {
  speise::SetUpArithmetic();
  // Positions, sizes and font heights are pixels on every screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  SetApplicationTitle(ApplicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
  ReadDecimalSeparatorFromSystemLocale();
  SetUpAppearance();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/speise/icon.png")));

  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
