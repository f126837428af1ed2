// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's view over the classic window's fields: the worked example
// after "Oblicz", the parts that wait for results, what a bad entry shows,
// the warnings, and the buttons that write a gravity back.
#include "core/companion_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/control_names.h"
#include "core/live_handlers.h"
#include "core/memory_fields.h"
#include "core/reserve_calculation.h"
#include "core/style_list.h"

namespace speise::companion {
namespace {

// The worked example's classic window under pl_PL, before "Oblicz".
struct ClassicWindow : MemoryFields {
  ClassicWindow()
      : MemoryFields({{"OG_BN", "12"},
                      {"FG_BN", "3"},
                      {"OG_BN_G", "1,048"},
                      {"FG_BN_G", "1,012"},
                      {"nb_okno", "2,5"},
                      {"tp_okno", "20"},
                      {"vp_okno", "20"},
                      {"OG_R", "12"},
                      {"vrdd_okno", "0"},
                      {"mcdod_okno", "0"},
                      {"RFG_BN", ""},
                      {"RAtten", ""},
                      {"RFG_R", ""},
                      {"ZCFw1L", ""},
                      {"ZC", ""},
                      {"ObRez", ""},
                      {"mr_okno", ""},
                      {"vps_okno", ""}},
                     ',') {}

  // Runs "Oblicz" as the window does and says whether its results stand.
  bool Calculate() {
    const long notices = Count("notice");
    ReserveCalculation(*this);
    return Count("notice") == notices;
  }
};

std::size_t StyleIndex(std::string_view name) {
  const auto& entries = StyleCarbonationList();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].rfind(std::string(name) + " ", 0) == 0) return i;
  }
  throw std::out_of_range("no style " + std::string(name));
}

Inputs PolishInputs() {
  Inputs inputs = StartInputs(',');
  inputs.gravity_sg = "1,048";
  return inputs;
}

// The texts of the controls of these kinds that are not empty, by name.
std::vector<std::string> NonEmpty(const View& view, Kind kind) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].kind == kind && !view.texts[i].empty()) {
      names.emplace_back(kControls[i].name);
    }
  }
  return names;
}

struct Shown {
  const char* control;
  const char* text;
};

void ExpectShown(const View& view, const std::vector<Shown>& expected) {
  for (const Shown& row : expected) EXPECT_EQ(view.Text(row.control), row.text) << row.control;
}

TEST(CompanionView, WorkedExampleAfterCalculation) {
  ClassicWindow fields;
  ASSERT_TRUE(fields.Calculate());
  ASSERT_EQ(fields.Text("ObRez"), "1,8");
  ASSERT_EQ(fields.Text("vps_okno"), "21,8");
  ASSERT_EQ(fields.Text("ZC"), "137,42");
  const long writes = fields.Count("write");

  Inputs inputs = PolishInputs();
  inputs.bottle_ml = "1000";
  const View view = ComputeView(fields, StyleIndex("American Amber Ale"), true, inputs, ',');

  // Worked by hand: 330 * 1,8 / 21,8 = 27,25; 0,33 * 4 * 1,62432 / 1,03 = 2,08;
  // 21800 / 330 = 66,06; 500 ml: 41,28, 3,15, 43,6; 750 ml: 61,93, 4,73, 29,07;
  // 1000 ml: 82,57, 6,31, 21,8. Sugar: 126,1608 g sucrose, * 4 / 342,30 / 2 *
  // 180,16 = 132,80 g glucose, * 198,17 = 146,08 g monohydrate (ShowNumber drops
  // the trailing zero, as the classic window's ZC does). Pressure: 27,6496 psi
  // at 68 F, * 0,0689476 = 1,906 bar; 11,862 psi at 39,2 F = 0,818 bar. ABV
  // 4,8165 before; (4,8165 * 20 + 100 * 137,42 * 0,538 / 0,789 / 1000) / 21,8
  // = 4,849 after. SG 1,048 -> 12,019 deg Blg.
  ExpectShown(view, {{"Reserve330", "27"},
                     {"Sucrose330", "2,1"},
                     {"Bottles330", "66"},
                     {"Reserve500", "41"},
                     {"Sucrose500", "3,2"},
                     {"Bottles500", "43"},
                     {"Reserve750", "62"},
                     {"Sucrose750", "4,7"},
                     {"Bottles750", "29"},
                     {"ReserveOwn", "83"},
                     {"SucroseOwn", "6,3"},
                     {"BottlesOwn", "21"},
                     {"SugarSucrose", "126,16"},
                     {"SugarGlucose", "132,8"},
                     {"SugarMonohydrate", "146,08"},
                     {"BottlePressureBar", "1,91"},
                     {"BottlePressurePsi", "27,6"},
                     {"KegPressureBar", "0,82"},
                     {"KegPressurePsi", "11,9"},
                     {"AbvBeer", "4,8"},
                     {"AbvAfter", "4,8"},
                     {"SgBalling", "12"}});
  EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{});
  EXPECT_EQ(NonEmpty(view, Kind::kStatus), std::vector<std::string>{});
  EXPECT_EQ(NonEmpty(view, Kind::kWarning), std::vector<std::string>{});
  EXPECT_TRUE(view.Enabled("WriteOriginal"));
  EXPECT_TRUE(view.Enabled("WriteFinal"));
  // Pure: the view read the classic fields and wrote none of them.
  EXPECT_EQ(fields.Count("write"), writes);
  EXPECT_EQ(fields.Count("notice"), 0);
}

