// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the command line, the application object, the decimal
// separator, Qt's own texts in the user's language and the window font, then
// Form1 (with its companion when asked for) and the message loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <initializer_list>
#include <optional>

#include "core/number/extended.h"
#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/command_line.h"
#include "ui/display_failure.h"
#include "ui/extras/log_on_first_use.h"
#include "ui/form1.h"
#include "ui/kept_settings.h"
#include "ui/locale_separator.h"
#include "ui/qt_translations.h"

namespace icon {
// The icon as XPM source, drawn for each size a desktop shows it at: Qt reads
// it without looking for image plugins.
#include "packaging/icons/speise-16.xpm"
#include "packaging/icons/speise-24.xpm"
#include "packaging/icons/speise-32.xpm"
#include "packaging/icons/speise-48.xpm"
}  // namespace icon

namespace speise {
namespace {

int Run(int argc, char* argv[]) {
  SetUpArithmetic();
  if (const std::optional<int> exit_code = AnswerCommandLine(argc, argv)) return *exit_code;
  CatchMissingDisplay(argc, argv);
  const char* const* arguments = argv;
  const bool companion = WantsCompanion({arguments, static_cast<std::size_t>(argc)});
  const bool log_at_start = WantsLog({arguments, static_cast<std::size_t>(argc)});
  // The desktop entry's id: Wayland's app_id and X11's desktop file hint.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.speise"));
  // The layout's pixels are logical pixels: on a scaled desktop the window keeps its size on the
  // screen, by the desktop's own factor (1.25, 1.5, ...), not a rounded one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication application(argc, argv);
  DisplayIsOpen();
  SetApplicationTitle(ApplicationTitleFromProgramFile(QCoreApplication::applicationFilePath()));
  ReadDecimalSeparatorFromSystemLocale();
  InstallQtTranslations(application);
  SetUpAppearance();
  QIcon window_icon;
  for (const char* const* pixels :
       {icon::speise_16, icon::speise_24, icon::speise_32, icon::speise_48}) {
    window_icon.addPixmap(QPixmap(pixels));
  }
  QApplication::setWindowIcon(window_icon);

  // The companion's own inputs and the windows' places come back as left.
  KeepSettingsBetweenRuns();
  TForm1 Form1;
  Form1.show();
  // Beside the calculator, which keeps the focus: the brewer types there first.
  if (companion) Form1.OpenCompanion(false);
  // The bottling log: an entry after each clean "Oblicz", its window on request; its code and
  // its database are loaded at the first of these.
  LogOnFirstUse log(Form1);
  if (log_at_start) log.Open();
  return QApplication::exec();
}

}  // namespace
}  // namespace speise

int main(int argc, char* argv[]) { return speise::Run(argc, argv); }
