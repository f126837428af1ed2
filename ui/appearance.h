// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look: the classic style, whose group boxes carry their caption
// in the frame line where the layout expects it, and the font "MS Sans Serif"
// with what stands in for it where the system lacks it or the screen is scaled.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace speise {

// Debian's fonts-wine: a bitmap face with the classic 8 pt metrics, 13 px line, ascent 11.
inline const QString kClassicFaceFile = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");

// Sets the classic style and makes "MS Sans Serif" resolve: the system's own font when there is
// one, else the bitmap face in classic_face_file, else Liberation Sans. On a scaled screen (device
// pixel ratio above 1) only a scalable face will do, since a bitmap face is drawn at its 1x size
// with its letters spread apart. Call once, after the application object exists and before the
// window is built.
void SetUpAppearance(const QString& classic_face_file = kClassicFaceFile);

// The window's font at a pixel height: a height in logical pixels, which follows the screen's
// device pixel ratio but not the font resolution, so that texts keep to the window's layout.
[[nodiscard]] QFont WindowFont(int pixel_size);

// Whether the window's texts are drawn in the classic face, whose metrics the layout was made for.
[[nodiscard]] bool UsesClassicFace();

// Makes a window's font the application's while its line edits are made. A line edit lays its
// text out once in the application's font before it takes its window's; without this, that first
// layout alone loads a second face at start, one the window never shows.
class ApplicationFontWhileMaking {
 public:
  explicit ApplicationFontWhileMaking(const QFont& font);
  ~ApplicationFontWhileMaking();
  ApplicationFontWhileMaking(const ApplicationFontWhileMaking&) = delete;
  ApplicationFontWhileMaking& operator=(const ApplicationFontWhileMaking&) = delete;

 private:
  QFont kept_;
};

// Narrows every later WindowFont to this percentage of its natural width (100: as designed).
void SetWindowFontStretch(int percent);

}  // namespace speise
