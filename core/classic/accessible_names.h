// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says for each field: the label that names it, the
// group box title where that label is only a fragment ("nastawnej"), and the
// unit label beside it. Both front ends take their names from here.
#pragma once

#include <string>
#include <string_view>

#include "core/classic/window_table.h"

namespace speise::window {

// The accessible name of an edit field; the caption of any other control
// with a caption; empty for a spin button.
[[nodiscard]] std::string AccessibleName(const Control& control);

// The name of a spin button's arrow: "zwiększ" or "zmniejsz" and the name of
// the field it steps.
[[nodiscard]] std::string SpinArrowName(const Control& spin_button, bool up);

}  // namespace speise::window
