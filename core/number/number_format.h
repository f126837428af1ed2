// SPDX-License-Identifier: GPL-3.0-or-later
// How numbers are written for the user, as a value: the front end makes one
// from the user's settings at each read and show, and the core is handed it.
#pragma once

namespace speise {

struct NumberFormat {
  char decimal_separator = '.';

  friend constexpr bool operator==(NumberFormat, NumberFormat) = default;
};

}  // namespace speise
