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
#include "web/field_store.h"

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
  // list's choice and the store's record of the last "Oblicz", and lays it
  // out: for each control of companion::kControls in order a byte of flags
  // (1: enabled), the length of its text (four bytes, little-endian), its
  // bytes, then the length and bytes of its working.
  const std::string& Lay(FieldStore& store, std::optional<std::size_t> style, char separator);
  // The last layout, kept until the next.
  [[nodiscard]] const std::string& Layout() const { return buffer_; }

  // Runs the action of a companion binding: a button writes its value
  // through the store, whose change handler runs as for typing; anything
  // that escapes is the store's error report. A recompute changes nothing.
  // style is the style list's choice, for the button that writes its middle.
  void Run(FieldStore& store, std::size_t binding, std::optional<std::size_t> style,
           char separator) const;

 private:
  companion::Inputs inputs_;
  std::string buffer_;
};

// A companion handler by the name the page's markup gives it, or nothing.
[[nodiscard]] std::optional<std::size_t> CompanionHandlerNamed(std::string_view name);

}  // namespace speise::web
