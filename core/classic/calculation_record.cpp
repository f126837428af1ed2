// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/calculation_record.h"

namespace speise {

void CalculationRecord::RunEnded(FieldAccess& fields, const Outcome& outcome,
                                 const std::optional<ReserveFigures>& figures) {
  // A run that stops without a box before its results (an original gravity
  // of 0 or less) leaves the fields of an earlier run: it gives no figures.
  if (!outcome.IsClean() || !figures) {
    ended_ = ResultsState::kStopped;
    figures_.reset();
    return;
  }
  ended_ = ResultsState::kStand;
  figures_ = figures;
  for (std::size_t i = 0; i < kCalculationInputs.size(); ++i) {
    inputs_.at(i) = fields.ReadField(kCalculationInputs.at(i));
  }
  format_ = fields.Format();
}

ResultsState CalculationRecord::State(FieldAccess& fields) const {
  if (ended_ != ResultsState::kStand) return ended_;
  // The same texts under another separator are other numbers.
  if (fields.Format() != format_) return ResultsState::kInputsChanged;
  for (std::size_t i = 0; i < kCalculationInputs.size(); ++i) {
    if (fields.ReadField(kCalculationInputs.at(i)) != inputs_.at(i)) {
      return ResultsState::kInputsChanged;
    }
  }
  return ResultsState::kStand;
}

}  // namespace speise
