// SPDX-License-Identifier: GPL-3.0-or-later
// Names a screen reader gives the fields: every field has one, none is
// ambiguous, and each carries its unit.
#include "core/classic/accessible_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace speise::window {
namespace {

std::string NameOf(std::string_view control) {
  return AccessibleName(Table::At(Table::IndexOf(control)));
}

TEST(AccessibleNames, FieldsTakeTheirLabelTheGroupWhereNeededAndTheUnit) {
  const std::pair<const char*, const char*> rows[] = {
      {"OG_BN", "Gęstosci brzeczki w °Blg, nastawnej"},
      {"FG_BN_G", "Gęstosci brzeczki w g/cm3, końcowa"},
      {"OG_R", "Gęstosc rezerwy, °Blg"},
      {"RAtten", "Stopień odfermentowania, % masowy"},
      {"RFG_R", "Ilosc gramów cukrów fermentowalnych, w 100g rezerwy"},
      {"ZC", "zapotrzebowanie rezerwy, ilosc sacharozy do refermentacji, g"},
      {"tp_okno", "Temperatura, °C"},
      {"nb_okno", "Pożądany poziom nasycenia v/v"},
      {"mcdod_okno", "Do rezerwy trzeba dodac, g cukru"},
      {"Button1", "Oblicz"},
  };
  for (const auto& [control, name] : rows) EXPECT_EQ(NameOf(control), name) << control;
}

TEST(AccessibleNames, EveryFieldHasItsOwnName) {
  std::set<std::string> names;
  for (const Control& control : kControls) {
    if (control.kind != ControlKind::kEdit) continue;
    const std::string name = AccessibleName(control);
    EXPECT_FALSE(name.empty()) << control.name;
    EXPECT_TRUE(names.insert(name).second) << control.name << ": " << name;
  }
  EXPECT_EQ(names.size(), kFieldCount);
}

TEST(AccessibleNames, SpinArrowsSayWhatTheyDoToWhichField) {
  const Control& spin = Table::At(Table::IndexOf("SpinButton2"));
  EXPECT_EQ(SpinArrowName(spin, true), "zwiększ Temperatura, °C");
  EXPECT_EQ(SpinArrowName(spin, false), "zmniejsz Temperatura, °C");
  EXPECT_EQ(AccessibleName(spin), "");
}

}  // namespace
}  // namespace speise::window
