// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/accessible_names.h"

namespace speise::window {
namespace {

// Runs of blanks become one, as a reader would say them anyway.
std::string Spoken(std::string_view text) {
  std::string spoken;
  for (char c : text) {
    if (c == ' ' && (spoken.empty() || spoken.back() == ' ')) continue;
    spoken += c;
  }
  while (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
  return spoken;
}

// A label starting with a lower-case ASCII letter continues its group box's
// title: "nastawnej" under "Gęstosci brzeczki  w °Blg".
bool IsFragment(const Control& label) {
  return !label.text.empty() && label.text.front() >= 'a' && label.text.front() <= 'z';
}

const Control* LabelFor(std::string_view field, Relation relation) {
  for (const Control& control : kControls) {
    if (control.relation == relation && control.related == field) return &control;
  }
  return nullptr;
}

}  // namespace

std::string AccessibleName(const Control& control) {
  if (control.kind == ControlKind::kSpinButton) return {};
  if (control.kind != ControlKind::kEdit) return Spoken(control.text);
  std::string name;
  if (const Control* label = LabelFor(control.name, Relation::kNames)) {
    if (IsFragment(*label) && label->parent != kClientArea) {
      name = Spoken(Table::At(Table::IndexOf(label->parent)).text) + ", ";
    }
    name += Spoken(label->text);
  }
  if (const Control* unit = LabelFor(control.name, Relation::kUnitOf)) {
    name += ", " + Spoken(unit->text);
  }
  return name;
}

std::string SpinArrowName(const Control& spin_button, bool up) {
  const std::string field = AccessibleName(Table::At(Table::IndexOf(spin_button.related)));
  return std::string(up ? "zwiększ" : "zmniejsz") + " " + field;
}

}  // namespace speise::window
