// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_shortening.h"

#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

namespace speise {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");
constexpr QChar kZeroWidthSpace = u'\u200B';

// A message box lays its text out no narrower than half the screen or 500 pixels, whichever is
// less, and takes this much of that for its icon and margins.
constexpr int kWidestSoftLimit = 500;
constexpr int kIconAndMargins = 100;
// Title bar, margins, the OK button and a little to spare.
constexpr int kBoxChrome = 150;
constexpr int kSmallestRoom = 40;
// Longer runs without a blank get a place to break every so many characters.
constexpr qsizetype kLongestRun = 30;
constexpr qsizetype kBreakEvery = 10;

bool Fits(const QFontMetrics& metrics, const QString& text, QSize room) {
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, room.width(), 1 << 24), Qt::TextWordWrap, text);
  return needed.height() <= room.height() && needed.width() <= room.width();
}

// Some faces give no usable average width of their own.
int AverageCharWidth(const QFontMetrics& metrics) {
  const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  return std::max(1, metrics.horizontalAdvance(sample) / static_cast<int>(sample.size()));
}

bool CanSplitBefore(const QString& text, qsizetype at) { return !text.at(at).isLowSurrogate(); }

// A word wider than the box would make the box as wide as the screen; invisible break points
// let such a run wrap onto further lines instead.
QString Breakable(const QString& text) {
  QString broken;
  broken.reserve(text.size() + text.size() / kBreakEvery);
  qsizetype run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    run = unit.isSpace() ? 0 : run + 1;
    if (run > kLongestRun && run % kBreakEvery == 1 && CanSplitBefore(text, i)) {
      broken += kZeroWidthSpace;
    }
    broken += unit;
  }
  return broken;
}

// The text's first and last keep characters with "…" between, or the whole text where that
// would leave nothing out.
QString Joined(const QString& text, qsizetype keep) {
  if (2 * keep >= text.size()) return text;
  qsizetype head = keep;
  qsizetype tail = keep;
  if (head > 0 && !CanSplitBefore(text, head)) --head;
  if (tail > 0 && !CanSplitBefore(text, text.size() - tail)) --tail;
  return text.left(head) + kEllipsis + text.right(tail);
}

}  // namespace

QString ShortenedToFit(const QString& text, const QFont& font, QSize room) {
  const QFontMetrics metrics(font);
  const int lines = std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
  // No text longer than this fits, even at one pixel a character; longer ones are not laid out
  // whole, which for a megabyte would take seconds.
  const qsizetype could_fit = qsizetype{lines} * std::max(1, room.width());
  if (text.size() <= could_fit && Fits(metrics, text, room)) return text;

  const int per_line = std::max(1, room.width() / AverageCharWidth(metrics));
  qsizetype keep = std::min((text.size() + 1) / 2, qsizetype{lines} * per_line / 2);
  QString shown = Breakable(Joined(text, keep));
  while (keep > 0 && !Fits(metrics, shown, room)) {
    keep = keep * 3 / 4;
    shown = Breakable(Joined(text, keep));
  }
  return shown;
}

QSize MessageTextRoom(const QScreen& screen) {
  const QRect free = screen.availableGeometry();
  const int width = std::min(free.width() / 2, kWidestSoftLimit) - kIconAndMargins;
  return {std::max(kSmallestRoom, width), std::max(kSmallestRoom, free.height() - kBoxChrome)};
}

}  // namespace speise
