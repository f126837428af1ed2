// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader sees of a spin button: a group of two push buttons,
// the arrows, each with its own name and a press action.
#pragma once

namespace speise {

// Makes Qt's accessibility use the spin buttons' own interface. Safe to call
// more than once; the spin button calls it when the first one is made.
void InstallSpinButtonAccessibility();

}  // namespace speise
