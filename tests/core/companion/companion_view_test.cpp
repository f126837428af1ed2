// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's view over the classic window's fields: the worked example
// after "Oblicz", the parts that wait for results, what a bad entry shows,
// the warnings, and the buttons that write a gravity back.
#include "core/companion/companion_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/calculation_record.h"
#include "core/classic/control_names.h"
#include "core/classic/live_handlers.h"
#include "core/classic/memory_fields.h"
#include "core/classic/reserve_calculation.h"
#include "core/classic/run_binding.h"
#include "core/classic/style_list.h"
#include "core/classic/window_behaviour.h"
#include "core/number/errors.h"
#include "tests/fixtures/worked_example.h"

namespace speise::companion {
namespace {

// The worked example's inputs under pl_PL in every field the classic window
// has, its results still empty.
MemoryFields::Texts WorkedExampleTexts() {
  // The order of the steps below decides which text wins: emplace fills each name once from the
  // window's own table, and the later insert_or_assign calls replace that start text.
  MemoryFields::Texts texts;
  for (const window::Control& control : window::kControls) {
    if (window::IsEdit(control)) texts.emplace(control.name, control.text);
  }
  // The fixture's numbers are turned into comma texts here, because the window built from them
  // reads with ',' as its separator.
  for (const auto& [field, text] : worked_example::kInputs) {
    texts.insert_or_assign(std::string(field), worked_example::WithSeparator(text, ','));
  }
  // Results are blanked whatever start text the table gave them, so a result seen later can only
  // come from a run.
  for (const auto& [field, text] : worked_example::kResults) {
    texts.insert_or_assign(std::string(field), std::string());
  }
  // Set last, so this value holds over both the table's start text and the fixture.
  texts.insert_or_assign("mcdod_okno", "0");
  return texts;
}

// The worked example's classic window before "Oblicz", the gravities typed
// so that their densities show, with the record a front end keeps of each run.
struct ClassicWindow : MemoryFields {
  // The base takes the texts first, then each gravity's change binding runs once to fill in its
  // density. EXPECT is used because googletest's ASSERT macros return from the function, which a
  // constructor does not allow. By the time the body runs, record is already built and can be
  // handed to RunBinding.
  ClassicWindow() : MemoryFields(WorkedExampleTexts(), ',') {
    for (const GravityField& field : behaviour::kGravityFields) {
      EXPECT_TRUE(RunBinding(*this, behaviour::ChangeBindingOf(field.gravity), record).IsClean());
    }
  }

  // Runs "Oblicz" as the window does and says whether it ended cleanly.
  bool Calculate() {
    // Goes through the same binding table as a real click and hands over the window's record, so
    // the later Compute knows which inputs this run used. The result is false when the run stops
    // or warns, so tests that need good results assert it.
    return RunBinding(*this, behaviour::BindingOf("Button1", behaviour::Event::kClick), record)
        .IsClean();
  }

  // Always passes the window's own record, so the view judges the results by the last Calculate on
  // this same object. An empty style means that none is selected.
  View Compute(std::optional<std::size_t> style, const Inputs& inputs) {
    return ComputeView(*this, style, record, inputs);
  }

  // Shared by the constructor, Calculate and Compute. It ties the results to the inputs they came
  // from: after an edit its state tells the view that the figures no longer stand.
  CalculationRecord record;
};

// Finds a list entry by its name, which must start the entry and be followed by a space. The first
// match wins, so a shortened name such as "American Amber" would also find "American Amber Ale";
// give the full name.
std::size_t StyleIndex(std::string_view name) {
  const auto& entries = StyleCarbonationList();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].rfind(std::string(name) + " ", 0) == 0) return i;
  }
  // An index past the list would count as a style without a range, so a misspelt name could let a
  // test pass for the wrong reason. Throwing makes the test fail at once.
  throw std::out_of_range("no style " + std::string(name));
}

// The start values (storage at 20, keg at 4, factor 1,04) plus a gravity to convert. The own
// bottle size stays empty, so its row is blank unless a test fills it.
Inputs PolishInputs() {
  Inputs inputs = StartInputs(',');
  inputs.gravity_sg = "1,048";
  return inputs;
}

// The texts of the controls of these kinds that are not empty, by name.
std::vector<std::string> NonEmpty(const View& view, Kind kind) {
  // view.texts runs parallel to kControls, so one index serves both and the names come out in
  // table order. Tests compare the whole list, which also catches a text in a control they did not
  // expect.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].kind == kind && !view.texts[i].empty()) {
      names.emplace_back(kControls[i].name);
    }
  }
  return names;
}

// One expected text for one control. Both members are plain C strings, so a string_view constant
// goes in through data() and must end in a null character.
struct Shown {
  const char* control;
  const char* text;
};

// Checks every row even after a mismatch and names the control, so one run lists all the wrong
// figures.
void ExpectShown(const View& view, const std::vector<Shown>& expected) {
  for (const Shown& row : expected) EXPECT_EQ(view.Text(row.control), row.text) << row.control;
}

