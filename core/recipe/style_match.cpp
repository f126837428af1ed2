// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/classic/style_list.h"
#include "core/recipe/recipe.h"

namespace speise::recipe {
namespace {

// Each letter of U+00C0 to U+017F (Latin-1 and Latin Extended-A) as the
// lower-case ASCII letters it is written with less its accents; "" keeps
// the character (× and ÷). Brewing programs write "Kölsch", "Märzen" or
// "Bière de Garde" where the list has "Kolsch", "Marzen", "Biere de Garde".
constexpr char32_t kFoldFirst = 0xC0;
constexpr std::array<std::string_view, 0x180 - 0xC0> kFolded = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00C0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // U+00D0
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
    "a", "a", "a",  "a",  "a", "a", "c",  "c", "c", "c", "c", "c", "c", "c", "d",  "d",   // U+0100
    "d", "d", "e",  "e",  "e", "e", "e",  "e", "e", "e", "e", "e", "g", "g", "g",  "g",   // U+0110
    "g", "g", "g",  "g",  "h", "h", "h",  "h", "i", "i", "i", "i", "i", "i", "i",  "i",   // U+0120
    "i", "i", "ij", "ij", "j", "j", "k",  "k", "k", "l", "l", "l", "l", "l", "l",  "l",   // U+0130
    "l", "l", "l",  "n",  "n", "n", "n",  "n", "n", "n", "n", "n", "o", "o", "o",  "o",   // U+0140
    "o", "o", "oe", "oe", "r", "r", "r",  "r", "r", "r", "s", "s", "s", "s", "s",  "s",   // U+0150
    "s", "s", "t",  "t",  "t", "t", "t",  "t", "u", "u", "u", "u", "u", "u", "u",  "u",   // U+0160
    "u", "u", "u",  "u",  "w", "w", "y",  "y", "y", "z", "z", "z", "z", "z", "z",  "s",   // U+0170
};

// The name in lower case without accents and without blanks at either end.
// Other characters stay as they are, so names differing in anything else
// never match.
std::string Folded(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  name = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x80) {
      out += (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : name[i];
      continue;
    }
    // A two-byte UTF-8 sequence of the folded range; anything else is kept.
    if ((byte & 0xE0U) == 0xC0U && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if ((next & 0xC0U) == 0x80U) {
        const char32_t code = ((byte & 0x1FU) << 6U) | (next & 0x3FU);
        if (code >= kFoldFirst && code - kFoldFirst < kFolded.size() &&
            !kFolded[code - kFoldFirst].empty()) {
          out += kFolded[code - kFoldFirst];
          ++i;
          continue;
        }
      }
    }
    out += name[i];
  }
  return out;
}

}  // namespace

std::optional<std::size_t> MatchStyle(std::string_view name) {
  const std::string wanted = Folded(name);
  if (wanted.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    if (Folded(StyleAt(i).name) == wanted) return i;
  }
  return std::nullopt;
}

}  // namespace speise::recipe
