// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's texts for the calculation the windows show now: the classic
// fields, the style chosen, the companion's own inputs and what its view
// shows. Only while the last "Oblicz" stands for the fields; otherwise the
// companion's own words on why there is nothing to print.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/classic/calculation_record.h"
#include "core/companion/companion_view.h"
#include "core/form/field_access.h"
#include "core/sheet/sheet_source.h"

namespace speise::sheet {

struct CurrentSheet {
  std::optional<SheetSource> source;  // nothing when the results do not stand
  std::string refusal;                // why, when they do not
};

// Reads the classic fields through fields.ReadField; never writes. date is
// printed as given.
[[nodiscard]] CurrentSheet FromCurrentCalculation(FieldAccess& fields,
                                                  std::optional<std::size_t> style,
                                                  const CalculationRecord& record,
                                                  const companion::Inputs& own,
                                                  const companion::View& view, std::string date);

}  // namespace speise::sheet
