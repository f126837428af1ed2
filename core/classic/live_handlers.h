// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the window's live handlers: the density shown while a
// gravity is typed, and the step of a spin button. Both work on the fields
// through FieldAccess, so any front end gets the same texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/classic/control_names.h"
#include "core/form/field_access.h"

namespace speise {

// A gravity field, the density field that follows it, and whether its text
// is copied into the reserve gravity.
struct GravityField {
  std::string_view gravity;
  std::string_view density;
  bool copies_to_reserve;
};

inline constexpr GravityField kOriginalGravity{controls::OG_BN, controls::OG_BN_G, true};
inline constexpr GravityField kFinalGravity{controls::FG_BN, controls::FG_BN_G, false};

// Runs after every change of the gravity field's text. An emptied field is
// refilled with "0"; the front end's WriteField runs this handler again,
// nested, before it returns, and this run then repeats the same work. Raises
// EConvertError or EMathError; whatever was written before stays written.
void GravityChanged(FieldAccess& fields, const GravityField& field);

// A limit digits / 10^decimals, the decimal constant nearest to it.
struct Limit {
  std::int64_t digits;
  int decimals;
};

// The field a spin button steps and the limits of its steps; a missing
// limit never stops a step in that direction.
struct SpinRange {
  std::string_view field;
  std::optional<Limit> lower;
  std::optional<Limit> upper;
};

inline constexpr SpinRange kCarbonationRange{controls::nb_okno, Limit{1, 0}, Limit{47, 1}};
inline constexpr SpinRange kTemperatureRange{controls::tp_okno, Limit{5, 0}, Limit{22, 0}};
inline constexpr SpinRange kVolumeRange{controls::vp_okno, Limit{1, 0}, std::nullopt};

enum class Step : std::uint8_t { kUp, kDown };

// Steps the field by 0.1 when its value lies strictly inside the limit in
// that direction, then rewrites it as ShowNumber gives it, stepped or not.
// An unreadable text raises EConvertError and the field keeps it.
void StepField(FieldAccess& fields, const SpinRange& range, Step step);

}  // namespace speise
