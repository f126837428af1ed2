// SPDX-License-Identifier: GPL-3.0-or-later
// The one decimal separator used for reading and showing every number.
// Process-wide; the window sets it from the user's locale at start and again
// whenever the system announces a change of settings.
#pragma once

#include <string_view>

namespace speise {

// The separator in force ('.' until something sets it).
[[nodiscard]] char DecimalSeparator() noexcept;

void SetDecimalSeparator(char separator) noexcept;

// The separator a locale's decimal symbol gives: its only byte, or the full
// stop when the symbol is empty (missing) or longer than one byte.
[[nodiscard]] constexpr char SeparatorFromLocaleSymbol(std::string_view symbol) noexcept {
  return symbol.size() == 1 ? symbol.front() : '.';
}

// Sets the separator from a locale's decimal symbol, by the rule above.
void SetDecimalSeparatorFromLocaleSymbol(std::string_view symbol) noexcept;

// Sets the separator for a scope and restores the previous one on leaving it.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char separator) noexcept;
  ~ScopedDecimalSeparator();
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  char previous_;
};

}  // namespace speise
