// SPDX-License-Identifier: GPL-3.0-or-later
// Text put into the generated page's markup or its JSON, its special
// characters escaped.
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

// Text as a JSON string, quotes included; "</" is written "<\/" so that the
// string may stand inside a <script> element of the page.
[[nodiscard]] inline std::string JsonText(std::string_view text) {
  std::string out = "\"";
  char before = '\0';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '/' && before == '<') {
      out += "\\/";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[static_cast<unsigned char>(c) >> 4U];
      out += kHex[static_cast<unsigned char>(c) & 0xFU];
    } else {
      out += c;
    }
    before = c;
  }
  return out + "\"";
}

}  // namespace speise::web
