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
#include "web/module/companion_panel.h"
#include "web/module/module_state.h"

namespace {

speise::web::CompanionPanel& Panel() {
  static speise::web::CompanionPanel panel;
  return panel;
}

std::string& StartText() {
  static std::string text;
  return text;
}

// The style list's entry as the page gives it: negative for none.
std::optional<std::size_t> Chosen(int style) {
  return style >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(style)) : std::nullopt;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_control_count() {
  return speise::companion::kControls.size();
}

EMSCRIPTEN_KEEPALIVE const char* speise_companion_control_name(std::size_t control) {
  return speise::companion::Table::At(control).name.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_control_name_length(std::size_t control) {
  return speise::companion::Table::At(control).name.size();
}

// The start text of the input with this control's index, with the page's
// separator; its length, speise_companion_start_text() its address. Empty
// for a control that is not an input.
EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_lay_start_text(std::size_t control) {
  StartText().clear();
  if (control < speise::companion::kControls.size() &&
      speise::companion::Table::At(control).kind == speise::companion::Kind::kInput) {
    StartText() = speise::companion::StartText(speise::companion::Table::At(control),
                                               speise::DecimalSeparator());
  }
  return StartText().size();
}

EMSCRIPTEN_KEEPALIVE const char* speise_companion_start_text() { return StartText().data(); }

// The text of the input with this control's index, from the input buffer;
// 0 when the control is not one of the panel's inputs.
EMSCRIPTEN_KEEPALIVE int speise_companion_set_input(std::size_t control, std::size_t length) {
  if (control >= speise::companion::kControls.size()) return 0;
  return Panel().SetInput(speise::companion::Table::At(control).name,
                          speise::web::InputText(length))
             ? 1
             : 0;
}

// Computes the panel over the fields as the store holds them, with the style
// list's entry (negative: none). Gives the length of the layout
// CompanionPanel::Lay describes, speise_companion_view() its address; or 0
// when something escaped the computation: then its report is among the
// events, laid out as speise_run's by speise_companion_events().
EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_compute(int style) {
  speise::web::FieldStore& store = speise::web::Store();
  store.ClearEvents();
  return Panel().Lay(store, Chosen(style)) ? Panel().Layout().size() : 0;
}

EMSCRIPTEN_KEEPALIVE std::size_t speise_companion_events() { return speise::web::LayOutEvents(); }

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
  if (handler >= 0 && static_cast<std::size_t>(handler) < speise::companion::kBindings.size()) {
    (void)Panel().Run(store, static_cast<std::size_t>(handler), Chosen(style));
  }
  return speise::web::LayOutEvents();
}

}  // extern "C"
