// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/companion/companion_run.h"

#include "core/companion/companion_table.h"

namespace speise::companion {

Outcome RunBinding(FieldAccess& fields, std::size_t binding, const Context& context,
                   std::optional<View>& view) {
  // Checked access: a place beyond the table throws std::out_of_range here, before the policy
  // takes over.
  const Binding& row = kBindings.at(binding);
  std::optional<View> computed;
  Outcome outcome = RunUnderPolicy(fields, [&](FieldAccess& watched) {
    if (const std::optional<WriteSource> source = WriteSourceOf(row.action)) {
      // Written as typing there would be: the field's change handler runs.
      WriteBack(watched, *source, context.own, context.style);
    } else {
      computed = ComputeView(watched, context.style, context.record, context.own);
    }
  });
  // Still empty after a write-back or when ComputeView threw, so the caller's view is replaced
  // only by a finished one.
  if (computed) view = std::move(computed);
  return outcome;
}

std::size_t RecomputeBinding() {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    // Any recompute row would do, since RunBinding treats them alike; the first is taken.
    if (kBindings[i].action == Action::kRecompute) return i;
  }
  return kNoBinding;
}

}  // namespace speise::companion
