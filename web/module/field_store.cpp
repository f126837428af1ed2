// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/module/field_store.h"

#include <stdexcept>

#include "core/classic/run_binding.h"
#include "core/classic/window_behaviour.h"
#include "core/number/decimal_separator.h"
#include "core/number/errors.h"
#include "web/module/error_report.h"

namespace speise::web {
namespace {

// Positions of the edit fields in the window table.
constexpr std::array<std::size_t, kFieldCount> kFieldControls = [] {
  std::array<std::size_t, kFieldCount> fields{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    if (window::kControls[i].kind == window::ControlKind::kEdit) fields[count++] = i;
  }
  return fields;
}();

// Their names, looked up on every read and write of a handler.
constexpr std::array<std::string_view, kFieldCount> kFieldNames = [] {
  std::array<std::string_view, kFieldCount> names{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    names.at(i) = window::Table::At(kFieldControls.at(i)).name;
  }
  return names;
}();

// The handler a program's write to each field runs, found once.
constexpr std::array<std::size_t, kFieldCount> kChangeHandlers = [] {
  std::array<std::size_t, kFieldCount> handlers{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    handlers.at(i) = behaviour::ChangeBindingOf(kFieldNames.at(i));
  }
  return handlers;
}();

}  // namespace

std::string_view FieldName(std::size_t field) { return kFieldNames.at(field); }

std::optional<std::size_t> FieldIndex(std::string_view name) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (FieldName(i) == name) return i;
  }
  return std::nullopt;
}

FieldStore::FieldStore(Recording recording) : record_all_(recording == Recording::kEverything) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    texts_.at(i) = std::string(window::Table::At(kFieldControls.at(i)).text);
  }
}

void FieldStore::SetText(std::size_t field, std::string_view text) {
  texts_.at(field).assign(text);
}

Outcome FieldStore::Run(std::size_t handler) {
  if (EndsProgram(handler)) return Outcome::Clean();
  return Report(RunBinding(*this, handler, record_));
}

Outcome FieldStore::RunHandler(const std::function<void(FieldAccess&)>& handler) {
  return Report(RunUnderPolicy(*this, handler));
}

Outcome FieldStore::Report(Outcome outcome) {
  if (outcome.IsError()) {
    events_.push_back(
        {EventKind::kError, 0, ErrorReportText(outcome.Message()), std::string(kApplicationTitle)});
  }
  return outcome;
}

std::size_t FieldStore::Index(std::string_view control) const {
  // The core names fields by the table's own strings: the same address.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (kFieldNames[i].data() == control.data() && kFieldNames[i].size() == control.size()) {
      return i;
    }
  }
  if (const auto index = FieldIndex(control)) return *index;
  throw std::invalid_argument("no field named " + std::string(control));
}

std::string FieldStore::ReadField(std::string_view control) {
  const std::size_t field = Index(control);
  if (record_all_) events_.push_back({EventKind::kRead, field, {}, {}});
  return texts_.at(field);
}

void FieldStore::WriteField(std::string_view control, std::string_view text) {
  const std::size_t field = Index(control);
  std::string& current = texts_.at(field);
  if (current == text) {
    if (record_all_) events_.push_back({EventKind::kUnchanged, field, {}, {}});
    return;
  }
  current.assign(text);
  events_.push_back({EventKind::kWrite, field, current, {}});
  // The field's change event, as a program's setting of the text raises it.
  if (kChangeHandlers.at(field) != behaviour::kNoBinding) Run(kChangeHandlers.at(field));
}

void FieldStore::ShowNotice(std::string_view text, std::string_view caption) {
  events_.push_back({EventKind::kNotice, 0, std::string(text), std::string(caption)});
}

// The module's edge: the page's setting becomes a value here, at every read and show.
NumberFormat FieldStore::Format() { return {speise::DecimalSeparator()}; }

}  // namespace speise::web
