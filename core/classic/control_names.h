// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the edit fields that the calculation and the handlers reach
// through FieldAccess. Each is checked against the window table when it
// compiles, so a misspelt name cannot reach a run.
#pragma once

#include <string_view>

#include "core/classic/window_table.h"

namespace speise::controls {

namespace detail {
consteval std::string_view Field(std::string_view name) {
  const std::size_t index = window::Table::Index(name);
  if (window::Table::At(index).kind != window::ControlKind::kEdit) throw "not an edit field";
  return window::Table::At(index).name;
}
}  // namespace detail

// Inputs.
inline constexpr std::string_view OG_BN = detail::Field("OG_BN");
inline constexpr std::string_view FG_BN = detail::Field("FG_BN");
inline constexpr std::string_view OG_R = detail::Field("OG_R");
inline constexpr std::string_view nb_okno = detail::Field("nb_okno");
inline constexpr std::string_view tp_okno = detail::Field("tp_okno");
inline constexpr std::string_view vp_okno = detail::Field("vp_okno");
inline constexpr std::string_view vrdd_okno = detail::Field("vrdd_okno");
// Densities shown while the gravities are typed.
inline constexpr std::string_view OG_BN_G = detail::Field("OG_BN_G");
inline constexpr std::string_view FG_BN_G = detail::Field("FG_BN_G");
// Results of the calculation.
inline constexpr std::string_view RFG_BN = detail::Field("RFG_BN");
inline constexpr std::string_view RAtten = detail::Field("RAtten");
inline constexpr std::string_view RFG_R = detail::Field("RFG_R");
inline constexpr std::string_view ZCFw1L = detail::Field("ZCFw1L");
inline constexpr std::string_view ZC = detail::Field("ZC");
inline constexpr std::string_view ObRez = detail::Field("ObRez");
inline constexpr std::string_view mr_okno = detail::Field("mr_okno");
inline constexpr std::string_view vps_okno = detail::Field("vps_okno");
inline constexpr std::string_view mcdod_okno = detail::Field("mcdod_okno");

}  // namespace speise::controls
