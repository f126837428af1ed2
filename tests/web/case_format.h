// SPDX-License-Identifier: GPL-3.0-or-later
// The line format shared by the case generator and the trace driver: words
// separated by one blank, every byte outside the printable ASCII range (the
// blank and the backslash included) written as \xHH, so any text fits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace speise::web::cases {

inline std::string Escape(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4U];
      out += kHex[byte & 0xFU];
    }
  }
  // An empty word still takes its place between the blanks.
  return out.empty() ? std::string("\\e") : out;
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline std::string Unescape(std::string_view word) {
  if (word == "\\e") return {};
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '\\' && i + 3 < word.size() && word[i + 1] == 'x') {
      out += static_cast<char>(HexDigit(word[i + 2]) * 16 + HexDigit(word[i + 3]));
      i += 3;
    } else {
      out += word[i];
    }
  }
  return out;
}

inline std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = line.find(' ', start);
    const std::size_t stop = end == std::string_view::npos ? line.size() : end;
    words.emplace_back(line.substr(start, stop - start));
    start = stop + 1;
  }
  return words;
}

}  // namespace speise::web::cases
