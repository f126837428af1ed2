// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's controls do, as data beside the window table: which
// event of which control runs which handler, the range each spin button
// steps, which fields run their change handler when a handler writes them,
// the spin buttons' timing and the first focus. Every front end connects
// from these tables, so none keeps a list of its own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/classic/control_names.h"
#include "core/classic/live_handlers.h"
#include "core/classic/window_table.h"

namespace speise::behaviour {

enum class Event : std::uint8_t {
  kChange,     // an edit field's text changed, by the user or by a handler
  kClick,      // a push button
  kUpClick,    // a spin button's upper arrow
  kDownClick,  // a spin button's lower arrow
};

// The event's part of a handler's name: OG_BN + Change = OG_BNChange.
constexpr std::string_view EventSuffix(Event event) {
  switch (event) {
    case Event::kChange:
      return "Change";
    case Event::kClick:
      return "Click";
    case Event::kUpClick:
      return "UpClick";
    case Event::kDownClick:
      break;
  }
  return "DownClick";
}

// What a handler does. The program's end belongs to each front end; the
// others run in the core on the fields.
enum class Action : std::uint8_t { kShowDensity, kCalculate, kStepUp, kStepDown, kEnd };

struct Binding {
  std::string_view control;
  Event event;
  Action action;
  std::string_view handler;  // the window class's name for it
};

// A handler is known by its place in this table.
inline constexpr std::array<Binding, 10> kBindings{{
    {"OG_BN", Event::kChange, Action::kShowDensity, "OG_BNChange"},
    {"FG_BN", Event::kChange, Action::kShowDensity, "FG_BNChange"},
    {"Button1", Event::kClick, Action::kCalculate, "Button1Click"},
    {"Button2", Event::kClick, Action::kEnd, "Button2Click"},
    {"SpinButton1", Event::kDownClick, Action::kStepDown, "SpinButton1DownClick"},
    {"SpinButton1", Event::kUpClick, Action::kStepUp, "SpinButton1UpClick"},
    {"SpinButton2", Event::kDownClick, Action::kStepDown, "SpinButton2DownClick"},
    {"SpinButton2", Event::kUpClick, Action::kStepUp, "SpinButton2UpClick"},
    {"SpinButton3", Event::kDownClick, Action::kStepDown, "SpinButton3DownClick"},
    {"SpinButton3", Event::kUpClick, Action::kStepUp, "SpinButton3UpClick"},
}};

// The gravity fields whose change shows a density.
inline constexpr std::array<GravityField, 2> kGravityFields{kOriginalGravity, kFinalGravity};

// The field and the limits each spin button steps.
struct SpinBinding {
  std::string_view spin;
  SpinRange range;
};

inline constexpr std::array<SpinBinding, 3> kSpinRanges{{
    {"SpinButton1", kCarbonationRange},
    {"SpinButton2", kTemperatureRange},
    {"SpinButton3", kVolumeRange},
}};

// A held arrow steps first this long after the press, then at this interval.
struct SpinTiming {
  int first_repeat_ms;
  int repeat_ms;
};

inline constexpr SpinTiming kSpinTiming{400, 100};

// The field that has the focus, its text selected, when the window first opens.
inline constexpr std::string_view kFirstFocus = controls::OG_BN;

inline constexpr std::size_t kNoBinding = kBindings.size();

// The handler of this event of this control, or kNoBinding.
constexpr std::size_t BindingOf(std::string_view control, Event event) {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    if (kBindings[i].control == control && kBindings[i].event == event) return i;
  }
  return kNoBinding;
}

// The handler a program's write to this field runs before the write
// returns, as a user's typing would: its change handler, or kNoBinding.
constexpr std::size_t ChangeBindingOf(std::string_view field) {
  return BindingOf(field, Event::kChange);
}

constexpr std::optional<GravityField> GravityFieldOf(std::string_view control) {
  for (const GravityField& field : kGravityFields) {
    if (field.gravity == control) return field;
  }
  return std::nullopt;
}

constexpr std::optional<SpinRange> SpinRangeOf(std::string_view spin) {
  for (const SpinBinding& binding : kSpinRanges) {
    if (binding.spin == spin) return binding.range;
  }
  return std::nullopt;
}

namespace detail {

constexpr bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

constexpr window::ControlKind KindFor(Event event) {
  switch (event) {
    case Event::kChange:
      return window::ControlKind::kEdit;
    case Event::kClick:
      return window::ControlKind::kButton;
    case Event::kUpClick:
    case Event::kDownClick:
      break;
  }
  return window::ControlKind::kSpinButton;
}

// Each row names a control of the table that can raise its event, under the
// handler name the window class gives it, and no event has two handlers.
constexpr bool RowsAreSound() {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    const Binding& row = kBindings[i];
    const std::size_t index = window::IndexOf(row.control);
    if (index == window::kNotFound) return false;
    if (window::ControlAt(index).kind != KindFor(row.event)) return false;
    if (row.handler.substr(0, row.control.size()) != row.control ||
        row.handler.size() != row.control.size() + EventSuffix(row.event).size() ||
        !EndsWith(row.handler, EventSuffix(row.event))) {
      return false;
    }
    if (BindingOf(row.control, row.event) != i) return false;
  }
  return true;
}

// What each action needs is there, and nothing is there that no action uses.
constexpr bool ActionsHaveTheirData() {
  for (const Binding& row : kBindings) {
    switch (row.action) {
      case Action::kShowDensity:
        if (row.event != Event::kChange || !GravityFieldOf(row.control)) return false;
        break;
      case Action::kStepUp:
        if (row.event != Event::kUpClick || !SpinRangeOf(row.control)) return false;
        break;
      case Action::kStepDown:
        if (row.event != Event::kDownClick || !SpinRangeOf(row.control)) return false;
        break;
      case Action::kCalculate:
      case Action::kEnd:
        if (row.event != Event::kClick) return false;
        break;
    }
  }
  for (const GravityField& field : kGravityFields) {
    const std::size_t row = ChangeBindingOf(field.gravity);
    if (row == kNoBinding || kBindings[row].action != Action::kShowDensity) return false;
  }
  for (const SpinBinding& spin : kSpinRanges) {
    if (BindingOf(spin.spin, Event::kUpClick) == kNoBinding ||
        BindingOf(spin.spin, Event::kDownClick) == kNoBinding) {
      return false;
    }
  }
  return true;
}

// Every button and both arrows of every spin button have a handler: a
// control that raises an event nobody answers is a fault of the table.
constexpr bool EveryEventIsAnswered() {
  for (const window::Control& control : window::kControls) {
    switch (control.kind) {
      case window::ControlKind::kButton:
        if (BindingOf(control.name, Event::kClick) == kNoBinding) return false;
        break;
      case window::ControlKind::kSpinButton:
        if (BindingOf(control.name, Event::kUpClick) == kNoBinding ||
            BindingOf(control.name, Event::kDownClick) == kNoBinding) {
          return false;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace detail

static_assert(detail::RowsAreSound(), "a binding names a control, event or handler wrongly");
static_assert(detail::ActionsHaveTheirData(),
              "an action lacks its field or range, or one is unused");
static_assert(detail::EveryEventIsAnswered(), "a button or spin button has no handler");
static_assert(window::IndexOf(kFirstFocus) != window::kNotFound);

}  // namespace speise::behaviour