TEST(CompanionView, PartsNeedingResultsWaitForCalculation) {
  ClassicWindow fields;
  const View view = ComputeView(fields, std::nullopt, false, PolishInputs(), ',');
  // The results are not even read while they do not stand.
  EXPECT_EQ(fields.Count("read ObRez") + fields.Count("read vps_okno") + fields.Count("read ZC"),
            0);
  for (const char* waiting : {"Reserve330", "Bottles330", "Reserve500", "Bottles500", "Reserve750",
                              "Bottles750", "AbvAfter"}) {
    EXPECT_EQ(view.Text(waiting), "") << waiting;
  }
  EXPECT_EQ(view.Text("BottleStatus"), kNeedsCalculation);
  EXPECT_EQ(view.Text("AlcoholStatus"), kNeedsCalculation);
  // What the inputs alone give is there.
  ExpectShown(view, {{"Sucrose500", "3,2"},
                     {"SugarSucrose", "126,16"},
                     {"BottlePressureBar", "1,91"},
                     {"AbvBeer", "4,8"},
                     {"SugarStatus", ""},
                     {"PressureStatus", ""}});
}

TEST(CompanionView, ResultsThatCannotBeUsedAreSaidSo) {
  struct Case {
    const char* name;
    const char* field;
    const char* text;
    std::string_view bottle_status;
  };
  const Case cases[] = {
      // A user may retype the combined volume, which is an editable field.
      {"unreadable result", "vps_okno", "dużo", kClassicResultsUnreadable},
      // 330 * 1,8 / 0: the division faults and the part says it cannot.
      {"zero combined volume", "vps_okno", "0", kCannotCompute},
  };
  for (const Case& c : cases) {
    ClassicWindow fields;
    ASSERT_TRUE(fields.Calculate());
    fields.Set(c.field, c.text);
    const View view = ComputeView(fields, std::nullopt, true, PolishInputs(), ',');
    EXPECT_EQ(view.Text("BottleStatus"), c.bottle_status) << c.name;
    EXPECT_EQ(view.Text("Reserve500"), "") << c.name;
    EXPECT_EQ(view.Text("Sucrose500"), "3,2") << c.name;
  }
}

TEST(CompanionView, UnreadableClassicInputsBlankOnlyWhatNeedsThem) {
  struct Case {
    const char* field;
    const char* text;
    std::vector<const char*> blank;
    std::vector<const char*> statuses;
    std::vector<const char*> still_shown;
  };
  const Case cases[] = {
      {"nb_okno",
       "2.5",  // a full stop under a comma locale
       {"Sucrose500", "SugarSucrose", "BottlePressureBar", "KegPressurePsi"},
       {"BottleStatus", "SugarStatus", "PressureStatus"},
       {"AbvBeer", "SgBalling"}},
      {"tp_okno",
       "",
       {"Sucrose330", "SugarGlucose"},
       {"BottleStatus", "SugarStatus"},
       {"BottlePressureBar", "AbvBeer"}},
      {"vp_okno", "x", {"SugarSucrose"}, {"SugarStatus"}, {"Sucrose500", "AbvBeer"}},
      {"OG_BN", "12;", {"AbvBeer"}, {"AlcoholStatus"}, {"SugarSucrose", "BottlePressureBar"}},
  };
  for (const Case& c : cases) {
    ClassicWindow fields;
    fields.Set(c.field, c.text);
    const View view = ComputeView(fields, std::nullopt, false, PolishInputs(), ',');
    for (const char* name : c.blank) EXPECT_EQ(view.Text(name), "") << c.field << " " << name;
    for (const char* name : c.statuses) {
      EXPECT_EQ(view.Text(name), kClassicInputUnreadable) << c.field << " " << name;
    }
    for (const char* name : c.still_shown) {
      EXPECT_NE(view.Text(name), "") << c.field << " " << name;
    }
  }
}

