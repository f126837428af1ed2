// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a binding of the companion's table under the one policy, as the
// classic window's run: a recompute gives a new view, a button writes its
// value into its classic field. Both front ends run the companion's
// handlers through here.
#pragma once

#include <cstddef>
#include <optional>

#include "core/classic/calculation_record.h"
#include "core/companion/companion_view.h"
#include "core/form/field_access.h"
#include "core/form/handler_outcome.h"

namespace speise::companion {

// What a binding runs on besides the classic fields: the companion's own
// inputs, the style list's choice and the classic window's last "Oblicz".
struct Context {
  const Inputs& own;
  std::optional<std::size_t> style;
  const CalculationRecord& record;
};

// Runs the handler at this place of kBindings and says how it ended. A
// recompute sets view, unless something escaped it: then view keeps what it
// held, and the outcome carries the report.
Outcome RunBinding(FieldAccess& fields, std::size_t binding, const Context& context,
                   std::optional<View>& view);

// The binding that computes the view again, for a change in the classic window.
[[nodiscard]] std::size_t RecomputeBinding();

}  // namespace speise::companion
