// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the results of the last "Oblicz" still describe the inputs: a run
// is remembered with the input texts it read, and its results stand only
// while those texts are unchanged. Both front ends keep one beside their
// fields, so that no view shows a figure of a run the inputs have left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/classic/control_names.h"
#include "core/classic/reserve_figures.h"
#include "core/form/field_access.h"
#include "core/form/handler_outcome.h"

namespace speise {

// The classic fields a run of "Oblicz" reads.
inline constexpr std::array<std::string_view, 7> kCalculationInputs{
    controls::OG_BN,   controls::FG_BN, controls::nb_okno,  controls::tp_okno,
    controls::vp_okno, controls::OG_R,  controls::vrdd_okno};

enum class ResultsState : std::uint8_t {
  kNoRun,          // no "Oblicz" yet
  kStopped,        // the last run ended in a notice, an error or before its results
  kInputsChanged,  // an input differs from what the last clean run read
  kStand,          // the results describe the inputs as they are
};

class CalculationRecord {
 public:
  // At the end of each run of "Oblicz": how it ended (only a clean end,
  // without a notice or an error report, lets results stand), and the
  // figures it gave, if it reached them. The
  // input texts are taken as they stand at the run's end, since the run
  // itself may fill in the reserve gravity.
  void RunEnded(FieldAccess& fields, const Outcome& outcome,
                const std::optional<ReserveFigures>& figures);

  // The state of the results against the fields as they are now.
  [[nodiscard]] ResultsState State(FieldAccess& fields) const;

  // The last clean run's figures; only while State() is kStand do they
  // describe the fields.
  [[nodiscard]] const std::optional<ReserveFigures>& Figures() const { return figures_; }

 private:
  ResultsState ended_ = ResultsState::kNoRun;
  std::array<std::string, kCalculationInputs.size()> inputs_{};
  NumberFormat format_;
  std::optional<ReserveFigures> figures_;
};

}  // namespace speise
