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

}  // namespace speise
