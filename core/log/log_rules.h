// SPDX-License-Identifier: GPL-3.0-or-later
// The log's rules as pure functions, so that every store keeps them alike:
// which unnamed entries fall out, how an imported file merges, what a search
// finds, and the texts an entry loads back into the windows.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log/log_entry.h"

namespace speise::log {

// What the rules need to know of an entry already kept.
struct Stamp {
  std::string id;
  std::string saved;
  std::string changed;
  bool named = false;
};

// The ids of the unnamed entries beyond the newest kUnnamedKept by saved
// (ties by id, so the choice does not depend on the order given). Named
// entries are always kept.
[[nodiscard]] std::vector<std::string> IdsToPrune(std::span<const Stamp> kept);

struct MergePlan {
  std::vector<std::size_t> add;     // incoming entries whose id is new
  std::vector<std::size_t> update;  // incoming entries replacing a kept one (changed later)
  std::size_t skipped = 0;          // incoming entries already kept as they are or newer
};

// Import: by id, an incoming entry is added when its id is new and replaces
// the kept one only when its changed is later. An id given twice in one file
// counts once, its latest change winning.
[[nodiscard]] MergePlan PlanMerge(std::span<const Stamp> kept, std::span<const Entry> incoming);

// Whether a name holds the query, case folded letter by letter (Polish and
// other Latin letters too); an empty query finds every entry.
[[nodiscard]] bool NameMatches(std::string_view name, std::string_view query);

// A number's text written with another decimal separator ("1,8" as "1.8").
[[nodiscard]] std::string WithSeparator(std::string_view text, char from, char to);

// The classic inputs of an entry, as the window would be typed with the
// given separator: field name and text, in the order a run reads them.
[[nodiscard]] std::vector<std::pair<std::string_view, std::string>> ClassicInputs(
    const Entry& entry, char separator);

// The companion's own inputs of an entry under the given separator.
[[nodiscard]] std::vector<std::pair<std::string_view, std::string>> CompanionInputs(
    const Entry& entry, char separator);

// The checks of the exchange format on single values.
[[nodiscard]] bool IsEntryId(std::string_view text);
[[nodiscard]] bool IsTimeStamp(std::string_view text);

// A moment on the reader's clock; the editions read their own time zone.
struct ClockTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

// The time as kClockTime writes it.
[[nodiscard]] std::string ClockTimeText(const ClockTime& time);

// A text of log_texts.h with its "{key}" marks filled in.
[[nodiscard]] std::string Fill(
    std::string_view text,
    std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace speise::log