// The full path: run the calculation, then compute the view with every bottle row and a style
// filled in. Bottle counts are rounded down, as a part-filled bottle does not count: 43,59 gives
// 43 and 21,80 gives 21. The other figures are rounded to the nearest shown digit, so 4,849
// becomes 4,8.
TEST(CompanionView, WorkedExampleAfterCalculation) {
  ClassicWindow fields;
  ASSERT_TRUE(fields.Calculate());
  // Makes sure the run gave the example's reserve before anything is derived from it; otherwise
  // every figure below would fail for one cause.
  ASSERT_EQ(fields.Text("ObRez"), "1,8");
  // Taken after the run, which writes its own results, so that any further write counted at the
  // end must come from the view.
  const long writes = fields.Count("write");

  Inputs inputs = PolishInputs();
  // The own size has no start value; without it the three "Own" figures would be blank.
  inputs.bottle_ml = "1000";
  const View view = fields.Compute(StyleIndex("American Amber Ale"), inputs);

  // Worked by hand from the run's unrounded Vr 1,796360 and Vc 21,796360 dm3:
  // 330 * 1,79636 / 21,79636 = 27,20 ml; 0,33 * 4 * 1,62432 / 1,03 = 2,082 g;
  // 21796,36 / 330 = 66,05; 500 ml: 41,21, 3,154, 43,59; 750 ml: 61,81,
  // 4,731, 29,06; 1000 ml: 82,41, 6,308, 21,80. Sugar: 126,1608 g sucrose,
  // * 4 / 342,30 / 2 * 180,16 = 132,80 g glucose, * 198,17 = 146,08 g
  // monohydrate, / 0,56 = 225,29 g malt extract, / 0,78 = 161,74 g honey,
  // / 0,97 = 130,06 g brown sugar; per litre of 20: 6,308, 6,640, 7,304,
  // 11,26, 8,087, 6,503. CO2: 2,5 * 1,977 = 4,94 g/l. Pressure: 27,6496 psi
  // at 68 F, * 0,0689476 = 1,906 bar; 11,862 psi at 39,2 F = 0,818 bar; the
  // spunding valve at the beer's 20 deg C as the bottle. ABV 4,8165 before;
  // (4,8165 * 20 + 100 * 137,4216 * 0,538 / 0,789 / 1000) / 21,79636 = 4,849
  // after. SG 1,048 -> 12,019 deg Blg.
  ExpectShown(view, {{"Reserve330", "27"},
                     {"Sucrose330", "2,1"},
                     {"Bottles330", "66"},
                     {"Reserve500", "41"},
                     {"Sucrose500", "3,2"},
                     {"Bottles500", "43"},
                     {"Reserve750", "62"},
                     {"Sucrose750", "4,7"},
                     {"Bottles750", "29"},
                     {"ReserveOwn", "82"},
                     {"SucroseOwn", "6,3"},
                     {"BottlesOwn", "21"},
                     {"SugarSucrose", "126,2"},
                     {"DoseSucrose", "6,3"},
                     {"SugarGlucose", "132,8"},
                     {"DoseGlucose", "6,6"},
                     {"SugarMonohydrate", "146,1"},
                     {"DoseMonohydrate", "7,3"},
                     {"SugarMaltExtract", "225,3"},
                     {"DoseMaltExtract", "11,3"},
                     {"SugarHoney", "161,7"},
                     {"DoseHoney", "8,1"},
                     {"SugarBrownSugar", "130,1"},
                     {"DoseBrownSugar", "6,5"},
                     {"Co2Mass", "4,9"},
                     {"BottlePressureBar", "1,91"},
                     {"BottlePressurePsi", "27,6"},
                     {"KegPressureBar", "0,82"},
                     {"KegPressurePsi", "11,9"},
                     {"SpundingBar", "1,91"},
                     {"SpundingPsi", "27,6"},
                     {"AbvBeer", "4,8"},
                     {"AbvAfter", "4,8"},
                     {"SgBalling", "12,0"}});
  // With good inputs, a run that stands and a moderate level, no message, status or warning may
  // appear at all.
  EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{});
  EXPECT_EQ(NonEmpty(view, Kind::kStatus), std::vector<std::string>{});
  EXPECT_EQ(NonEmpty(view, Kind::kWarning), std::vector<std::string>{});
  EXPECT_TRUE(view.Enabled("WriteSgOriginal"));
  EXPECT_TRUE(view.Enabled("WriteSgFinal"));
  // No refractometer reading was entered, so there is nothing for this button to write, while the
  // SG entry enables both SG buttons.
  EXPECT_FALSE(view.Enabled("WriteBrixOriginal"));
  // The chosen style has a range, 2,3 to 2,8, so it has a middle to write.
  EXPECT_TRUE(view.Enabled("StyleMidpoint"));
  // Pure: the view read the classic fields and wrote none of them.
  EXPECT_EQ(fields.Count("write"), writes);
  // Counts over the whole life of the window, so neither the setup, the run nor the view may have
  // raised a notice.
  EXPECT_EQ(fields.Count("notice"), 0);
}

// Holds the explanation to the figure beside it: the inputs it names, the unrounded values and the
// result must belong to the same computation.
TEST(CompanionView, EachShownFigureCarriesItsWorking) {
  ClassicWindow fields;
  ASSERT_TRUE(fields.Calculate());
  const View view = fields.Compute(std::nullopt, PolishInputs());
  // The numbers put in and the result, as computed, with the source named.
  const std::string& reserve = view.Working("Reserve500");
  // Each part is searched for on its own, so the wording between them may change. The numbers are
  // those of the formula: 500 * 1,796 / 21,796 = 41,2, shown as 41.
  for (const char* part : {"R = B × Vr / Vc", "B = 500 ml", "Vr = 1,796 dm³", "Vc = 21,796 dm³",
                           "wynik 41 ml", "Źródło: "}) {
    EXPECT_NE(reserve.find(part), std::string::npos) << part << " in " << reserve;
  }
  // The working keeps one digit more than the figure: 27,6496 reads 27,65 here and 27,6 in the
  // control.
  EXPECT_NE(view.Working("BottlePressureBar").find("psi = 27,65"), std::string::npos)
      << view.Working("BottlePressureBar");
  // The factor is the one the honey figure divides by: 126,16 / 0,78 = 161,7.
  EXPECT_NE(view.Working("SugarHoney").find("f = 0,78 g/g"), std::string::npos);
  // Walks all controls, so a newly added output is held to the same rule without touching this
  // test. Only outputs may carry a working.
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].kind != Kind::kOutput) {
      EXPECT_EQ(view.working[i], "") << kControls[i].name;
    } else if (view.texts[i].empty()) {
      EXPECT_EQ(view.working[i], "") << kControls[i].name;  // nothing shown, nothing explained
    } else if (view.texts[i] != "0" && view.texts[i] != "0,0") {
      // The result line must quote the very text on show, so both have to be rounded the same way.
      // Figures of zero are left out of this check.
      EXPECT_NE(view.working[i].find("wynik " + view.texts[i]), std::string::npos)
          << kControls[i].name;
    }
  }
  // Until the user picks a figure, the working pane holds its prompt.
  EXPECT_EQ(view.Text("WorkingText"), kWorkingPrompt);
}

