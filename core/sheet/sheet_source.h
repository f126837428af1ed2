// SPDX-License-Identifier: GPL-3.0-or-later
// What a bottling sheet is made from: plain texts, as the windows showed
// them. The current calculation fills it from the fields and the companion's
// view, and a bottling-log entry from what it kept, so the sheet never
// computes a figure of its own.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/classic/control_names.h"

namespace speise::sheet {

// The classic results the sheet prints, in the order the calculation writes
// them; the inputs it prints are kCalculationInputs.
inline constexpr std::array<std::string_view, 9> kClassicResults{
    controls::RFG_BN, controls::RAtten,  controls::RFG_R,    controls::ZCFw1L,    controls::ZC,
    controls::ObRez,  controls::mr_okno, controls::vps_okno, controls::mcdod_okno};

using TextsByName = std::map<std::string, std::string, std::less<>>;

struct SheetSource {
  std::string name;  // the brewer's name for the batch; "" when unnamed
  std::string date;  // as it is to be printed
  char separator = '.';
  std::string style;       // the style list's name of the chosen style; "" when none
  TextsByName classic;     // the classic inputs' and results' texts by field name
  TextsByName own_inputs;  // the companion's own inputs by control name
  TextsByName figures;     // the companion's shown texts by control name
};

}  // namespace speise::sheet
