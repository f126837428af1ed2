// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_placement.h"

#include <algorithm>

namespace speise {

namespace {

struct Span {
  int start;
  int length;
};

Span PlaceSpan(Span wanted, Span available) {
  if (wanted.length >= available.length) return available;
  const int last_start = available.start + available.length - wanted.length;
  return {std::clamp(wanted.start, available.start, last_start), wanted.length};
}

}  // namespace

QRect PlaceWindow(const QRect& wanted, const QRect& available) {
  if (available.isEmpty() || available.contains(wanted)) return wanted;
  const Span x = PlaceSpan({wanted.x(), wanted.width()}, {available.x(), available.width()});
  const Span y = PlaceSpan({wanted.y(), wanted.height()}, {available.y(), available.height()});
  return {x.start, y.start, x.length, y.length};
}

QRect PlaceBeside(const QRect& first, const QSize& size, const QRect& available) {
  const QRect right(QPoint(first.right() + 1, first.top()), size);
  const QRect left(QPoint(first.left() - size.width(), first.top()), size);
  if (available.isEmpty()) return right;
  const bool right_fits = right.right() <= available.right();
  const bool left_fits = left.left() >= available.left();
  // With room on neither side, the side with more room covers less of the first.
  const bool to_the_left = !right_fits && (left_fits || first.left() - available.left() >
                                                            available.right() - first.right());
  return PlaceWindow(to_the_left ? left : right, available);
}

}  // namespace speise