// Calculate is not called here, so the record is empty and anything that needs the run's volumes
// must stay blank.
TEST(CompanionView, PartsNeedingResultsWaitForCalculation) {
  ClassicWindow fields;
  const View view = fields.Compute(std::nullopt, PolishInputs());
  // The result fields are never read: the record holds the run's figures.
  EXPECT_EQ(fields.Count("read ObRez") + fields.Count("read vps_okno") + fields.Count("read ZC"),
            0);
  // Reserve and bottle counts need the volumes of the run, and the strength after the reserve
  // needs the combined volume. Sugar per bottle does not, so it is checked as present further
  // down.
  for (const char* waiting : {"Reserve330", "Bottles330", "Reserve500", "Bottles500", "Reserve750",
                              "Bottles750", "AbvAfter"}) {
    EXPECT_EQ(view.Text(waiting), "") << waiting;
  }
  // Never calculated has its own text, distinct from the one for inputs changed since a run.
  EXPECT_EQ(view.Text("BottleStatus"), kNeedsCalculation);
  EXPECT_EQ(view.Text("AlcoholStatus"), kNeedsCalculation);
  // What the inputs alone give is there.
  ExpectShown(view, {{"Sucrose500", "3,2"},
                     {"SugarSucrose", "126,2"},
                     {"BottlePressureBar", "1,91"},
                     {"AbvBeer", "4,8"},
                     {"SugarStatus", ""},
                     {"PressureStatus", ""}});
}

// Sequences of edits and "Oblicz": after each step, every figure that needs
// a run is either blank with the reason, or the very text a fresh run over
// the fields as they now are gives.
TEST(CompanionResultsState, NoFigureOutlivesTheInputsItCameFrom) {
  // One step of the sequence: either an edit of one field or a press of the button, with the
  // status expected straight after it. An empty status means that the results stand.
  struct Step {
    const char* field;  // nullptr: press "Oblicz"
    const char* text;
    std::string_view bottle_status;
  };
  // The steps build on each other, so adding or moving one changes what follows. After a clean
  // run, an edit gives kInputsChanged, and typing the old text back clears it (20, 40, 20). After
  // a run that stopped or warned, further edits keep kRunStopped, and only a new clean run clears
  // it.
  const std::vector<Step> steps = {
      {nullptr, nullptr, ""},
      {"vp_okno", "40", kInputsChanged},
      {"vp_okno", "20", ""},  // typed back: the run stands for it again
      {"OG_BN", "20", kInputsChanged},
      {nullptr, nullptr, ""},
      {"OG_R", "10", kInputsChanged},  // read late in the run, followed all the same
      {"vrdd_okno", "1", kInputsChanged},
      {nullptr, nullptr, ""},
      {"FG_BN", "25", kInputsChanged},
      {nullptr, nullptr, kRunStopped},  // the gravity notice
      {"FG_BN", "3", kRunStopped},
      {"OG_BN", "-1", kRunStopped},
      {"FG_BN", "-2", kRunStopped},
      {nullptr, nullptr, kRunStopped},  // stops without a box before its results
      {"OG_BN", "30", kRunStopped},
      {nullptr, nullptr, kRunStopped},  // the range warning: its results are less sure
      {"OG_BN", "12", kRunStopped},
      {nullptr, nullptr, ""},
  };
  // One window lives through all steps, since the point is what an earlier run leaves behind.
  ClassicWindow fields;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.field == nullptr) {
      // The result is not asserted, because some of these runs are meant to stop; the status below
      // tells the outcome.
      fields.Calculate();
    } else {
      fields.Set(step.field, step.text);
    }
    const View view = fields.Compute(std::nullopt, PolishInputs());
    EXPECT_EQ(view.Text("BottleStatus"), step.bottle_status) << "step " << i;

    // The yardstick is a window with no past: it takes over every calculation input as it now
    // stands and runs once. An input absent from kCalculationInputs would not be carried over, and
    // the two windows could then differ.
    ClassicWindow fresh;
    for (const std::string_view input : kCalculationInputs) fresh.Set(input, fields.Text(input));
    fresh.Calculate();
    const View expected = fresh.Compute(std::nullopt, PolishInputs());
    for (const char* figure : {"Reserve500", "Bottles500", "Reserve750", "AbvAfter"}) {
      // A figure on show has to equal the fresh run's, whatever the status says. A blank one is
      // accepted only if the status gives a reason; otherwise the view hides results that still
      // stand.
      if (!view.Text(figure).empty()) {
        EXPECT_EQ(view.Text(figure), expected.Text(figure)) << "step " << i << " " << figure;
      } else if (step.bottle_status.empty()) {
        ADD_FAILURE() << "step " << i << ": " << figure << " blank while the results stand";
      }
    }
  }
}

