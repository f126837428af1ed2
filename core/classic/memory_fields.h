// SPDX-License-Identifier: GPL-3.0-or-later
// Fields held in memory as texts, for running the core without a window:
// tests, benchmarks, fuzzing and outside programs. Every call can be traced
// in order; a write that changes a field with a change handler runs that
// handler at once, nested, as the window's fields do; a notice can run a
// hook while it is "open", as a user may change settings behind a box.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/form/field_access.h"

namespace speise {

class MemoryFields : public FieldAccess {
 public:
  using Texts = std::map<std::string, std::string, std::less<>>;
  using Hook = std::function<void(MemoryFields&)>;

  // Only the named fields exist: any other name raises std::out_of_range,
  // as it is a fault of the code that asks for it.
  explicit MemoryFields(Texts texts, char separator = '.');

  [[nodiscard]] std::string ReadField(std::string_view control) override;
  void WriteField(std::string_view control, std::string_view text) override;
  void ShowNotice(std::string_view text, std::string_view caption) override;
  [[nodiscard]] NumberFormat Format() override { return {separator_}; }

  // The user's own change: no handler runs, nothing is traced.
  MemoryFields& Set(std::string_view control, std::string_view text);
  MemoryFields& SetDecimalSeparator(char separator);
  // Runs after a write has changed the control's text.
  MemoryFields& OnChange(std::string_view control, Hook handler);
  // Runs inside every notice, after it is traced.
  MemoryFields& OnNotice(Hook hook);
  // Tracing is on from the start; off, the fields cost no more than the texts.
  MemoryFields& Traced(bool on);

  [[nodiscard]] const std::string& Text(std::string_view control) const;
  // "read <control>", "write <control> <text>", "notice <caption> | <text>".
  [[nodiscard]] const std::vector<std::string>& Trace() const { return trace_; }
  [[nodiscard]] long Count(std::string_view prefix) const;
  void ClearTrace() { trace_.clear(); }

 private:
  std::string& At(std::string_view control);

  Texts texts_;
  char separator_;
  bool traced_ = true;
  std::vector<std::string> trace_;
  std::map<std::string, Hook, std::less<>> handlers_;
  Hook notice_hook_;
};

}  // namespace speise
