// The window's look: the classic style, whose group boxes carry their caption
// in the frame line where the layout expects it, and the font "MS Sans Serif"
// with what stands in for it where the system lacks it.
#pragma once

#include <QFont>

// Sets the classic style and makes "MS Sans Serif" resolve: the system's own font when there is
// one, else the free bitmap font of Debian's fonts-wine, else Liberation Sans. Call once, after the
// application object exists.
void SetUpAppearance();

// The window's font at a pixel height, unscaled by the screen's resolution.
[[nodiscard]] QFont WindowFont(int pixel_size);