// No text is edited, only the separator. A text such as "2,5" is read differently under a full
// stop, so the record has to compare the separator as well as the texts.
TEST(CompanionResultsState, ANewSeparatorMakesTheSameTextsOtherNumbers) {
  ClassicWindow fields;
  ASSERT_TRUE(fields.Calculate());
  // Checked before the switch too, so the change of state can only come from the separator.
  EXPECT_EQ(fields.record.State(fields), ResultsState::kStand);
  fields.SetDecimalSeparator('.');
  EXPECT_EQ(fields.record.State(fields), ResultsState::kInputsChanged);
}

// The cases a brewer met, each with the sound answer: no negative,
// impossible or stale figure, a clear line instead.
TEST(CompanionView, ImpossibleInputsGiveALineNotAFigure) {
  // A case edits the worked example's window and lists only the controls that matter to it; the
  // edits are applied in the order given.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> classic;
    std::vector<Shown> shown;
  };
  // A blank figure comes with a status line that names the cause, while a true zero is shown as a
  // figure. Wanting 0,5 v/v from a beer that holds 0,876 is such a zero, and the strength after it
  // stays 4,8. Parts that do not depend on the bad input keep their figures: at 30 deg C the
  // spunding pressure goes blank, but the bottle pressure, taken at storage temperature, stays.
  const Case cases[] = {
      {"negative volume",
       {{"vp_okno", "-20"}},
       {{"Bottles500", ""},
        {"Reserve500", ""},
        {"SugarSucrose", ""},
        {"BottleStatus", kVolumeNotPositive.data()},
        {"SugarStatus", kVolumeNotPositive.data()},
        {"AbvAfter", ""}}},
      // The beer holds 0,876 v/v at 20 deg C: nothing to add, and the
      // bottles hold the beer alone: 20000 / 500 = 40.
      {"level already held",
       {{"nb_okno", "0,5"}},
       {{"Reserve500", "0"},
        {"Sucrose500", "0,0"},
        {"Bottles500", "40"},
        {"SugarHoney", "0,0"},
        {"BottleStatus", kNoSugarNeeded.data()},
        {"SugarStatus", kNoSugarNeeded.data()},
        {"BottlePressureBar", "0,00"},
        {"KegPressurePsi", "0,0"},
        {"PressureStatus", kNoPressureNeeded.data()},
        {"AbvAfter", "4,8"}}},
      {"no level",
       {{"nb_okno", "0"}},
       {{"Sucrose500", ""},
        {"BottlePressureBar", ""},
        {"Co2Mass", ""},
        {"BottleStatus", kLevelNotPositive.data()},
        {"PressureStatus", kLevelNotPositive.data()}}},
      // 1,2 v/v at 4 deg C: -16,6999 - 0,396 + 1,790 + 8,155 + 5,091 - 0,099
      // = -2,16 psi, below the atmosphere's own pressure.
      {"cider kept cold", {{"nb_okno", "1,2"}}, {{"KegPressureBar", "0,00"}}},
      {"negative reserve gravity",
       {{"OG_R", "-12"}},
       {{"Reserve500", ""}, {"BottleStatus", kReserveGravityNotPositive.data()}}},
      // Balling's denominator changes sign near 194 deg Blg.
      {"beyond Balling",
       {{"OG_BN", "300"}},
       {{"AbvBeer", ""}, {"AlcoholStatus", kOutsideBalling.data()}}},
      {"final too low",
       {{"FG_BN", "-4"}},
       {{"AbvBeer", ""}, {"AlcoholStatus", kOutsideBalling.data()}}},
      {"both gravities at their start",
       {{"OG_BN", "0"}, {"FG_BN", "0"}},
       {{"AbvBeer", ""}, {"AlcoholStatus", kGravitiesMissing.data()}}},
      {"original below zero",
       {{"OG_BN", "-1"}, {"FG_BN", "-2"}},
       {{"AbvBeer", ""}, {"AlcoholStatus", kOriginalNotPositive.data()}}},
      {"gravities in the wrong order",
       {{"FG_BN", "12"}},
       {{"AbvBeer", ""}, {"AlcoholStatus", kGravityOrder.data()}}},
      {"beer too warm for the table",
       {{"tp_okno", "30"}},
       {{"SpundingBar", ""}, {"BottlePressureBar", "1,91"}}},
  };
  for (const Case& c : cases) {
    ClassicWindow fields;
    for (const auto& [field, text] : c.classic) fields.Set(field, text);
    // Run after the edits, so a blank figure is due to the input and not to a stale run. A stopped
    // run is acceptable here, so the result is not asserted.
    fields.Calculate();
    const View view = fields.Compute(std::nullopt, PolishInputs());
    for (const Shown& row : c.shown) {
      EXPECT_EQ(view.Text(row.control), row.text) << c.name << " " << row.control;
    }
    // Beyond the listed controls, no output in any case may hold a minus sign, which also rules
    // out a rounded "-0,0".
    for (std::size_t i = 0; i < kControls.size(); ++i) {
      if (kControls[i].kind == Kind::kOutput) {
        EXPECT_EQ(view.texts[i].find('-'), std::string::npos) << c.name << " " << kControls[i].name;
      }
    }
  }
}

