#include "ui/appearance.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

const QString kFamily = QStringLiteral("MS Sans Serif");

// Debian's fonts-wine: the classic 8 pt metrics, 13 px line, ascent 11.
const QString kWineFont = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");

}  // namespace

void SetUpAppearance() {
  QApplication::setStyle(QStringLiteral("Windows"));
  if (QFontInfo(WindowFont(11)).family() == kFamily) return;
  if (QFile::exists(kWineFont) && QFontDatabase::addApplicationFont(kWineFont) >= 0) return;
  QFont::insertSubstitution(kFamily, QStringLiteral("Liberation Sans"));
}

QFont WindowFont(int pixel_size) {
  QFont font(kFamily);
  font.setPixelSize(pixel_size);
  font.setStyleHint(QFont::SansSerif);
  return font;
}
