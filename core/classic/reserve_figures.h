// SPDX-License-Identifier: GPL-3.0-or-later
// The reserve calculation's own figures, for those who keep a run's results.
#pragma once

namespace speise {

// What a run that reached the reserve found, before its rounding for the
// fields: the reserve Vr, the combined volume Vc = V + Vr and the sucrose S
// of its last pass.
struct ReserveFigures {
  double reserve_dm3;
  double combined_dm3;
  double sucrose_g;
};

}  // namespace speise
