// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/live_handlers.h"

#include <string>

#include "core/classic/formulas.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

namespace speise {

// Keeps a density field in step with its gravity field, and steps a numeric field by a tenth. Both
// handlers read text through FieldAccess, convert it with the separator in force and write the
// result back as text; a text that does not convert raises before that last write.
void GravityChanged(FieldAccess& fields, const GravityField& field) {
  if (fields.ReadField(field.gravity).empty()) fields.WriteField(field.gravity, "0");
  // Copied before it is read, so a text that is not a number is copied too.
  if (field.copies_to_reserve) {
    fields.WriteField(controls::OG_R, fields.ReadField(controls::OG_BN));
  }
  // Read afresh, because the refill above may have changed the text.
  const std::string gravity = fields.ReadField(field.gravity);
  const double balling = ReadDouble(gravity, fields.Format().decimal_separator);
  const double rho = BallingToDensity(balling);
  const double rounded = RoundTo(Extended(rho), 3).StoreDouble();
  fields.WriteField(field.density,
                    ShowNumber(Extended(rounded), fields.Format().decimal_separator));
}

void StepField(FieldAccess& fields, const SpinRange& range, Step step) {
  const std::string text = fields.ReadField(range.field);
  double value = ReadDouble(text, fields.Format().decimal_separator);
  const Extended read(value);
  const bool up = step == Step::kUp;
  const std::optional<Limit>& limit = up ? range.upper : range.lower;
  bool steps = true;
  if (limit) {
    const Extended bound = DecimalConstant(limit->digits, limit->decimals);
    // Only the value before the step is compared, so under a limit of 4.7 a field at 4.65 still
    // goes to 4.75.
    steps = up ? read < bound : read > bound;
  }
  if (steps) {
    const Extended tenth = DecimalConstant(1, 1);
    value = (up ? read + tenth : read - tenth).StoreDouble();
  }
  fields.WriteField(range.field, ShowNumber(Extended(value), fields.Format().decimal_separator));
}

}  // namespace speise
