// SPDX-License-Identifier: GPL-3.0-or-later
// Fields held as texts, with every call on them recorded in order. A write
// that changes a field with a change handler runs that handler at once,
// nested, as the window's fields do.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/field_access.h"

namespace speise {

class RecordingFields : public FieldAccess {
 public:
  using Texts = std::map<std::string, std::string, std::less<>>;
  using ChangeHandler = std::function<void(RecordingFields&)>;

  explicit RecordingFields(Texts texts) : texts_(std::move(texts)) {}

  std::string ReadField(std::string_view control) override {
    trace.push_back("read " + std::string(control));
    return At(control);
  }
  void WriteField(std::string_view control, std::string_view text) override {
    trace.push_back("write " + std::string(control) + " " + std::string(text));
    std::string& current = At(control);
    if (current == text) return;
    current = std::string(text);
    if (auto handler = handlers_.find(control); handler != handlers_.end()) handler->second(*this);
  }
  void ShowNotice(std::string_view text, std::string_view caption) override {
    trace.push_back("notice " + std::string(caption) + " | " + std::string(text));
  }

  RecordingFields& Set(std::string_view control, std::string_view text) {
    At(control) = std::string(text);
    return *this;
  }
  RecordingFields& OnChange(std::string_view control, ChangeHandler handler) {
    handlers_.insert_or_assign(std::string(control), std::move(handler));
    return *this;
  }
  [[nodiscard]] const std::string& Text(std::string_view control) const {
    return texts_.find(control)->second;
  }
  [[nodiscard]] long Count(const std::string& prefix) const {
    return std::count_if(trace.begin(), trace.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }

  std::vector<std::string> trace;

 private:
  // A name the fixture does not hold is a fault of the code under test.
  std::string& At(std::string_view control) {
    auto found = texts_.find(control);
    if (found == texts_.end()) throw std::out_of_range("no field " + std::string(control));
    return found->second;
  }

  Texts texts_;
  std::map<std::string, ChangeHandler, std::less<>> handlers_;
};

}  // namespace speise
