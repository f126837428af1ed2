// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation's only view of the window: fields by control name, notices,
// and the number format its numbers are read and shown with.
#pragma once

#include <string>
#include <string_view>

#include "core/number/number_format.h"

namespace speise {

class FieldAccess {
 public:
  FieldAccess() = default;
  FieldAccess(const FieldAccess&) = delete;
  FieldAccess& operator=(const FieldAccess&) = delete;
  virtual ~FieldAccess() = default;

  // The field's whole text, unchanged; empty for an empty field.
  [[nodiscard]] virtual std::string ReadField(std::string_view control) = 0;
  // Sets the field's text; does nothing when the text is the one it holds.
  virtual void WriteField(std::string_view control, std::string_view text) = 0;
  // Shows a modal notice (OK button, no icon) and returns once it is closed.
  virtual void ShowNotice(std::string_view text, std::string_view caption) = 0;
  // The number format in force now. Asked at every read and every show, so
  // that a change of the user's setting while a notice is open counts from
  // the next one.
  [[nodiscard]] virtual NumberFormat Format() = 0;
};

}  // namespace speise
