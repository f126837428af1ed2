// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number/decimal_separator.h"

namespace speise {
namespace {

// Read and replaced only on the user-interface thread.
char g_separator = '.';

}  // namespace

char DecimalSeparator() noexcept { return g_separator; }

void SetDecimalSeparator(char separator) noexcept { g_separator = separator; }

void SetDecimalSeparatorFromLocaleSymbol(std::string_view symbol) noexcept {
  g_separator = SeparatorFromLocaleSymbol(symbol);
}

ScopedDecimalSeparator::ScopedDecimalSeparator(char separator) noexcept : previous_(g_separator) {
  g_separator = separator;
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() { g_separator = previous_; }

}  // namespace speise
