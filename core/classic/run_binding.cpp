// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/run_binding.h"

#include "core/classic/live_handlers.h"
#include "core/classic/reserve_calculation.h"
#include "core/classic/window_behaviour.h"

namespace speise {

bool RunBinding(FieldAccess& fields, std::size_t binding, std::optional<ReserveFigures>* figures) {
  const behaviour::Binding& row = behaviour::kBindings.at(binding);
  switch (row.action) {
    case behaviour::Action::kShowDensity:
      // The table's own checks guarantee the field and the range below.
      GravityChanged(fields, *behaviour::GravityFieldOf(row.control));
      return true;
    case behaviour::Action::kCalculate:
      ReserveCalculation(fields, figures);
      return true;
    case behaviour::Action::kStepUp:
      StepField(fields, *behaviour::SpinRangeOf(row.control), Step::kUp);
      return true;
    case behaviour::Action::kStepDown:
      StepField(fields, *behaviour::SpinRangeOf(row.control), Step::kDown);
      return true;
    case behaviour::Action::kEnd:
      break;
  }
  return false;
}

}  // namespace speise
