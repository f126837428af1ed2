// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's tables as the front ends use them: every event has its
// handler and every handler its event, and the grid reads in the order Tab
// moves.
#include "core/companion/companion_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace speise::companion {
namespace {

TEST(CompanionTable, EveryControlWithAnEventHasAHandler) {
  for (const Control& control : kControls) {
    for (const Event event : {Event::kChange, Event::kClick}) {
      const bool bound = companion::BindingOf(control.name, event) != kNoBinding;
      EXPECT_EQ(bound, RaisesEvent(control.kind, event))
          << control.name << " " << behaviour::EventSuffix(event);
    }
  }
}

TEST(CompanionTable, EveryHandlerIsReachedByAControl) {
  for (const Action action :
       {Action::kRecompute, Action::kWriteSgOriginal, Action::kWriteSgFinal,
        Action::kWriteBrixOriginal, Action::kWriteBrixFinal, Action::kWriteStyleMidpoint}) {
    bool reached = false;
    for (const Binding& row : kBindings) {
      if (row.action != action) continue;
      reached = reached || Table::IndexOf(row.control) != Table::kNotFound;
    }
    EXPECT_TRUE(reached) << static_cast<int>(action);
  }
}

TEST(CompanionTable, TabOrderReadsTheGridRowByRow) {
  // Within a group the table lists its children by row, then column, so the
  // focus never jumps back up the window.
  for (std::size_t i = 1; i < kControls.size(); ++i) {
    const Control& before = kControls[i - 1];
    const Control& after = kControls[i];
    if (before.parent != after.parent) continue;
    EXPECT_LT(std::tie(before.cell.row, before.cell.column),
              std::tie(after.cell.row, after.cell.column))
        << before.name << " / " << after.name;
  }
  // Groups come first and children are grouped, so Tab finishes a group
  // before it enters the next.
  std::set<std::string_view> finished;
  std::string_view current;
  for (const Control& control : kControls) {
    if (control.parent == kTopLevel || control.parent == current) continue;
    EXPECT_FALSE(finished.contains(control.parent)) << control.name;
    if (!current.empty()) finished.insert(current);
    current = control.parent;
  }
}

TEST(CompanionTable, ScreenReadersCanTellTheFocusableControlsApart) {
  std::set<std::string_view> names;
  for (const Control& control : kControls) {
    if (!IsTabStop(control)) continue;
    EXPECT_FALSE(control.accessible_name.empty()) << control.name;
    EXPECT_TRUE(names.insert(control.accessible_name).second) << control.name;
  }
}

TEST(CompanionTable, StartTextsTakeTheUsersSeparator) {
  const Control& factor = Table::Get<"CorrectionFactor">();
  EXPECT_EQ(StartText(factor, ','), "1,04");
  EXPECT_EQ(StartText(factor, '.'), "1.04");
  EXPECT_EQ(StartText(Table::Get<"StorageTemp">(), ','), "20");
}

}  // namespace
}  // namespace speise::companion
