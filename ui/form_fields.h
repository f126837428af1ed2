// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation's view of Form1: its edit fields by control name, texts as
// UTF-8, and notices as modal boxes over the window.
#pragma once

#include "core/form/field_access.h"

namespace speise {

class TForm1;

class FormFields final : public speise::FieldAccess {
 public:
  explicit FormFields(TForm1& form) : form_(form) {}

  [[nodiscard]] std::string ReadField(std::string_view control) override;
  // Setting a gravity field runs its change handler before this returns.
  void WriteField(std::string_view control, std::string_view text) override;
  void ShowNotice(std::string_view text, std::string_view caption) override;
  // The separator of the user's locale as last read (start-up or a change of settings).
  [[nodiscard]] NumberFormat Format() override;

 private:
  TForm1& form_;
};

}  // namespace speise
