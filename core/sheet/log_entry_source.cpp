// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sheet/log_entry_source.h"

#include <cstddef>
#include <utility>

#include "core/log/log_rules.h"

namespace speise::sheet {

// Produces the same kind of source as FromCurrentCalculation, so MakeSheet needs no second path.
// The name and style are copied untouched; field texts and figures go through shown.
SheetSource FromLogEntry(const log::Entry& entry, char separator, std::string date) {
  SheetSource source;
  source.name = entry.name;
  source.date = std::move(date);
  source.separator = separator;
  source.style = entry.style;
  const auto shown = [&](const std::string& text) {
    return log::WithSeparator(text, entry.separator, separator);
  };
  // entry.classic holds texts by position only, so kClassicFields must keep the order the entry
  // was filled in; the same holds for kCompanionInputs below.
  for (std::size_t i = 0; i < log::kClassicFields.size(); ++i) {
    source.classic.emplace(std::string(log::kClassicFields[i]), shown(entry.classic[i]));
  }
  for (std::size_t i = 0; i < log::kCompanionInputs.size(); ++i) {
    source.own_inputs.emplace(std::string(log::kCompanionInputs[i]),
                              shown(entry.companion_inputs[i]));
  }
  for (const auto& [control, text] : entry.companion_figures) {
    source.figures.emplace(control, shown(text));
  }
  return source;
}

}  // namespace speise::sheet