TEST(CompanionView, BottleCountsComeFromTheUnroundedCombinedVolume) {
  // The combined volume 13,46 dm3 shows as 13,5 in the classic window, which
  // would fill 27 and 18 bottles; 13,46 fills 26,9 and 17,9.
  ClassicWindow fields;
  // Only the first pair names its type; the list takes its element type from that one, so it has
  // to stay first and spelled out.
  for (const auto& [field, text] : {std::pair{"OG_BN", "16"},
                                    {"OG_R", "16"},
                                    {"nb_okno", "3"},
                                    {"tp_okno", "18"},
                                    {"vp_okno", "12,5"}}) {
    fields.Set(field, text);
  }
  ASSERT_TRUE(fields.Calculate());
  // The test shows something only while the rounded volume differs enough to change the counts:
  // 13,5 / 0,5 is exactly 27, whereas 13,46 / 0,5 is 26,92.
  ASSERT_EQ(fields.Text("vps_okno"), "13,5");
  const View view = fields.Compute(std::nullopt, PolishInputs());
  EXPECT_EQ(view.Text("Bottles500"), "26");
  EXPECT_EQ(view.Text("Bottles750"), "17");
}

TEST(CompanionView, ValuesTooLargeForTheArithmeticAreCaught) {
  // 1E300 v/v reads and stores, but its squares overflow and its sugar lies
  // beyond what RoundTo can show: every part says so and nothing escapes.
  ClassicWindow fields;
  // The run comes before the huge value is set, so the record holds good results and the bottle
  // part reports changed inputs first, ahead of the failing arithmetic.
  ASSERT_TRUE(fields.Calculate());
  fields.Set("nb_okno", "1E300");
  // Declared outside the macro, so that the checks below can still use it.
  View view;
  ASSERT_NO_THROW(view = fields.Compute(std::nullopt, PolishInputs()));
  EXPECT_EQ(view.Text("Sucrose500"), "");
  EXPECT_EQ(view.Text("SugarSucrose"), "");
  EXPECT_EQ(view.Text("BottlePressurePsi"), "");
  EXPECT_EQ(view.Text("Reserve500"), "");
  EXPECT_EQ(view.Text("BottleStatus"), kInputsChanged);  // the first reason stands
  EXPECT_EQ(view.Text("SugarStatus"), kCannotCompute);
  EXPECT_EQ(view.Text("PressureStatus"), kCannotCompute);
  // The bottle warning does not depend on the sugar figures, so it appears even where those cannot
  // be computed.
  EXPECT_NE(view.Text("BottleWarning"), "");
}

// A bad entry blanks its own figures and leaves the neighbouring ones alone, with one message
// beside the entry itself.
TEST(CompanionView, BadOwnEntriesShowAMessageBesideThemAndBlankWhatDependsOnThem) {
  struct Case {
    const char* input;
    const char* text;
    const char* message_control;
    std::string message;
    std::vector<const char*> blank;
    std::vector<const char*> still_shown;
  };
  // Several texts sit just past a limit: 5000,5 above 5000, 0,989 below 0,99 and -0,1 below 0.
  // Storage at 27 deg C is 80,6 deg F, beyond the table, while the limit of 26 is 78,8. An empty
  // text is an error only for entries that start with a value, such as the temperatures and the
  // factor. "4.0" fails because the separator is a comma, and a final Brix of 14 fails against the
  // original 12,48.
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
      // The pressure table spans 32 to 80 deg F.
      {"StorageTemp",
       "27",
       "StorageTempMessage",
       "Wpisz liczbę od 0 do 26.",
       {"BottlePressureBar"},
       {"KegPressurePsi"}},
      {"KegTemp",
       "4.0",
       "KegTempMessage",
       "To nie jest liczba.",
       {"KegPressureBar", "KegPressurePsi"},
       {"BottlePressureBar"}},
      {"KegTemp", "-0,1", "KegTempMessage", "Wpisz liczbę od 0 do 26.", {"KegPressureBar"}, {}},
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
      {"FinalBrix",
       "14",
       "FinalBrixMessage",
       std::string(kBrixOrder),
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
    // With a clean run and every optional entry filled below, a blank figure can only come from
    // the one entry the case spoils.
    ASSERT_TRUE(fields.Calculate());
    Inputs inputs = PolishInputs();
    inputs.bottle_ml = "1000";
    inputs.original_brix = "12,48";
    inputs.final_brix = "6,5";
    // SetInput returns false for a name it does not know. Without this check, a misspelt name
    // would leave the good inputs in place.
    ASSERT_TRUE(SetInput(inputs, c.input, c.text));
    const View view = fields.Compute(std::nullopt, inputs);
    const std::string label = std::string(c.input) + " '" + c.text + "'";
    EXPECT_EQ(view.Text(c.message_control), c.message) << label;
    // The whole list is compared, so a second message beside another entry fails as well.
    EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{c.message_control}) << label;
    for (const char* name : c.blank) EXPECT_EQ(view.Text(name), "") << label << " " << name;
    for (const char* name : c.still_shown) EXPECT_NE(view.Text(name), "") << label << " " << name;
  }
}

// An empty optional entry is not a mistake: its figures stay blank, no message appears, and the
// buttons that would write from it are disabled.
TEST(CompanionView, EmptyOptionalEntriesStayQuiet) {
  ClassicWindow fields;
  const View view = fields.Compute(std::nullopt, StartInputs(','));
  EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{});
  ExpectShown(view, {{"ReserveOwn", ""},
                     {"SucroseOwn", ""},
                     {"SgBalling", ""},
                     {"OriginalBrixBalling", ""},
                     {"FinalBrixGravity", ""}});
  for (const char* button : {"WriteSgOriginal", "WriteSgFinal", "WriteBrixOriginal",
                             "WriteBrixFinal", "StyleMidpoint"}) {
    EXPECT_FALSE(view.Enabled(button)) << button;
  }
}

