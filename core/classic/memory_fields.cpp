// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/memory_fields.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace speise {

// Stands in for a window's fields with a map from control name to text. Reads and writes go
// through At, which refuses unknown names, and a write that alters a text calls the handler
// registered for that control, which may itself read and write fields. Texts, handlers and the
// trace live in the object, so nested calls work on the same state and add to the same trace.
MemoryFields::MemoryFields(Texts texts, char separator)
    : texts_(std::move(texts)), separator_(separator) {}

std::string MemoryFields::ReadField(std::string_view control) {
  if (traced_) trace_.push_back("read " + std::string(control));
  return At(control);
}

void MemoryFields::WriteField(std::string_view control, std::string_view text) {
  // Traced before the lookup and the comparison, so a write that changes nothing, or names no
  // field, still leaves its line.
  if (traced_) trace_.push_back("write " + std::string(control) + " " + std::string(text));
  std::string& current = At(control);
  // An equal text runs no handler, which lets a handler write its own field without endless
  // nesting once the text settles.
  if (current == text) return;
  // Stored before the handler runs, so the handler reads the new text.
  current.assign(text);
  if (const auto handler = handlers_.find(control); handler != handlers_.end()) {
    handler->second(*this);
  }
}

void MemoryFields::ShowNotice(std::string_view text, std::string_view caption) {
  if (traced_) trace_.push_back("notice " + std::string(caption) + " | " + std::string(text));
  if (notice_hook_) notice_hook_(*this);
}

MemoryFields& MemoryFields::Set(std::string_view control, std::string_view text) {
  At(control).assign(text);
  return *this;
}

MemoryFields& MemoryFields::SetDecimalSeparator(char separator) {
  separator_ = separator;
  return *this;
}

// A second handler for the same control replaces the first.
MemoryFields& MemoryFields::OnChange(std::string_view control, Hook handler) {
  handlers_.insert_or_assign(std::string(control), std::move(handler));
  return *this;
}

MemoryFields& MemoryFields::OnNotice(Hook hook) {
  notice_hook_ = std::move(hook);
  return *this;
}

MemoryFields& MemoryFields::Traced(bool on) {
  traced_ = on;
  return *this;
}

const std::string& MemoryFields::Text(std::string_view control) const {
  const auto found = texts_.find(control);
  if (found == texts_.end()) throw std::out_of_range("no field " + std::string(control));
  return found->second;
}

long MemoryFields::Count(std::string_view prefix) const {
  return std::count_if(trace_.begin(), trace_.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
}

std::string& MemoryFields::At(std::string_view control) {
  const auto found = texts_.find(control);
  if (found == texts_.end()) throw std::out_of_range("no field " + std::string(control));
  return found->second;
}

}  // namespace speise
