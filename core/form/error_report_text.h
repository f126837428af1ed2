// SPDX-License-Identifier: GPL-3.0-or-later
// The text of an error report, the same in every front end.
#pragma once

#include <string>
#include <string_view>

namespace speise {

// An error's message as the report shows it: a "." added when the message is
// not empty and its last byte, taken as unsigned, lies above "." (a letter,
// Polish ones included, a digit, "?"); not after ".", "!", ")", "-", ",", a
// blank or a quotation mark.
[[nodiscard]] inline std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  constexpr unsigned char kFullStop = '.';
  if (!text.empty() && static_cast<unsigned char>(text.back()) > kFullStop) text += '.';
  return text;
}

}  // namespace speise
