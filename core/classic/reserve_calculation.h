// SPDX-License-Identifier: GPL-3.0-or-later
// The computation behind "Oblicz": reads the seven inputs, writes each result
// as soon as it is known, and may stop early with a notice.
#pragma once

#include <optional>
#include <string_view>

#include "core/classic/reserve_figures.h"
#include "core/form/field_access.h"

namespace speise {

// Notice texts and captions, as the window shows them.
inline constexpr std::string_view kGravityNotice = "Gęstosc końcowa większa lub równa początkowej";
inline constexpr std::string_view kRangeWarning =
    "Gęstosc brzeczki nastawnej przekracza sprawdzony zakres. Wyniki będą mniej pewne";
inline constexpr std::string_view kConvergenceNotice =
    "Gęstosc końcowa zbyt bliska początkowej, rezerwa nie nadaje sie do refermentacji";
inline constexpr std::string_view kCorrectDataCaption = "popraw dane!";
inline constexpr std::string_view kWarningCaption = "UWAGA!";

// Passes a run makes at most: the last one ends with the convergence notice
// in place of its convergence test.
inline constexpr int kMaxReservePasses = 201;

// Runs the calculation once against the fields. Ends normally (all outputs,
// a notice or an early stop) or with the EConvertError or EMathError of the
// failing step, uncaught; fields written before an error stay written. A run
// that shows the combined volume also gives its figures, where asked for.
void ReserveCalculation(FieldAccess& fields, std::optional<ReserveFigures>* figures = nullptr);

}  // namespace speise
