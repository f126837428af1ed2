// The program's entry: the application object, the decimal separator and the
// window font, then Form1 and the message loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"

namespace icon {
// The icon as XPM source: Qt reads it without looking for image plugins.
#include "packaging/icons/speise.xpm"
}  // namespace icon

int main(int argc, char* argv[]) {
  // Positions, sizes and font heights are pixels on every screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  SetApplicationTitle(ApplicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
  ReadDecimalSeparatorFromSystemLocale();
  SetUpAppearance();
  QApplication::setWindowIcon(QIcon(QPixmap(icon::speise)));

  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
