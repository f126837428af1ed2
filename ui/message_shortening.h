// SPDX-License-Identifier: GPL-3.0-or-later
// A message that would make its box taller than the screen is shown shortened:
// its start and its end, with "…" between, as much of both as the room allows.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QScreen;

namespace speise {

// The text as a word-wrapped label in this font shows it within room: the text
// itself when it fits, else its start and end joined by "…". A character that
// takes two UTF-16 units is never cut in half.
[[nodiscard]] QString ShortenedToFit(const QString& text, const QFont& font, QSize room);

// The room a message box's text has on a screen: the narrowest its label is
// laid out, and the screen's free height less the box's title bar, margins and
// button row.
[[nodiscard]] QSize MessageTextRoom(const QScreen& screen);

}  // namespace speise