TEST(CompanionView, GravitiesInTheWrongOrderGiveNoAlcohol) {
  ClassicWindow fields;
  fields.Set("FG_BN", "12");
  const View view = ComputeView(fields, std::nullopt, false, PolishInputs(), ',');
  EXPECT_EQ(view.Text("AbvBeer"), "");
  EXPECT_EQ(view.Text("AlcoholStatus"), kGravityOrder);
}

TEST(CompanionView, LevelAlreadyHeldNeedsNoSugar) {
  ClassicWindow fields;
  fields.Set("nb_okno", "0,5");  // the beer holds 0,87568 v/v at 20 deg C
  const View view = ComputeView(fields, std::nullopt, false, PolishInputs(), ',');
  ExpectShown(view, {{"Sucrose500", "0"},
                     {"SugarSucrose", "0"},
                     {"SugarGlucose", "0"},
                     {"SugarStatus", kNoSugarNeeded.data()}});
}

TEST(CompanionView, ValuesTooLargeForTheArithmeticAreCaught) {
  // 1E300 v/v reads and stores, but its squares overflow and its sugar lies
  // beyond what RoundTo can show: every part says so and nothing escapes.
  ClassicWindow fields;
  ASSERT_TRUE(fields.Calculate());
  fields.Set("nb_okno", "1E300");
  View view;
  ASSERT_NO_THROW(view = ComputeView(fields, std::nullopt, true, PolishInputs(), ','));
  EXPECT_EQ(view.Text("Sucrose500"), "");
  EXPECT_EQ(view.Text("SugarSucrose"), "");
  EXPECT_EQ(view.Text("BottlePressurePsi"), "");
  EXPECT_EQ(view.Text("BottleStatus"), kCannotCompute);
  EXPECT_EQ(view.Text("SugarStatus"), kCannotCompute);
  EXPECT_EQ(view.Text("PressureStatus"), kCannotCompute);
  EXPECT_NE(view.Text("BottleWarning"), "");
}