// The final conversion needs both readings, since alcohol bends light and the final one alone does
// not give the gravity. The message goes beside the field that was filled in, and nothing can be
// written back.
TEST(CompanionView, FinalBrixAloneAsksForTheOriginalReading) {
  ClassicWindow fields;
  Inputs inputs = StartInputs(',');
  inputs.final_brix = "6,5";
  const View view = fields.Compute(std::nullopt, inputs);
  EXPECT_EQ(view.Text("FinalBrixMessage"), kNeedsOriginalBrix);
  EXPECT_EQ(view.Text("FinalBrixBalling"), "");
  EXPECT_FALSE(view.Enabled("WriteBrixFinal"));
}

TEST(CompanionView, RefractometerReadingsAreConvertedFromTheUnroundedGravity) {
  ClassicWindow fields;
  Inputs inputs = StartInputs(',');
  inputs.original_brix = "12,48";
  inputs.final_brix = "6,5";
  const View view = fields.Compute(std::nullopt, inputs);
  // 12,48 / 1,04 = 12; Terrill with OB 12, FB 6,25: 1 - 0,0539916 + 0,0735875
  // + 0,0397166 - 0,0496758 - 0,0125798 + 0,0154524 = 1,0125093, shown 1,013;
  // the root of the density polynomial for 1,0125093 is 3,253 deg Blg (for
  // the rounded 1,013 it would be 3,379, shown 3,4).
  ExpectShown(view, {{"OriginalBrixBalling", "12,0"},
                     {"FinalBrixGravity", "1,013"},
                     {"FinalBrixBalling", "3,3"}});
  // Both readings are valid and in order, so the converted final gravity may be written back.
  EXPECT_TRUE(view.Enabled("WriteBrixFinal"));
}

// There are two separate warnings. The style one needs a selected style with a range and a level
// above its upper bound. The bottle one appears for a level above 4 v/v or for a pressure above
// 3,5 bar.
TEST(CompanionView, WarningsFollowTheStyleTheLevelAndThePressure) {
  struct Case {
    const char* level;
    const char* storage;
    std::optional<std::size_t> style;
    std::string style_warning;
    bool bottle_warning;
  };
  const std::size_t amber = StyleIndex("American Amber Ale");  // 2,3-2,8
  const std::size_t mead = StyleIndex("Dry Mead");             // 0,0-0,0: no range
  // The rows pair each limit with a value just past it. 4,1 v/v at 10 deg C warns by level alone,
  // as the cold keeps its pressure below 3,5 bar; 3,5 v/v at 26 deg C warns by pressure alone. A
  // style listed as 0,0-0,0 must not warn, even though every level lies above zero.
  const Case cases[] = {
      {"2,9", "20", amber,
       "Pożądany poziom nasycenia 2,9\u00a0v/\u2060v przekracza zakres wybranego stylu "
       "(2,3\u2060–\u20602,8\u00a0v/\u2060v).",
       false},
      {"2,8", "20", amber, "", false},  // the upper bound itself is within the range
      {"2,9", "20", std::nullopt, "", false},
      {"4,5", "20", mead, "", true},
      {"4", "10", mead, "", false},          // the rating itself is still within it
      {"4,1", "10", kStyleCount, "", true},  // a selection past the list gives no range
      // 3,5 v/v at 20 deg C: 43,27 psi, 2,98 bar; at 26 deg C (78,8 F): 51,56
      // psi, 3,55 bar, above the 3,5 bar of 4 v/v at 20 deg C.
      {"3,5", "20", std::nullopt, "", false},
      {"3,5", "26", std::nullopt, "", true},
  };
  for (const Case& c : cases) {
    // Calculate is not needed: both warnings follow from the inputs alone.
    ClassicWindow fields;
    fields.Set("nb_okno", c.level);
    Inputs inputs = PolishInputs();
    inputs.storage_c = c.storage;
    const View view = fields.Compute(c.style, inputs);
    EXPECT_EQ(view.Text("StyleWarning"), c.style_warning) << c.level;
    // Only whether a warning appears is compared here; its exact wording is checked once, after
    // the loop.
    EXPECT_EQ(!view.Text("BottleWarning").empty(), c.bottle_warning) << c.level << " " << c.storage;
  }
  ClassicWindow fields;
  fields.Set("nb_okno", "3,5");
  Inputs inputs = PolishInputs();
  inputs.storage_c = "26";
  EXPECT_EQ(fields.Compute(std::nullopt, inputs).Text("BottleWarning"),
            "Przy nadciśnieniu powyżej 3,50\u00a0bar zwykłe butelki z kapslem mogą nie "
            "wytrzymać ciśnienia. Użyj butelek grubościennych albo przechowuj piwo chłodniej.");
}

// Compares the parsed ranges with the list's texts, entry by entry, so a change to the list that
// the parser cannot follow shows up here.
TEST(CompanionView, StyleRangesAreTheListsOwnData) {
  const auto& entries = StyleCarbonationList();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::optional<StyleRange> range = StyleCarbonationRange(i);
    // The trailing space belongs to the list's own format and has to be part of the ending
    // compared.
    const bool listed_without = entries[i].ends_with(" 0,0-0,0 ");
    EXPECT_EQ(range.has_value(), !listed_without) << entries[i];
    if (range) {
      // Wide bounds that hold for the whole list. They catch a range read from the wrong place or
      // with a lost comma, for example 23 instead of 2,3.
      EXPECT_GT(range->low, 0.5) << entries[i];
      EXPECT_LE(range->low, range->high) << entries[i];
      EXPECT_LE(range->high, 3.1) << entries[i];
    }
  }
  const std::optional<StyleRange> tripel = StyleCarbonationRange(StyleIndex("Belgian Tripel"));
  ASSERT_TRUE(tripel);
  // Compared exactly, so the parser has to yield the same double as the literal.
  EXPECT_EQ(tripel->low, 2.4);
  EXPECT_EQ(tripel->high, 3.0);
  // kStyleCount is one past the last index and has to give an empty range, not a read beyond the
  // list.
  EXPECT_FALSE(StyleCarbonationRange(kStyleCount));
}

