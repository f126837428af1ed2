// SPDX-License-Identifier: GPL-3.0-or-later
// Text put into the generated page's markup, its special characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace speise::web {

[[nodiscard]] inline std::string Html(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace speise::web