TEST(CompanionView, BadOwnEntriesShowAMessageBesideThemAndBlankWhatDependsOnThem) {
  struct Case {
    const char* input;
    const char* text;
    const char* message_control;
    std::string message;
    std::vector<const char*> blank;
    std::vector<const char*> still_shown;
  };
  const Case cases[] = {
      {"BottleOwnSize",
       "pół litra",
       "BottleOwnSizeMessage",
       "To nie jest liczba.",
       {"ReserveOwn", "SucroseOwn", "BottlesOwn"},
       {"Reserve500"}},
      {"BottleOwnSize",
       "10",
       "BottleOwnSizeMessage",
       "Wpisz liczbę od 50 do 5000.",
       {"SucroseOwn"},
       {"Sucrose500"}},
      {"BottleOwnSize",
       "5000,5",
       "BottleOwnSizeMessage",
       "Wpisz liczbę od 50 do 5000.",
       {"SucroseOwn"},
       {}},
      {"StorageTemp",
       "",
       "StorageTempMessage",
       "Wpisz liczbę.",
       {"BottlePressureBar", "BottlePressurePsi"},
       {"KegPressureBar"}},
      {"StorageTemp",
       "41",
       "StorageTempMessage",
       "Wpisz liczbę od -5 do 40.",
       {"BottlePressureBar"},
       {"KegPressurePsi"}},
      {"KegTemp",
       "4.0",
       "KegTempMessage",
       "To nie jest liczba.",
       {"KegPressureBar", "KegPressurePsi"},
       {"BottlePressureBar"}},
      {"KegTemp", "-5,1", "KegTempMessage", "Wpisz liczbę od -5 do 40.", {"KegPressureBar"}, {}},
      {"SgInput", "1,3", "SgMessage", "Wpisz liczbę od 0,99 do 1,2.", {"SgBalling"}, {}},
      {"SgInput", "0,989", "SgMessage", "Wpisz liczbę od 0,99 do 1,2.", {"SgBalling"}, {}},
      {"OriginalBrix",
       "-1",
       "OriginalBrixMessage",
       "Wpisz liczbę od 0 do 40.",
       {"OriginalBrixBalling", "FinalBrixBalling", "FinalBrixGravity"},
       {"SgBalling"}},
      {"FinalBrix",
       "1,2,3",
       "FinalBrixMessage",
       "To nie jest liczba.",
       {"FinalBrixBalling", "FinalBrixGravity"},
       {"OriginalBrixBalling"}},
      {"CorrectionFactor",
       "",
       "CorrectionFactorMessage",
       "Wpisz liczbę.",
       {"OriginalBrixBalling", "FinalBrixBalling"},
       {"SgBalling"}},
      {"CorrectionFactor",
       "1,5",
       "CorrectionFactorMessage",
       "Wpisz liczbę od 0,9 do 1,2.",
       {"OriginalBrixBalling"},
       {"SgBalling"}},
  };
  for (const Case& c : cases) {
    ClassicWindow fields;
    ASSERT_TRUE(fields.Calculate());
    Inputs inputs = PolishInputs();
    inputs.bottle_ml = "1000";
    inputs.original_brix = "12,48";
    inputs.final_brix = "6,5";
    ASSERT_TRUE(SetInput(inputs, c.input, c.text));
    const View view = ComputeView(fields, std::nullopt, true, inputs, ',');
    const std::string label = std::string(c.input) + " '" + c.text + "'";
    EXPECT_EQ(view.Text(c.message_control), c.message) << label;
    EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{c.message_control}) << label;
    for (const char* name : c.blank) EXPECT_EQ(view.Text(name), "") << label << " " << name;
    for (const char* name : c.still_shown) EXPECT_NE(view.Text(name), "") << label << " " << name;
  }
}

TEST(CompanionView, EmptyOptionalEntriesStayQuiet) {
  ClassicWindow fields;
  const View view = ComputeView(fields, std::nullopt, false, StartInputs(','), ',');
  EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{});
  ExpectShown(view, {{"ReserveOwn", ""},
                     {"SucroseOwn", ""},
                     {"SgBalling", ""},
                     {"OriginalBrixBalling", ""},
                     {"FinalBrixGravity", ""}});
  EXPECT_FALSE(view.Enabled("WriteOriginal"));
  EXPECT_FALSE(view.Enabled("WriteFinal"));
}

TEST(CompanionView, FinalBrixAloneAsksForTheOriginalReading) {
  ClassicWindow fields;
  Inputs inputs = StartInputs(',');
  inputs.final_brix = "6,5";
  const View view = ComputeView(fields, std::nullopt, false, inputs, ',');
  EXPECT_EQ(view.Text("FinalBrixMessage"), kNeedsOriginalBrix);
  EXPECT_EQ(view.Text("FinalBrixBalling"), "");
  EXPECT_FALSE(view.Enabled("WriteFinal"));
}

TEST(CompanionView, RefractometerReadingsAreConverted) {
  ClassicWindow fields;
  Inputs inputs = StartInputs(',');
  inputs.original_brix = "12,48";
  inputs.final_brix = "6,5";
  const View view = ComputeView(fields, std::nullopt, false, inputs, ',');
  // 12,48 / 1,04 = 12; Terrill with OB 12, FB 6,25: 1,0125093 -> 1,013, whose
  // root of the density polynomial is 3,379 deg Blg.
  ExpectShown(
      view,
      {{"OriginalBrixBalling", "12"}, {"FinalBrixGravity", "1,013"}, {"FinalBrixBalling", "3,4"}});
}

