// SPDX-License-Identifier: GPL-3.0-or-later
// The core's UTF-8 texts as Qt strings, for every window and dialog.
#pragma once

#include <QString>
#include <string_view>

namespace speise {

[[nodiscard]] inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace speise
