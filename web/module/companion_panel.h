// SPDX-License-Identifier: GPL-3.0-or-later
// The companion in the page: its own inputs held next to the field store,
// every text the view gives laid out in one buffer for the page's script,
// and its buttons run as handlers under the store's error policy. Built for
// this machine too, so that the differential test compares the same bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/companion/companion_view.h"
#include "core/form/handler_outcome.h"
#include "web/module/field_store.h"

namespace speise::web {

class CompanionPanel {
 public:
  // The inputs at the table's start texts, with '.' as their separator.
  CompanionPanel();

  // The user's text in one of the panel's inputs; false for a name that is
  // not one of them.
  bool SetInput(std::string_view control, std::string_view text);
  [[nodiscard]] const companion::Inputs& Inputs() const { return inputs_; }

  // Computes the view over the store's fields as they stand, the style
  // list's choice and the store's record of the last "Oblicz", under the one
  // policy, and lays it out: for each control of companion::kControls in
  // order a byte of flags (1: enabled), the length of its text (four bytes,
  // little-endian), its bytes, then the length and bytes of its working.
  // False when something escaped: its report is among the store's events
  // and the layout keeps the last view.
  bool Lay(FieldStore& store, std::optional<std::size_t> style);
  // The same over the store's fields as these give them.
  bool Lay(FieldStore& store, std::optional<std::size_t> style, FieldAccess& fields);
  // The last layout, kept until the next.
  [[nodiscard]] const std::string& Layout() const { return buffer_; }

  // Runs the action of a companion binding under the one policy: a button
  // writes its value through the store, whose change handler runs as for
  // typing; an error's report is among the store's events. style is the
  // style list's choice, for the button that writes its middle.
  Outcome Run(FieldStore& store, std::size_t binding, std::optional<std::size_t> style) const;

 private:
  companion::Inputs inputs_;
  std::string buffer_;
};

// A companion handler by the name the page's markup gives it, or nothing.
[[nodiscard]] std::optional<std::size_t> CompanionHandlerNamed(std::string_view name);

}  // namespace speise::web