TEST(CompanionView, WarningsFollowTheStyleAndTheBottles) {
  struct Case {
    const char* level;
    std::optional<std::size_t> style;
    std::string style_warning;
    bool bottle_warning;
  };
  const std::size_t amber = StyleIndex("American Amber Ale");  // 2,3-2,8
  const std::size_t mead = StyleIndex("Dry Mead");             // 0,0-0,0: no range
  const Case cases[] = {
      {"2,9", amber,
       "Pożądany poziom nasycenia 2,9 v/v przekracza zakres wybranego stylu (2,3–2,8 v/v).", false},
      {"2,8", amber, "", false},  // the upper bound itself is within the range
      {"2,9", std::nullopt, "", false},
      {"4,5", mead, "", true},
      {"4", mead, "", false},          // the rating itself is still within it
      {"4,1", kStyleCount, "", true},  // a selection past the list gives no range
  };
  for (const Case& c : cases) {
    ClassicWindow fields;
    fields.Set("nb_okno", c.level);
    const View view = ComputeView(fields, c.style, false, PolishInputs(), ',');
    EXPECT_EQ(view.Text("StyleWarning"), c.style_warning) << c.level;
    EXPECT_EQ(!view.Text("BottleWarning").empty(), c.bottle_warning) << c.level;
  }
  ClassicWindow fields;
  fields.Set("nb_okno", "4,5");
  EXPECT_EQ(ComputeView(fields, std::nullopt, false, PolishInputs(), ',').Text("BottleWarning"),
            "Powyżej 4 v/v zwykłe butelki z kapslem mogą nie wytrzymać ciśnienia. Użyj butelek "
            "grubościennych.");
}

TEST(CompanionView, StyleRangesAreReadFromEveryEntry) {
  const auto& entries = StyleCarbonationList();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::optional<StyleRange> range = StyleCarbonationRange(i);
    const bool listed_without = entries[i].ends_with(" 0,0-0,0 ");
    EXPECT_EQ(range.has_value(), !listed_without) << entries[i];
    if (range) {
      EXPECT_GT(range->low, 0.5) << entries[i];
      EXPECT_LE(range->low, range->high) << entries[i];
      EXPECT_LE(range->high, 3.1) << entries[i];
    }
  }
  const std::optional<StyleRange> tripel = StyleCarbonationRange(StyleIndex("Belgian Tripel"));
  ASSERT_TRUE(tripel);
  EXPECT_EQ(tripel->low, 2.4);
  EXPECT_EQ(tripel->high, 3.0);
  EXPECT_FALSE(StyleCarbonationRange(kStyleCount));
}

TEST(CompanionView, ShownNumbersFollowTheSeparatorGiven) {
  // The same window under a full stop: the separator is an argument, so the
  // view never looks at the one the fields hand to the calculation.
  MemoryFields fields({{"OG_BN", "12"},
                       {"FG_BN", "3"},
                       {"nb_okno", "2.5"},
                       {"tp_okno", "20"},
                       {"vp_okno", "20"},
                       {"ObRez", "1.8"},
                       {"vps_okno", "21.8"},
                       {"ZC", "137.42"}},
                      ',');
  Inputs inputs = StartInputs('.');
  EXPECT_EQ(inputs.correction_factor, "1.04");
  inputs.gravity_sg = "1.048";
  const View view = ComputeView(fields, std::nullopt, true, inputs, '.');
  ExpectShown(view, {{"Sucrose500", "3.2"},
                     {"Reserve500", "41"},
                     {"SugarGlucose", "132.8"},
                     {"BottlePressureBar", "1.91"},
                     {"AbvAfter", "4.8"},
                     {"SgBalling", "12"}});
  EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{});
}

// The classic window's gravity fields with their change handlers, as the
// front end's WriteField runs them.
struct GravityWindow : ClassicWindow {
  GravityWindow() {
    OnChange("OG_BN", [](MemoryFields& f) { GravityChanged(f, kOriginalGravity); });
    OnChange("FG_BN", [](MemoryFields& f) { GravityChanged(f, kFinalGravity); });
  }
};

TEST(CompanionView, WriteBackRunsTheChangeHandlerAsTyping) {
  GravityWindow fields;
  Inputs inputs = StartInputs(',');
  inputs.gravity_sg = "1,06";  // 14,845 deg Blg, shown 14,8; its density 1,0598 shows 1,06
  ASSERT_TRUE(WriteBack(fields, WriteTarget::kOriginal, inputs, ','));
  EXPECT_EQ(fields.Text("OG_BN"), "14,8");
  EXPECT_EQ(fields.Text("OG_R"), "14,8");
  EXPECT_EQ(fields.Text("OG_BN_G"), "1,06");

  inputs.gravity_sg = "";
  inputs.original_brix = "12,48";
  inputs.final_brix = "6,5";
  ASSERT_TRUE(WriteBack(fields, WriteTarget::kFinal, inputs, ','));
  // Terrill's 1,013 as 3,379 deg Blg; its density 1,01308 shows 1,013 again.
  EXPECT_EQ(fields.Text("FG_BN"), "3,4");
  EXPECT_EQ(fields.Text("FG_BN_G"), "1,013");
  EXPECT_EQ(fields.Text("OG_BN"), "14,8");  // the other field is left alone
}

