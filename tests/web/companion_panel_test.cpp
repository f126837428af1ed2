// SPDX-License-Identifier: GPL-3.0-or-later
// The companion in the page's glue: when the store counts the window's
// results as standing, the layout the page reads, and the write-back run
// as a handler.
#include "web/companion_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "web/handlers.h"

namespace speise::web {
namespace {

std::size_t Field(std::string_view name) { return FieldIndex(name).value(); }

struct Shown {
  bool enabled = false;
  std::string text;
};

// The layout read back by control name, as the page's script reads it.
std::map<std::string, Shown> ReadLayout(const std::string& layout) {
  std::map<std::string, Shown> shown;
  std::size_t at = 0;
  for (const companion::Control& control : companion::kControls) {
    std::size_t length = 0;
    for (std::size_t byte = 0; byte < 4; ++byte) {
      length |= std::size_t{static_cast<unsigned char>(layout.at(at + 1 + byte))} << (8 * byte);
    }
    shown[std::string(control.name)] = {layout.at(at) != 0, layout.substr(at + 5, length)};
    at += 5 + length;
  }
  EXPECT_EQ(at, layout.size());
  return shown;
}

// The worked example in Polish: OG 12, FG 3, 2,5 v/v, 20 °C, 20 dm3, OG_R 12.
void TypeWorkedExample(FieldStore& store) {
  for (const auto& [name, text] :
       std::vector<std::pair<std::string_view, std::string_view>>{{"OG_BN", "12"},
                                                                  {"FG_BN", "3"},
                                                                  {"nb_okno", "2,5"},
                                                                  {"tp_okno", "20"},
                                                                  {"vp_okno", "20"},
                                                                  {"OG_R", "12"}}) {
    store.SetText(Field(name), text);
  }
}

const std::size_t kCalculate = HandlerOf("Button1", behaviour::Event::kClick);

// Each row types over the worked example, then presses "Oblicz" or not.
struct FlagCase {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> typed;  // then "Oblicz"
  bool calculate_twice;  // a clean run first, then the typed one
  bool expected;
};

TEST(CompanionPanel, ResultsStandOnlyAfterACleanCalculation) {
  const ScopedDecimalSeparator separator(',');
  const std::vector<FlagCase> cases = {
      {"clean run", {}, false, true},
      {"notice: final gravity not below original", {{"FG_BN", "12"}}, false, false},
      {"notice: range warning before results", {{"OG_BN", "25,1"}, {"OG_R", "25,1"}}, false, false},
      {"error report: temperature not a number", {{"tp_okno", "abc"}}, false, false},
      {"a notice after a clean run", {{"FG_BN", "12"}}, true, false},
  };
  for (const FlagCase& c : cases) {
    FieldStore store(Recording::kShown);
    EXPECT_FALSE(store.ResultsValid()) << c.name;
    TypeWorkedExample(store);
    if (c.calculate_twice) {
      store.Run(kCalculate);
      ASSERT_TRUE(store.ResultsValid()) << c.name;
    }
    for (const auto& [name, text] : c.typed) store.SetText(Field(name), text);
    store.Run(kCalculate);
    EXPECT_EQ(store.ResultsValid(), c.expected) << c.name;
    // A density shown as a gravity is typed changes nothing about it.
    store.Run(behaviour::ChangeBindingOf("OG_BN"));
    EXPECT_EQ(store.ResultsValid(), c.expected) << c.name;
  }
}

TEST(CompanionPanel, LayoutGivesTheWorkedExampleOnlyAfterOblicz) {
  const ScopedDecimalSeparator separator(',');
  FieldStore store(Recording::kShown);
  TypeWorkedExample(store);
  CompanionPanel panel;
  auto before = ReadLayout(panel.Lay(store, std::nullopt, ','));
  EXPECT_EQ(before["BottleStatus"].text, companion::kNeedsCalculation);
  EXPECT_EQ(before["Reserve500"].text, "");
  EXPECT_FALSE(before["WriteOriginal"].enabled);  // no gravity typed yet

  store.Run(kCalculate);
  ASSERT_EQ(store.Text(Field("ObRez")), "1,8");
  ASSERT_TRUE(panel.SetInput("SgInput", "1,048"));
  EXPECT_FALSE(panel.SetInput("OG_BN", "1"));
  auto after = ReadLayout(panel.Lay(store, std::nullopt, ','));
  // The worked example's figures as brewers check them by hand: 0,5 l of
  // 21,8 l holds 1,8 x 0,5 / 21,8 = 0,0413 l of reserve; 21,8 / 0,5 = 43,6
  // bottles; the rest from the same example.
  const std::map<std::string, std::string> expected = {
      {"Reserve500", "41"},          {"Sucrose500", "3,2"},      {"Bottles500", "43"},
      {"Reserve330", "27"},          {"Sucrose330", "2,1"},      {"Bottles330", "66"},
      {"SugarSucrose", "126,16"},    {"SugarGlucose", "132,8"},  {"SugarMonohydrate", "146,08"},
      {"BottlePressureBar", "1,91"}, {"KegPressureBar", "0,82"}, {"AbvBeer", "4,8"},
      {"SgBalling", "12"},           {"BottleStatus", ""}};
  for (const auto& [name, text] : expected) EXPECT_EQ(after[name].text, text) << name;
  EXPECT_TRUE(after["WriteOriginal"].enabled);
}

TEST(CompanionPanel, WriteBackRunsTheFieldsChangeHandlerAndReportsNothingElse) {
  const ScopedDecimalSeparator separator(',');
  FieldStore store(Recording::kShown);
  CompanionPanel panel;
  panel.SetInput("SgInput", "1,048");
  panel.Run(store, CompanionHandlerNamed("WriteOriginalClick").value(), ',');
  EXPECT_EQ(store.Text(Field("OG_BN")), "12");
  EXPECT_EQ(store.Text(Field("OG_R")), "12");  // OG_BN's change handler ran
  EXPECT_EQ(store.Text(Field("OG_BN_G")), "1,048");
  ASSERT_FALSE(store.Events().empty());
  EXPECT_EQ(store.Events().front().kind, EventKind::kWrite);
  EXPECT_EQ(FieldName(store.Events().front().field), "OG_BN");
  for (const Event& event : store.Events()) EXPECT_EQ(event.kind, EventKind::kWrite);

  // Nothing to write: an unreadable SG writes no field and raises nothing.
  store.ClearEvents();
  panel.SetInput("SgInput", "1,0x");
  panel.Run(store, CompanionHandlerNamed("WriteOriginalClick").value(), ',');
  EXPECT_TRUE(store.Events().empty());
  EXPECT_EQ(store.Text(Field("OG_BN")), "12");
  // A recompute is no write either.
  panel.Run(store, CompanionHandlerNamed("SgInputChange").value(), ',');
  EXPECT_TRUE(store.Events().empty());
  EXPECT_FALSE(CompanionHandlerNamed("Button1Click").has_value());
}

}  // namespace
}  // namespace speise::web
