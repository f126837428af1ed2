// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of the bottling log as a value: what an "Oblicz" that ended
// cleanly showed, with the texts as they stood (docs/log-format.md).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/classic/calculation_record.h"
#include "core/classic/control_names.h"

namespace speise::log {

// The classic fields an entry keeps: the seven inputs a run reads, in the
// order the run reads them, then the nine results in the window's order.
inline constexpr std::array<std::string_view, 16> kClassicFields{
    kCalculationInputs[0], kCalculationInputs[1], kCalculationInputs[2], kCalculationInputs[3],
    kCalculationInputs[4], kCalculationInputs[5], kCalculationInputs[6], controls::RFG_BN,
    controls::RAtten,      controls::RFG_R,       controls::ZCFw1L,      controls::ZC,
    controls::ObRez,       controls::mr_okno,     controls::vps_okno,    controls::mcdod_okno};
inline constexpr std::size_t kClassicInputCount = kCalculationInputs.size();

// The companion's own inputs an entry keeps.
inline constexpr std::array<std::string_view, 7> kCompanionInputs{
    "BottleOwnSize", "StorageTemp", "KegTemp",         "SgInput",
    "OriginalBrix",  "FinalBrix",   "CorrectionFactor"};

struct Entry {
  std::string id;       // 32 lowercase hexadecimal digits
  std::string saved;    // UTC, "YYYY-MM-DDThh:mm:ssZ": sorts as the time does
  std::string changed;  // the last rename; equal to saved until then
  std::string name;     // "" for an unnamed entry
  char separator = ',';
  std::string style;                                                   // "" when none was chosen
  std::array<std::string, kClassicFields.size()> classic;              // by kClassicFields
  std::array<std::string, kCompanionInputs.size()> companion_inputs;   // by kCompanionInputs
  std::vector<std::pair<std::string, std::string>> companion_figures;  // control name, text

  bool operator==(const Entry&) const = default;
};

// The text of a classic field kept in an entry; "" for a field it does not keep.
[[nodiscard]] std::string_view ClassicText(const Entry& entry, std::string_view field);

}  // namespace speise::log