TEST(CompanionView, WriteBackTakesTheRefractometerFirstAndNeverFallsBackPastABadEntry) {
  struct Case {
    const char* name = nullptr;
    const char* sg = nullptr;
    const char* original_brix = nullptr;
    const char* final_brix = nullptr;
    std::optional<std::string> original;
    std::optional<std::string> final;
  };
  const Case cases[] = {
      {"SG only", "1,048", "", "", "12", "12"},
      {"Brix and SG", "1,06", "12,48", "", "12", "14,8"},
      {"both Brix", "1,06", "12,48", "6,5", "12", "3,4"},
      {"bad Brix, good SG", "1,048", "dwanaście", "", std::nullopt, "12"},
      {"SG out of range", "1,5", "", "", std::nullopt, std::nullopt},
      {"nothing", "", "", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Inputs inputs = StartInputs(',');
    inputs.gravity_sg = c.sg;
    inputs.original_brix = c.original_brix;
    inputs.final_brix = c.final_brix;
    EXPECT_EQ(WriteBackText(WriteTarget::kOriginal, inputs, ','), c.original) << c.name;
    EXPECT_EQ(WriteBackText(WriteTarget::kFinal, inputs, ','), c.final) << c.name;

    GravityWindow fields;
    const View view = ComputeView(fields, std::nullopt, false, inputs, ',');
    EXPECT_EQ(view.Enabled("WriteOriginal"), c.original.has_value()) << c.name;
    EXPECT_EQ(view.Enabled("WriteFinal"), c.final.has_value()) << c.name;
    EXPECT_EQ(WriteBack(fields, WriteTarget::kOriginal, inputs, ','), c.original.has_value());
    EXPECT_EQ(fields.Text("OG_BN"), c.original.value_or("12")) << c.name;
    if (!c.original) {
      EXPECT_EQ(fields.Count("write"), 0) << c.name;
    }
  }
}

TEST(CompanionViewAndTable, EachButtonWritesTheClassicFieldItNames) {
  for (const Binding& row : kBindings) {
    const std::optional<WriteTarget> target = WriteTargetOf(row.action);
    const Control& control = ControlAt(IndexOf(row.control));
    if (control.kind != Kind::kButton) {
      EXPECT_FALSE(target) << row.control;
      continue;
    }
    ASSERT_TRUE(target) << row.control;
    EXPECT_EQ(WriteBackField(*target), control.related) << row.control;
  }
  EXPECT_NE(WriteBackField(WriteTarget::kOriginal), WriteBackField(WriteTarget::kFinal));
}

TEST(CompanionViewAndTable, TheViewReadsExactlyTheTablesInputsEachWithItsMessage) {
  std::set<std::string_view> inputs;
  for (const Control& control : kControls) {
    if (control.kind == Kind::kInput) inputs.insert(control.name);
  }
  std::set<std::string_view> members;
  for (const InputMember& member : kInputMembers) members.insert(member.control);
  EXPECT_EQ(members, inputs);

  for (const std::string_view input : inputs) {
    int messages = 0;
    for (const Control& control : kControls) {
      if (control.kind == Kind::kMessage && control.related == input) ++messages;
    }
    EXPECT_EQ(messages, 1) << input;
  }
}

TEST(CompanionView, InputsAreSetByTheirControlNames) {
  Inputs inputs = StartInputs(',');
  EXPECT_EQ(inputs.storage_c, "20");
  EXPECT_EQ(inputs.keg_c, "4");
  EXPECT_EQ(inputs.correction_factor, "1,04");
  EXPECT_EQ(inputs.bottle_ml, "");
  EXPECT_TRUE(SetInput(inputs, "KegTemp", "2"));
  EXPECT_EQ(inputs.keg_c, "2");
  EXPECT_FALSE(SetInput(inputs, "Reserve330", "1"));
  EXPECT_FALSE(SetInput(inputs, "OG_BN", "1"));
}

}  // namespace
}  // namespace speise::companion
