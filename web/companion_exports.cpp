// SPDX-License-Identifier: GPL-3.0-or-later
// The companion panel's face to the page's script, beside the window's: its
// controls by name, its inputs, its view in one buffer and its buttons run
// as handlers whose events come back as speise_run's do.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string>

#include "core/companion/companion_table.h"
#include "core/number/decimal_separator.h"
#include "web/companion_panel.h"
#include "web/module_state.h"

namespace {

speise::web::CompanionPanel& Panel() {
  static speise::web::CompanionPanel panel;
  return panel;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_control_count() {
  return speise::companion::kControls.size();
}

EMSCRIPTEN_KEEPALIVE const char* speise_companion_control_name(std::size_t control) {
  return speise::companion::ControlAt(control).name.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_control_name_length(std::size_t control) {
  return speise::companion::ControlAt(control).name.size();
}

// The text of the input with this control's index, from the input buffer;
// 0 when the control is not one of the panel's inputs.
EMSCRIPTEN_KEEPALIVE int speise_companion_set_input(std::size_t control, std::size_t length) {
  if (control >= speise::companion::kControls.size()) return 0;
  return Panel().SetInput(speise::companion::ControlAt(control).name,
                          speise::web::InputText(length))
             ? 1
             : 0;
}

// Computes the panel over the fields as the store holds them, with the style
// list's entry (negative: none) and the page's separator. Gives the length
// of the layout CompanionPanel::Lay describes; speise_companion_view() its
// address.
EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_compute(int style) {
  const std::optional<std::size_t> chosen =
      style >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(style)) : std::nullopt;
  return Panel().Lay(speise::web::Store(), chosen, speise::DecimalSeparator()).size();
}

EMSCRIPTEN_KEEPALIVE const char* speise_companion_view() { return Panel().Layout().data(); }

// The companion handler named in the input buffer, or -1.
EMSCRIPTEN_KEEPALIVE int speise_companion_handler(std::size_t length) {
  const auto handler = speise::web::CompanionHandlerNamed(speise::web::InputText(length));
  return handler ? static_cast<int>(*handler) : -1;
}

// Runs a companion handler on the store, with the style list's entry
// (negative: none), and lays out its events as speise_run does;
// speise_events() gives their address.
EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_run(int handler, int style) {
  speise::web::FieldStore& store = speise::web::Store();
  store.ClearEvents();
  const std::optional<std::size_t> chosen =
      style >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(style)) : std::nullopt;
  if (handler >= 0 && static_cast<std::size_t>(handler) < speise::companion::kBindings.size()) {
    Panel().Run(store, static_cast<std::size_t>(handler), chosen, speise::DecimalSeparator());
  }
  return speise::web::LayOutEvents();
}

}  // extern "C"
