// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/run_binding.h"

#include <optional>

#include "core/classic/live_handlers.h"
#include "core/classic/reserve_calculation.h"
#include "core/classic/window_behaviour.h"

namespace speise {

// Maps a place in the behaviour table to the handler it names and runs that handler under
// RunUnderPolicy. The row's action picks the handler, and its control picks the gravity field or
// spin range to work on. Calculation runs also pass their figures on to the record. Both functions
// look the row up with at(), so a place past the table raises std::out_of_range to the caller.
bool EndsProgram(std::size_t binding) {
  return behaviour::kBindings.at(binding).action == behaviour::Action::kEnd;
}

Outcome RunBinding(FieldAccess& fields, std::size_t binding, CalculationRecord& record) {
  const behaviour::Binding& row = behaviour::kBindings.at(binding);
  // Lives outside the lambda so that it outlasts the handler; it stays empty when a calculation
  // stops before its reserve is found.
  std::optional<ReserveFigures> figures;
  Outcome outcome = RunUnderPolicy(fields, [&row, &figures](FieldAccess& watched) {
    switch (row.action) {
      case behaviour::Action::kShowDensity:
        // The table's own checks guarantee the field and the range below.
        GravityChanged(watched, *behaviour::GravityFieldOf(row.control));
        break;
      case behaviour::Action::kCalculate:
        ReserveCalculation(watched, &figures);
        break;
      case behaviour::Action::kStepUp:
        StepField(watched, *behaviour::SpinRangeOf(row.control), Step::kUp);
        break;
      case behaviour::Action::kStepDown:
        StepField(watched, *behaviour::SpinRangeOf(row.control), Step::kDown);
        break;
      case behaviour::Action::kEnd:
        break;
    }
  });
  // Done after the policy has returned, because the record needs the outcome as well as the
  // figures.
  if (row.action == behaviour::Action::kCalculate) record.RunEnded(fields, outcome, figures);
  return outcome;
}

}  // namespace speise
