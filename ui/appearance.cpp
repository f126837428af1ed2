// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QScreen>

namespace speise {

namespace {

const QString kClassicFamily = QStringLiteral("MS Sans Serif");
const QString kScalableStandIn = QStringLiteral("Liberation Sans");

struct Face {
  QString family = kClassicFamily;
  bool classic = false;
  int stretch = 100;
};

Face& ChosenFace() {
  static Face face;
  return face;
}

double PrimaryDevicePixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

void SetUpAppearance(const QString& classic_face_file) {
  QApplication::setStyle(QStringLiteral("Windows"));
  Face& face = ChosenFace();
  face = Face{};
  const bool scaled = PrimaryDevicePixelRatio() > 1.0;
  // Asked of the font list, not of a loaded font: a QFontInfo would load the system's stand-in
  // face whenever the classic one comes from classic_face_file, as it does on most systems.
  if (QFontDatabase::hasFamily(kClassicFamily) &&
      (!scaled || QFontDatabase::isSmoothlyScalable(kClassicFamily))) {
    face.classic = true;
    return;
  }
  if (!scaled && !classic_face_file.isEmpty() && QFile::exists(classic_face_file) &&
      QFontDatabase::addApplicationFont(classic_face_file) >= 0) {
    face.classic = true;
    return;
  }
  // Liberation Sans where it is installed, else whatever sans-serif face the system offers.
  face.family = kScalableStandIn;
}

QFont WindowFont(int pixel_size) {
  QFont font(ChosenFace().family);
  font.setPixelSize(pixel_size);
  font.setStyleHint(QFont::SansSerif);
  if (ChosenFace().stretch != 100) font.setStretch(ChosenFace().stretch);
  // The classic face has no kerning; its only ligatures turn a typed "..." and "TM" into one
  // glyph each, which the classic window never did. Without shaping, text is laid out from the
  // glyphs' own advances: what is typed is what shows, at a fraction of the cost.
  if (ChosenFace().classic) font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

bool UsesClassicFace() { return ChosenFace().classic; }

ApplicationFontWhileMaking::ApplicationFontWhileMaking(const QFont& font)
    : kept_(QApplication::font()) {
  QApplication::setFont(font);
}

ApplicationFontWhileMaking::~ApplicationFontWhileMaking() { QApplication::setFont(kept_); }

void SetWindowFontStretch(int percent) { ChosenFace().stretch = percent; }

}  // namespace speise
