// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/live_handlers.h"

#include "core/formulas.h"
#include "core/number_text.h"
#include "core/power_of_ten.h"

namespace speise {

void GravityChanged(FieldAccess& fields, const GravityField& field) {
  if (fields.ReadField(field.gravity).empty()) fields.WriteField(field.gravity, "0");
  // Copied before it is read, so a text that is not a number is copied too.
  if (field.copies_to_reserve) {
    fields.WriteField(controls::OG_R, fields.ReadField(controls::OG_BN));
  }
  const double balling = ReadDouble(fields.ReadField(field.gravity));
  const double rho = BallingToDensity(balling);
  const double rounded = StoreDouble(RoundTo(Extended(rho), 3));
  fields.WriteField(field.density, ShowNumber(Extended(rounded)));
}

void StepField(FieldAccess& fields, const SpinRange& range, Step step) {
  double value = ReadDouble(fields.ReadField(range.field));
  const Extended read(value);
  const bool up = step == Step::kUp;
  const std::optional<Limit>& limit = up ? range.upper : range.lower;
  bool steps = true;
  if (limit) {
    const Extended bound = DecimalConstant(limit->digits, limit->decimals);
    steps = up ? read < bound : read > bound;
  }
  if (steps) {
    const Extended tenth = DecimalConstant(1, 1);
    value = StoreDouble(up ? read + tenth : read - tenth);
  }
  fields.WriteField(range.field, ShowNumber(Extended(value)));
}

}  // namespace speise
