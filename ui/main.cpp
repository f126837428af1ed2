// The program's entry: the command line, the application object, the decimal
// separator and the window font, then Form1 and the message loop.
#include <QApplication>
#include <QIcon>
#include <optional>

#include "core/extended.h"
#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/command_line.h"
#include "ui/display_failure.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"

int main(int argc, char* argv[]) {
  speise::SetUpArithmetic();
  if (const std::optional<int> exit_code = AnswerCommandLine(argc, argv)) return *exit_code;
  CatchMissingDisplay(argc, argv);
  // The desktop entry's id: Wayland's app_id and X11's desktop file hint.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.speise"));
  // Positions, sizes and font heights are pixels on every screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  DisplayIsOpen();
  SetApplicationTitle(ApplicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
  ReadDecimalSeparatorFromSystemLocale();
  SetUpAppearance();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/speise/icon.png")));

  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
