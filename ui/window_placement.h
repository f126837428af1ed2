// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window goes on a screen: at its fixed place when it fits there,
// else moved, and only then shrunk, so that all of it can be reached.
#pragma once

#include <QRect>
#include <QSize>

namespace speise {

// The window's outer rectangle (frame included) for one it wants to have on a
// screen whose free area is available: wanted itself when it lies wholly inside;
// else moved the least distance that brings it inside; and where it is wider or
// taller than the area, put at that edge of the area and cut to its size.
[[nodiscard]] QRect PlaceWindow(const QRect& wanted, const QRect& available);

// A second window of this size beside the first, whose outer rectangle is
// given, top edges level: to its right where the area has room there, else to
// its left, else over the first as little as the area allows; always placed
// by PlaceWindow.
[[nodiscard]] QRect PlaceBeside(const QRect& first, const QSize& size, const QRect& available);

}  // namespace speise
