// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/module/companion_panel.h"

#include "core/companion/companion_run.h"
#include "core/companion/companion_table.h"

namespace speise::web {
namespace {

// Holds the panel's inputs between calls, computes its view over the store's fields and flattens
// that view into one byte buffer, and runs its buttons by their index in the binding table. Both
// computing and running pass their outcome through the store's Report.
void PutLength(std::string& out, std::size_t length) {
  // Lowest byte first: 300 is written as 2C 01 00 00 in hexadecimal.
  for (std::size_t byte = 0; byte < 4; ++byte) {
    out += static_cast<char>((length >> (8 * byte)) & 0xFFU);
  }
}

}  // namespace

CompanionPanel::CompanionPanel() : inputs_(companion::StartInputs('.')) {}

bool CompanionPanel::SetInput(std::string_view control, std::string_view text) {
  return companion::SetInput(inputs_, control, std::string(text));
}

bool CompanionPanel::Lay(FieldStore& store, std::optional<std::size_t> style) {
  // The store serves twice, as the source of the fields and as the keeper of reports.
  return Lay(store, style, store);
}

bool CompanionPanel::Lay(FieldStore& store, std::optional<std::size_t> style, FieldAccess& fields) {
  std::optional<companion::View> view;
  const Outcome outcome = store.Report(companion::RunBinding(
      fields, companion::RecomputeBinding(), {inputs_, style, store.Record()}, view));
  // Leaving before the clear preserves the previous layout, and view is read only after a run
  // without error.
  if (outcome.IsError()) return false;
  buffer_.clear();
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    buffer_ += static_cast<char>(view->enabled.at(i) ? 1 : 0);
    PutLength(buffer_, view->texts.at(i).size());
    buffer_ += view->texts.at(i);
    PutLength(buffer_, view->working.at(i).size());
    buffer_ += view->working.at(i);
  }
  return true;
}

Outcome CompanionPanel::Run(FieldStore& store, std::size_t binding,
                            std::optional<std::size_t> style) const {
  // A recompute is Lay's; here it would change nothing.
  if (companion::kBindings.at(binding).action == companion::Action::kRecompute) {
    return Outcome::Clean();
  }
  std::optional<companion::View> unused;
  return store.Report(
      companion::RunBinding(store, binding, {inputs_, style, store.Record()}, unused));
}

std::optional<std::size_t> CompanionHandlerNamed(std::string_view name) {
  for (std::size_t i = 0; i < companion::kBindings.size(); ++i) {
    // The index returned is the binding number that Run takes.
    if (companion::kBindings[i].handler == name) return i;
  }
  return std::nullopt;
}

}  // namespace speise::web
