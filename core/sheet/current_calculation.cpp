// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sheet/current_calculation.h"

#include <string_view>
#include <utility>

#include "core/classic/style_list.h"
#include "core/companion/companion_table.h"

namespace speise::sheet {
namespace {

// kStand shares the fallback only to complete the switch: the caller asks for a refusal in the
// other states alone, so the fallback text in practice answers kNoRun.
std::string_view Refusal(ResultsState state) {
  switch (state) {
    case ResultsState::kInputsChanged:
      return companion::kInputsChanged;
    case ResultsState::kStopped:
      return companion::kRunStopped;
    case ResultsState::kNoRun:
    case ResultsState::kStand:
      break;
  }
  return companion::kNeedsCalculation;
}

bool Shows(companion::Kind kind) {
  return kind == companion::Kind::kOutput || kind == companion::Kind::kStatus ||
         kind == companion::Kind::kWarning;
}

}  // namespace

// The state is checked before any text is gathered, so a refusal carries no half-filled source.
// Otherwise the texts are copied under their control names, which MakeSheet later looks up.
CurrentSheet FromCurrentCalculation(FieldAccess& fields, std::optional<std::size_t> style,
                                    const CalculationRecord& record, const companion::Inputs& own,
                                    const companion::View& view, std::string date) {
  const ResultsState state = record.State(fields);
  if (state != ResultsState::kStand) return {std::nullopt, std::string(Refusal(state))};
  SheetSource source;
  source.date = std::move(date);
  source.separator = fields.Format().decimal_separator;
  // An index past the list is treated like no choice: style stays empty and the sheet prints
  // kNoStyle.
  if (style && *style < kStyleCount) source.style = StyleAt(*style).name;
  const auto read = [&](std::string_view field) {
    source.classic.emplace(std::string(field), fields.ReadField(field));
  };
  for (std::string_view field : kCalculationInputs) read(field);
  for (std::string_view field : kClassicResults) read(field);
  for (const companion::InputMember& member : companion::kInputMembers) {
    source.own_inputs.emplace(std::string(member.control), own.*member.text);
  }
  // view.texts runs parallel to kControls, so one index serves both; at() throws if the view is
  // shorter. Empty texts are left out, and the sheet treats a missing name as it does an empty
  // text.
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    if (Shows(companion::kControls[i].kind) && !view.texts.at(i).empty()) {
      source.figures.emplace(std::string(companion::kControls[i].name), view.texts.at(i));
    }
  }
  return {std::move(source), {}};
}

}  // namespace speise::sheet
