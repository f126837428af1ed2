// SPDX-License-Identifier: GPL-3.0-or-later
// The window's event handlers that run in the core, by the names the window
// class gives them. "Koniec" is not among them: ending is the page's own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace speise::web {

enum class Handler : std::uint8_t {
  kOG_BNChange,
  kFG_BNChange,
  kButton1Click,
  kSpinButton1DownClick,
  kSpinButton1UpClick,
  kSpinButton2DownClick,
  kSpinButton2UpClick,
  kSpinButton3DownClick,
  kSpinButton3UpClick,
};

inline constexpr std::array<std::string_view, 9> kHandlerNames = {
    "OG_BNChange",          "FG_BNChange",          "Button1Click",
    "SpinButton1DownClick", "SpinButton1UpClick",   "SpinButton2DownClick",
    "SpinButton2UpClick",   "SpinButton3DownClick", "SpinButton3UpClick",
};

[[nodiscard]] constexpr std::optional<Handler> HandlerNamed(std::string_view name) {
  for (std::size_t i = 0; i < kHandlerNames.size(); ++i) {
    if (kHandlerNames[i] == name) return static_cast<Handler>(i);
  }
  return std::nullopt;
}

}  // namespace speise::web
