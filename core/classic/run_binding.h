// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a handler of the classic window's behaviour table on the fields under
// the one policy, and notes each run of "Oblicz" in the window's record:
// every front end runs its handlers through here.
#pragma once

#include <cstddef>

#include "core/classic/calculation_record.h"
#include "core/form/field_access.h"
#include "core/form/handler_outcome.h"

namespace speise {

// Whether the row at this place of behaviour::kBindings ends the program.
// That is each front end's own: RunBinding runs nothing for it.
[[nodiscard]] bool EndsProgram(std::size_t binding);

// Runs the handler at this place of behaviour::kBindings and says how it
// ended. A run of "Oblicz" is noted in record with its outcome and figures,
// so whether its results stand follows from the outcome in this one place.
Outcome RunBinding(FieldAccess& fields, std::size_t binding, CalculationRecord& record);

}  // namespace speise
