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
#include "core/form/form_table.h"

namespace speise::behaviour {

using form::Event;
using form::EventSuffix;

// What a handler does. The program's end belongs to each front end; the
// others run in the core on the fields.
enum class Action : std::uint8_t { kShowDensity, kCalculate, kStepUp, kStepDown, kEnd };

using Binding = form::Binding<Action>;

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

using Bindings = form::Bindings<window::Table, kBindings>;
inline constexpr std::size_t kNoBinding = Bindings::kNone;

// The handler of this event of this control, or kNoBinding.
constexpr std::size_t BindingOf(std::string_view control, Event event) {
  return Bindings::Of(control, event);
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

constexpr bool Raises(const window::Control& control, Event event) {
  return control.kind == KindFor(event);
}

// Every button and both arrows of every spin button have a handler; an edit
// field's change may go unanswered.
constexpr bool MustAnswer(const window::Control& control, Event event) {
  return Raises(control, event) && control.kind != window::ControlKind::kEdit;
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

}  // namespace detail

static_assert(Bindings::AreSound(detail::Raises),
              "a binding names a control, event or handler wrongly");
static_assert(detail::ActionsHaveTheirData(),
              "an action lacks its field or range, or one is unused");
static_assert(Bindings::EveryEventIsAnswered(detail::MustAnswer),
              "a button or spin button has no handler");
static_assert(window::Table::IndexOf(kFirstFocus) != window::Table::kNotFound);

}  // namespace speise::behaviour
