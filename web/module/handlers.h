// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers as the page names them: a handler is its place in
// the behaviour table, found by the name the window class gives it.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/classic/window_behaviour.h"

namespace speise::web {

[[nodiscard]] constexpr std::optional<std::size_t> HandlerNamed(std::string_view name) {
  for (std::size_t i = 0; i < behaviour::kBindings.size(); ++i) {
    if (behaviour::kBindings[i].handler == name) return i;
  }
  return std::nullopt;
}

// The handler of this event of this control; the table must have it.
[[nodiscard]] constexpr std::size_t HandlerOf(std::string_view control, behaviour::Event event) {
  const std::size_t binding = behaviour::BindingOf(control, event);
  if (binding == behaviour::kNoBinding) throw std::out_of_range("no such handler");
  return binding;
}

}  // namespace speise::web