TEST(CompanionView, ShownNumbersFollowTheFieldsFormat) {
  // The same window under a full stop: the view reads and shows in the
  // format the fields hand over, as the calculation does.
  MemoryFields fields({{"OG_BN", "12"},
                       {"FG_BN", "3"},
                       {"nb_okno", "2.5"},
                       {"tp_okno", "20"},
                       {"vp_okno", "20"},
                       {"OG_R", "12"},
                       {"vrdd_okno", "0"}},
                      '.');
  // StartInputs takes the same separator as the fields. With a comma here, the factor would start
  // as "1,04" and not read as a number under a full stop.
  Inputs inputs = StartInputs('.');
  EXPECT_EQ(inputs.correction_factor, "1.04");
  inputs.gravity_sg = "1.048";
  // An empty record stands for a window that never ran, which is enough because none of the
  // figures checked below needs a run.
  const View view = ComputeView(fields, std::nullopt, CalculationRecord{}, inputs);
  ExpectShown(view, {{"Sucrose500", "3.2"},
                     {"SugarGlucose", "132.8"},
                     {"BottlePressureBar", "1.91"},
                     {"AbvBeer", "4.8"},
                     {"SgBalling", "12.0"}});
  EXPECT_EQ(NonEmpty(view, Kind::kMessage), std::vector<std::string>{});
}

// The classic window's gravity fields with their change handlers, as the
// front end's WriteField runs them.
struct GravityWindow : ClassicWindow {
  // The handlers are added after the base constructor has filled the fields, so they act only on
  // later writes. Each takes the window as its argument and captures nothing.
  GravityWindow() {
    OnChange("OG_BN", [](MemoryFields& f) { GravityChanged(f, kOriginalGravity); });
    OnChange("FG_BN", [](MemoryFields& f) { GravityChanged(f, kFinalGravity); });
  }
};

// Writing back must have the same effect as typing the number, including the fields that the
// change handler keeps in step.
TEST(CompanionView, WriteBackRunsTheChangeHandlerAsTyping) {
  GravityWindow fields;
  Inputs inputs = StartInputs(',');
  inputs.gravity_sg = "1,06";  // 14,845 deg Blg, shown 14,8; its density 1,0598 shows 1,06
  // True means that a value was written; with an unusable entry nothing is written and the result
  // is false.
  ASSERT_TRUE(WriteBack(fields, WriteSource::kSgAsOriginal, inputs, std::nullopt));
  EXPECT_EQ(fields.Text("OG_BN"), "14,8");
  // Written by the change handler, not by WriteBack itself, so this and the density below prove
  // that the handler ran.
  EXPECT_EQ(fields.Text("OG_R"), "14,8");
  EXPECT_EQ(fields.Text("OG_BN_G"), "1,06");

  inputs.original_brix = "12,48";
  inputs.final_brix = "6,5";
  ASSERT_TRUE(WriteBack(fields, WriteSource::kRefractometerFinal, inputs, std::nullopt));
  // Terrill's 1,0125093 as 3,253 deg Blg; its density 1,01237 shows 1,012.
  EXPECT_EQ(fields.Text("FG_BN"), "3,3");
  EXPECT_EQ(fields.Text("FG_BN_G"), "1,013");
  EXPECT_EQ(fields.Text("OG_BN"), "14,8");  // the other field is left alone

  // 2,3-2,8 v/v: its middle as a brewer would type it.
  ASSERT_TRUE(
      WriteBack(fields, WriteSource::kStyleMidpoint, inputs, StyleIndex("American Amber Ale")));
  // (2,3 + 2,8) / 2 = 2,55, written with two decimals because one would move it off the middle.
  EXPECT_EQ(fields.Text("nb_okno"), "2,55");
}

