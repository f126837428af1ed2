// SPDX-License-Identifier: GPL-3.0-or-later
// The page's edit fields as texts held next to the core. A handler runs to
// its end against them and every call it makes is recorded in order, so the
// page can replay the writes, notices and error reports one after another,
// waiting for each box to be closed. Nothing can change a field while a box
// is open, so the replay shows what the window would have shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/calculation_record.h"
#include "core/classic/window_table.h"
#include "core/form/field_access.h"
#include "web/module/handlers.h"

namespace speise::web {

inline constexpr std::size_t kFieldCount = window::kFieldCount;

// The edit fields in the order of the window table.
[[nodiscard]] std::string_view FieldName(std::size_t field);
[[nodiscard]] std::optional<std::size_t> FieldIndex(std::string_view name);

enum class EventKind : std::uint8_t {
  kRead,       // a handler read the field
  kWrite,      // a handler set the field to a new text
  kUnchanged,  // a handler set the field to the text it held: nothing happened
  kNotice,     // a notice box: text and caption
  kError,      // an error report: the text as shown, under the application title
};

// The kinds by the names the page's script knows them by, in the enum's order.
inline constexpr std::array<std::string_view, 5> kEventKindNames{"read", "write", "unchanged",
                                                                 "notice", "error"};
static_assert(static_cast<std::size_t>(EventKind::kError) + 1 == kEventKindNames.size());

struct Event {
  EventKind kind;
  std::size_t field;  // for reads and writes
  std::string text;
  std::string caption;
};

// What a run records: everything, for traces, or only what the page shows.
enum class Recording : std::uint8_t { kEverything, kShown };

class FieldStore final : public FieldAccess {
 public:
  // Every field at its start text.
  explicit FieldStore(Recording recording = Recording::kEverything);

  // The user's own change: no handler runs.
  void SetText(std::size_t field, std::string_view text);
  [[nodiscard]] const std::string& Text(std::size_t field) const { return texts_.at(field); }

  // Runs a handler of the behaviour table to its end; the program's end is
  // the page's own and runs nothing here. Anything that escapes a handler
  // ends it where it arose and is recorded as its report; the program goes on.
  Outcome Run(std::size_t handler);
  // Runs any handler under the same rule.
  Outcome RunHandler(const std::function<void(FieldAccess&)>& handler);
  // Records an outcome's error report, if it has one, among the events.
  Outcome Report(Outcome outcome);

  // The last run of "Oblicz": how it ended and what it read, so that a view
  // tells whether its results still stand for the fields.
  [[nodiscard]] const CalculationRecord& Record() const { return record_; }

  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

  [[nodiscard]] std::string ReadField(std::string_view control) override;
  // Setting a gravity field to a new text runs its change handler, nested,
  // before this returns.
  void WriteField(std::string_view control, std::string_view text) override;
  void ShowNotice(std::string_view text, std::string_view caption) override;
  // The separator of the browser's language (speise_set_decimal_symbol).
  [[nodiscard]] NumberFormat Format() override;

 private:
  [[nodiscard]] std::size_t Index(std::string_view control) const;

  std::array<std::string, kFieldCount> texts_;
  std::vector<Event> events_;
  bool record_all_;
  CalculationRecord record_;
};

}  // namespace speise::web
