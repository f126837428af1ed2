// SPDX-License-Identifier: GPL-3.0-or-later
// The companion in the page's glue: when the store's record counts the
// window's results as standing, the layout the page reads, and the
// write-back run as a handler.
#include "web/module/companion_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal_separator.h"
#include "core/number/extended.h"
#include "tests/fixtures/faulty_reads.h"
#include "tests/fixtures/worked_example.h"
#include "web/module/handlers.h"

namespace speise::web {
namespace {

std::size_t Field(std::string_view name) { return FieldIndex(name).value(); }

struct Shown {
  bool enabled = false;
  std::string text;
  std::string working;
};

// A four-byte little-endian length at a place in the layout, and the text
// after it; moves the place past both.
std::string ReadText(const std::string& layout, std::size_t& at) {
  std::size_t length = 0;
  for (std::size_t byte = 0; byte < 4; ++byte) {
    length |= std::size_t{static_cast<unsigned char>(layout.at(at + byte))} << (8 * byte);
  }
  std::string text = layout.substr(at + 4, length);
  EXPECT_EQ(text.size(), length);
  at += 4 + length;
  return text;
}

// The layout read back by control name, as the page's script reads it.
std::map<std::string, Shown> ReadLayout(const std::string& layout);

// Computes the panel over the store and reads what it laid out.
std::map<std::string, Shown> LayOut(CompanionPanel& panel, FieldStore& store) {
  EXPECT_TRUE(panel.Lay(store, std::nullopt));
  return ReadLayout(panel.Layout());
}

std::map<std::string, Shown> ReadLayout(const std::string& layout) {
  std::map<std::string, Shown> shown;
  std::size_t at = 0;
  for (const companion::Control& control : companion::kControls) {
    Shown& entry = shown[std::string(control.name)];
    entry.enabled = layout.at(at++) != 0;
    entry.text = ReadText(layout, at);
    entry.working = ReadText(layout, at);
  }
  EXPECT_EQ(at, layout.size());
  return shown;
}

// The worked example in Polish: OG 12, FG 3, 2,5 v/v, 20 °C, 20 dm3, OG_R 12.
void TypeWorkedExample(FieldStore& store) {
  for (const auto& [name, text] : worked_example::kInputs) {
    store.SetText(Field(name), worked_example::WithSeparator(text, ','));
  }
}

const std::size_t kCalculate = HandlerOf("Button1", behaviour::Event::kClick);

// Each row types over the worked example, runs "Oblicz" as it says, then
// types again: the record's state against the fields at the end.
struct RecordCase {
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> before;  // then "Oblicz"
  bool calculate;
  std::vector<std::pair<std::string_view, std::string_view>> after;  // no "Oblicz"
  ResultsState expected;
};

TEST(CompanionPanel, ResultsStandOnlyAfterACleanCalculationOfTheFieldsAsTheyAre) {
  const ScopedDecimalSeparator separator(',');
  const std::vector<RecordCase> cases = {
      {"no run yet", {}, false, {}, ResultsState::kNoRun},
      {"clean run", {}, true, {}, ResultsState::kStand},
      {"notice: final gravity not below original",
       {{"FG_BN", "12"}},
       true,
       {},
       ResultsState::kStopped},
      {"notice: range warning before results",
       {{"OG_BN", "25,1"}, {"OG_R", "25,1"}},
       true,
       {},
       ResultsState::kStopped},
      {"error report: temperature not a number",
       {{"tp_okno", "abc"}},
       true,
       {},
       ResultsState::kStopped},
      {"volume typed after the run", {}, true, {{"vp_okno", "40"}}, ResultsState::kInputsChanged},
      {"volume typed back", {}, true, {{"vp_okno", "40"}, {"vp_okno", "20"}}, ResultsState::kStand},
      {"a field the run does not read", {}, true, {{"RFG_BN", "1"}}, ResultsState::kStand},
  };
  for (const RecordCase& c : cases) {
    FieldStore store(Recording::kShown);
    TypeWorkedExample(store);
    for (const auto& [name, text] : c.before) store.SetText(Field(name), text);
    if (c.calculate) store.Run(kCalculate);
    for (const auto& [name, text] : c.after) store.SetText(Field(name), text);
    EXPECT_EQ(store.Record().State(store), c.expected) << c.name;
    // A density shown as a gravity is typed changes nothing about it.
    store.Run(behaviour::ChangeBindingOf("OG_BN"));
    EXPECT_EQ(store.Record().State(store), c.expected) << c.name;
  }
}

TEST(CompanionPanel, LayoutGivesTheWorkedExampleOnlyAfterOblicz) {
  const ScopedDecimalSeparator separator(',');
  FieldStore store(Recording::kShown);
  TypeWorkedExample(store);
  CompanionPanel panel;
  auto before = LayOut(panel, store);
  EXPECT_EQ(before["BottleStatus"].text, companion::kNeedsCalculation);
  EXPECT_EQ(before["Reserve500"].text, "");
  EXPECT_FALSE(before["WriteSgOriginal"].enabled);  // no gravity typed yet
  EXPECT_EQ(before["SugarSucrose"].working.empty(), before["SugarSucrose"].text.empty());

  store.Run(kCalculate);
  ASSERT_EQ(store.Text(Field("ObRez")), "1,8");
  ASSERT_TRUE(panel.SetInput("SgInput", "1,048"));
  EXPECT_FALSE(panel.SetInput("OG_BN", "1"));
  auto after = LayOut(panel, store);
  // The worked example's figures as brewers check them by hand: the beer
  // holds 1,711 - 0,05875 x 20 + 0,0008492 x 20^2 = 0,87568 v/v at 20 °C, so
  // 2,5 v/v wants 1,62432 more: 1,62432 x 4 x 20 / 1,03 = 126,16 g of
  // sucrose for the beer alone. The run ends with 1,796 l of reserve in
  // 21,796 l (20 l, then 21,649 l, then 21,785 l wanting 137,42 g at 76,5 g
  // a litre of reserve), so 500 ml hold 500 x 1,796 / 21,796 = 41 ml of it;
  // 21,796 / 0,5 = 43,6 bottles; SG 1,048 is 12,0 °Blg.
  const std::map<std::string, std::string> expected = {
      {"Reserve500", "41"},          {"Sucrose500", "3,2"},      {"Bottles500", "43"},
      {"Reserve330", "27"},          {"Sucrose330", "2,1"},      {"Bottles330", "66"},
      {"SugarSucrose", "126,2"},     {"SugarGlucose", "132,8"},  {"SugarMonohydrate", "146,1"},
      {"BottlePressureBar", "1,91"}, {"KegPressureBar", "0,82"}, {"AbvBeer", "4,8"},
      {"SgBalling", "12,0"}};
  for (const auto& [name, text] : expected) {
    EXPECT_EQ(after[name].text, text) << name;
    // Each figure comes with its working, which ends on the figure shown.
    EXPECT_NE(after[name].working.find("wynik " + text), std::string::npos)
        << name << ": " << after[name].working;
  }
  EXPECT_EQ(after["BottleStatus"].text, "");
  EXPECT_TRUE(after["WriteSgOriginal"].enabled);
}

// Each button with the panel's inputs typed as the row says: the classic
// field it writes and the text, worked out by hand, or no write at all.
struct WriteCase {
  std::string_view handler;
  std::vector<std::pair<std::string_view, std::string_view>> own;
  std::optional<std::size_t> style;
  std::string_view field;  // empty: nothing is written
  std::string_view text;
};

TEST(CompanionPanel, WriteBackRunsTheFieldsChangeHandlerAndReportsNothingElse) {
  const ScopedDecimalSeparator separator(',');
  const std::vector<WriteCase> cases = {
      // d = 0,048: 2d / (0,00379 + sqrt(0,00379^2 + 4 x 0,00001695 d)) = 12,02.
      {"WriteSgOriginalClick", {{"SgInput", "1,048"}}, std::nullopt, "OG_BN", "12,0"},
      // d = 0,012: 0,024 / 0,0076859 = 3,12.
      {"WriteSgFinalClick", {{"SgInput", "1,012"}}, std::nullopt, "FG_BN", "3,1"},
      // 12,48 / 1,04 = 12. (The panel starts with the table's '.' texts.)
      {"WriteBrixOriginalClick",
       {{"OriginalBrix", "12,48"}, {"CorrectionFactor", "1,04"}},
       std::nullopt,
       "OG_BN",
       "12,0"},
      // OB 10, FB 5 at WCF 1: SG = 1 - 0,044993 + 0,05887 + 0,027581 - 0,0317925 - 0,00728
      // + 0,0079116 = 1,010297, which is 0,020594 / 0,007671 = 2,68 °Blg.
      {"WriteBrixFinalClick",
       {{"OriginalBrix", "10"}, {"FinalBrix", "5"}, {"CorrectionFactor", "1"}},
       std::nullopt,
       "FG_BN",
       "2,7"},
      // The first style, 2,3 to 2,8 v/v: its middle is 2,55.
      {"StyleMidpointClick", {}, 0, "nb_okno", "2,55"},
      {"StyleMidpointClick", {}, std::nullopt, "", ""},
      {"WriteSgOriginalClick", {{"SgInput", "1,0x"}}, std::nullopt, "", ""},
      {"WriteBrixFinalClick", {{"OriginalBrix", "12"}, {"FinalBrix", "14"}}, std::nullopt, "", ""},
      // A recompute is no write either.
      {"SgInputChange", {{"SgInput", "1,048"}}, std::nullopt, "", ""},
  };
  for (const WriteCase& c : cases) {
    const std::string name = std::string(c.handler) + " " + std::string(c.field);
    FieldStore store(Recording::kShown);
    CompanionPanel panel;
    for (const auto& [control, text] : c.own) ASSERT_TRUE(panel.SetInput(control, text)) << name;
    const std::string before = c.field.empty() ? "" : store.Text(Field(c.field));
    (void)panel.Run(store, CompanionHandlerNamed(c.handler).value(), c.style);
    if (c.field.empty()) {
      EXPECT_TRUE(store.Events().empty()) << name;
      continue;
    }
    EXPECT_NE(before, c.text) << name;
    EXPECT_EQ(store.Text(Field(c.field)), c.text) << name;
    ASSERT_FALSE(store.Events().empty()) << name;
    EXPECT_EQ(store.Events().front().kind, EventKind::kWrite) << name;
    EXPECT_EQ(FieldName(store.Events().front().field), c.field) << name;
    for (const Event& event : store.Events()) EXPECT_EQ(event.kind, EventKind::kWrite) << name;
  }
  EXPECT_FALSE(CompanionHandlerNamed("Button1Click").has_value());
}

TEST(CompanionPanel, AWrittenGravityRunsItsFieldsChangeHandler) {
  const ScopedDecimalSeparator separator(',');
  FieldStore store(Recording::kShown);
  CompanionPanel panel;
  panel.SetInput("SgInput", "1,048");
  (void)panel.Run(store, CompanionHandlerNamed("WriteSgOriginalClick").value(), std::nullopt);
  // OG_BN's change handler copies it into OG_R and shows its density:
  // 1 + 0,00379 x 12 + 0,00001695 x 144 = 1,048.
  EXPECT_EQ(store.Text(Field("OG_R")), "12,0");
  EXPECT_EQ(store.Text(Field("OG_BN_G")), "1,048");
}

TEST(CompanionPanel, AFaultInTheViewIsReportedAndTheLayoutKeepsTheLastView) {
  const ScopedDecimalSeparator separator(',');
  FieldStore store(Recording::kShown);
  TypeWorkedExample(store);
  CompanionPanel panel;
  ASSERT_TRUE(panel.Lay(store, std::nullopt));
  const std::string before = panel.Layout();
  store.ClearEvents();
  test_support::FaultyReads faulty(store, "OG_BN");
  EXPECT_FALSE(panel.Lay(store, std::nullopt, faulty));
  EXPECT_EQ(panel.Layout(), before);
  ASSERT_EQ(store.Events().size(), 1U);
  EXPECT_EQ(store.Events()[0].kind, EventKind::kError);
  EXPECT_EQ(store.Events()[0].text,
            "Wystąpił nieoczekiwany błąd programu. Wpisane dane pozostały bez zmian.");
  EXPECT_EQ(store.Events()[0].caption, "speise");
  // And the panel goes on.
  EXPECT_TRUE(panel.Lay(store, std::nullopt));
}

}  // namespace
}  // namespace speise::web