// Checks three things against each other for the same entries: the text a source would write,
// whether its button is enabled, and what really lands in the field.
TEST(CompanionView, EachButtonWritesItsOwnSourceOrNothing) {
  struct Case {
    const char* name = nullptr;
    const char* sg = nullptr;
    const char* original_brix = nullptr;
    const char* final_brix = nullptr;
    // An empty optional means that the source has nothing to write and its button is disabled.
    std::optional<std::string> sg_text;
    std::optional<std::string> brix_original;
    std::optional<std::string> refractometer_final;
  };
  // Each source is judged by its own entries. With 12 and 14 Brix in the wrong order, the original
  // still converts, 12 / 1,04 = 11,54, shown 11,5, and only the final is refused. An unreadable
  // Brix likewise leaves the SG buttons working.
  const Case cases[] = {
      {"SG only", "1,048", "", "", "12,0", std::nullopt, std::nullopt},
      // Both typed: each button says which it writes.
      {"Brix and SG", "1,06", "12,48", "", "14,8", "12,0", std::nullopt},
      {"both Brix", "", "12,48", "6,5", std::nullopt, "12,0", "3,3"},
      {"readings in the wrong order", "", "12", "14", std::nullopt, "11,5", std::nullopt},
      {"bad Brix, good SG", "1,048", "dwanaście", "", "12,0", std::nullopt, std::nullopt},
      {"SG out of range", "1,5", "", "", std::nullopt, std::nullopt, std::nullopt},
      {"nothing", "", "", "", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Inputs inputs = StartInputs(',');
    inputs.gravity_sg = c.sg;
    inputs.original_brix = c.original_brix;
    inputs.final_brix = c.final_brix;
    // Both SG sources expect the same text, as they differ only in the field they write to.
    const std::pair<WriteSource, std::optional<std::string>> sources[] = {
        {WriteSource::kSgAsOriginal, c.sg_text},
        {WriteSource::kSgAsFinal, c.sg_text},
        {WriteSource::kBrixOriginal, c.brix_original},
        {WriteSource::kRefractometerFinal, c.refractometer_final},
    };
    // A new window for each case, because the write at the end of the loop changes the gravity
    // that the next case relies on.
    GravityWindow fields;
    const View view = fields.Compute(std::nullopt, inputs);
    for (const auto& [source, text] : sources) {
      EXPECT_EQ(WriteBackText(source, inputs, std::nullopt, NumberFormat{','}), text) << c.name;
    }
    EXPECT_EQ(view.Enabled("WriteSgOriginal"), c.sg_text.has_value()) << c.name;
    EXPECT_EQ(view.Enabled("WriteBrixOriginal"), c.brix_original.has_value()) << c.name;
    EXPECT_EQ(view.Enabled("WriteBrixFinal"), c.refractometer_final.has_value()) << c.name;
    // Counted after the view and just before the write, so a refused WriteBack can be shown to
    // write nothing at all, not even the old text again.
    const long writes = fields.Count("write");
    EXPECT_EQ(WriteBack(fields, WriteSource::kBrixOriginal, inputs, std::nullopt),
              c.brix_original.has_value());
    // Falls back to "12", the worked example's own value, which has to be left in place when there
    // is no reading.
    EXPECT_EQ(fields.Text("OG_BN"), c.brix_original.value_or("12")) << c.name;
    if (!c.brix_original) {
      EXPECT_EQ(fields.Count("write"), writes) << c.name;
    }
  }
}

// The text takes only the decimals it needs: 2,4-2,6 gives "2,5" and not "2,50", and the separator
// follows the format passed in.
TEST(CompanionView, StyleMidpointIsTheMiddleOfTheChosenRange) {
  const Inputs inputs = StartInputs(',');
  EXPECT_EQ(WriteBackText(WriteSource::kStyleMidpoint, inputs, StyleIndex("Vienna Lager"),
                          NumberFormat{','}),
            "2,5");  // 2,4-2,6
  EXPECT_EQ(WriteBackText(WriteSource::kStyleMidpoint, inputs, StyleIndex("Belgian Tripel"),
                          NumberFormat{'.'}),
            "2.7");  // 2,4-3,0
  // No range, no selection and an index past the list all end the same way, with nothing to write.
  EXPECT_EQ(
      WriteBackText(WriteSource::kStyleMidpoint, inputs, StyleIndex("Dry Mead"), NumberFormat{','}),
      std::nullopt);
  EXPECT_EQ(WriteBackText(WriteSource::kStyleMidpoint, inputs, std::nullopt, NumberFormat{','}),
            std::nullopt);
  EXPECT_EQ(WriteBackText(WriteSource::kStyleMidpoint, inputs, kStyleCount, NumberFormat{','}),
            std::nullopt);
}

// Ties the button table to the code behind it: the field a button names as related must be the one
// its action writes to, or the user would see a different field change.
TEST(CompanionViewAndTable, EachButtonWritesTheClassicFieldItNames) {
  for (const Binding& row : kBindings) {
    const std::optional<WriteSource> source = WriteSourceOf(row.action);
    const Control& control = Table::At(Table::IndexOf(row.control));
    // Rows for other kinds of control only recompute, so their action must not map to a write
    // source.
    if (control.kind != Kind::kButton) {
      EXPECT_FALSE(source) << row.control;
      continue;
    }
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(source) << row.control;
    EXPECT_EQ(WriteBackField(*source), control.related) << row.control;
  }
}

// The table and kInputMembers are kept separately, so an input added to one alone would be shown
// but never read, or the reverse. Sets are compared, so the order in either list does not matter.
TEST(CompanionViewAndTable, TheViewReadsExactlyTheTablesInputsEachWithItsMessage) {
  std::set<std::string_view> inputs;
  for (const Control& control : kControls) {
    if (control.kind == Kind::kInput) inputs.insert(control.name);
  }
  std::set<std::string_view> members;
  for (const InputMember& member : kInputMembers) members.insert(member.control);
  EXPECT_EQ(members, inputs);

  for (const std::string_view input : inputs) {
    // Counted rather than just found: with no message control an error would go unseen, and with
    // two it is unclear which one belongs to the entry.
    int messages = 0;
    for (const Control& control : kControls) {
      if (control.kind == Kind::kMessage && control.related == input) ++messages;
    }
    EXPECT_EQ(messages, 1) << input;
  }
}

// SetInput works by control name, so a front end can pass on an edit without knowing the members
// of Inputs.
TEST(CompanionView, InputsAreSetByTheirControlNames) {
  Inputs inputs = StartInputs(',');
  EXPECT_EQ(inputs.storage_c, "20");
  EXPECT_EQ(inputs.keg_c, "4");
  EXPECT_EQ(inputs.correction_factor, "1,04");
  EXPECT_EQ(inputs.bottle_ml, "");
  EXPECT_TRUE(SetInput(inputs, "KegTemp", "2"));
  EXPECT_EQ(inputs.keg_c, "2");
  // An output's name and a classic window's field are both refused, so neither can be mistaken for
  // an entry of the companion.
  EXPECT_FALSE(SetInput(inputs, "Reserve330", "1"));
  EXPECT_FALSE(SetInput(inputs, "OG_BN", "1"));
}

}  // namespace
}  // namespace speise::companion
