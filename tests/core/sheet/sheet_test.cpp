// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling sheet: made from the worked example's calculation as the
// windows show it, refused while the results do not stand, and made from
// texts alone as a bottling-log entry gives them.
#include "core/sheet/sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/classic/calculation_record.h"
#include "core/classic/memory_fields.h"
#include "core/classic/run_binding.h"
#include "core/classic/style_list.h"
#include "core/classic/window_behaviour.h"
#include "core/companion/companion_view.h"
#include "core/sheet/current_calculation.h"
#include "core/sheet/log_entry_source.h"
#include "core/sheet/sheet_texts.h"
#include "tests/fixtures/worked_example.h"

namespace speise::sheet {
namespace {

constexpr char kComma = ',';

// The classic window under pl_PL holding the worked example's inputs.
struct ClassicWindow : MemoryFields {
  // The base is built before the members, so its texts come from a static function that needs no
  // finished object.
  ClassicWindow() : MemoryFields(StartTexts(), kComma) {}

  // Result fields start out present but empty, so a text found in one after a run was put there by
  // that run. emplace keeps an entry that already exists: a field named twice holds its first
  // text.
  static Texts StartTexts() {
    Texts texts{{"OG_BN_G", "1,048"}, {"FG_BN_G", "1,012"}};
    for (const auto& [field, text] : worked_example::kInputs) {
      texts.emplace(field, worked_example::WithSeparator(text, kComma));
    }
    for (const auto& [field, text] : worked_example::kResults) texts.emplace(field, "");
    return texts;
  }

  // Runs what a click on Button1 is bound to, on these fields and with record, and returns whether
  // the run was clean. Current relies on both afterwards, so it has to be called on the same
  // window.
  bool Calculate() {
    return RunBinding(*this, behaviour::BindingOf("Button1", behaviour::Event::kClick), record)
        .IsClean();
  }

  // The view and the sheet source are made from the same fields, style, record and inputs, so the
  // two cannot describe different states. The date is a fixed text, which lets a test compare it.
  CurrentSheet Current(std::optional<std::size_t> style, const companion::Inputs& own) {
    const companion::View view = companion::ComputeView(*this, style, record, own);
    return FromCurrentCalculation(*this, style, record, own, view, "18.12.2026");
  }

  // Passed to the run by Calculate and then by Current to both the view and the sheet source. In a
  // fresh window it stands for no run yet.
  CalculationRecord record;
};

// Throws when no style has the name, so a wrong name ends the test instead of handing on a false
// index.
std::size_t StyleIndex(std::string_view name) {
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    if (StyleAt(i).name == name) return i;
  }
  throw std::out_of_range(std::string(name));
}

// Returns a reference into the sheet, so the sheet must outlive it; the tests keep theirs in a
// local variable. Among equal headings the first one wins.
const Section& SectionOf(const Sheet& sheet, std::string_view heading) {
  for (const Section& section : sheet.sections) {
    if (section.heading == heading) return section;
  }
  throw std::out_of_range(std::string(heading));
}

const Line& LineOf(const Section& section, std::string_view label) {
  for (const Line& line : section.lines) {
    if (line.label == label) return line;
  }
  throw std::out_of_range(std::string(label));
}

// The note must match in full; a longer note that contains the text does not count.
bool HasNote(const Section& section, std::string_view note) {
  return std::find(section.notes.begin(), section.notes.end(), note) != section.notes.end();
}

TEST(Sheet, RefusedWithTheCompanionsWordsWhileResultsDoNotStand) {
  struct Case {
    const char* what;
    const char* og_before_run;  // nullptr: no "Oblicz"
    const char* og_after_run;   // nullptr: unchanged since
    std::string_view refusal;
  };
  // The second row runs on 12 and only then turns the field to 13. The third types 12x before the
  // run and leaves it there, so the run itself is at fault and not a later change.
  const Case cases[] = {
      {"no run yet", nullptr, nullptr, companion::kNeedsCalculation},
      {"an input typed after the run", "12", "13", companion::kInputsChanged},
      {"a run that stopped on an unreadable input", "12x", nullptr, companion::kRunStopped},
  };
  for (const Case& c : cases) {
    ClassicWindow fields;
    if (c.og_before_run != nullptr) {
      fields.Set("OG_BN", c.og_before_run);
      // The outcome is not checked because the third row's run is expected to stop.
      fields.Calculate();
    }
    if (c.og_after_run != nullptr) fields.Set("OG_BN", c.og_after_run);
    const CurrentSheet current = fields.Current(std::nullopt, companion::StartInputs(kComma));
    EXPECT_FALSE(current.source.has_value()) << c.what;
    EXPECT_EQ(current.refusal, c.refusal) << c.what;
  }
}

TEST(Sheet, WorkedExampleAsTheWindowsShowIt) {
  ClassicWindow fields;
  ASSERT_TRUE(fields.Calculate());
  companion::Inputs own = companion::StartInputs(kComma);
  // An own size gives the bottle table its fourth row; without one it has three.
  own.bottle_ml = "1000";
  const std::size_t style = StyleIndex("American Amber Ale");
  // Worked out from the same arguments as the view inside Current, so its texts are the ones the
  // sheet has to repeat.
  const companion::View view = companion::ComputeView(fields, style, fields.record, own);
  const CurrentSheet current = fields.Current(style, own);
  ASSERT_TRUE(current.source.has_value()) << current.refusal;
  const Sheet sheet = MakeSheet(*current.source);

  EXPECT_EQ(sheet.title, kTitle);
  EXPECT_EQ(sheet.name, "");
  EXPECT_EQ(sheet.date, "18.12.2026");

  // Every input and result as the fields hold it, under its accessible
  // name with the unit apart.
  const Section& inputs = SectionOf(sheet, kInputsHeading);
  // The loop below reads both lists at the same index, so equal lengths must be settled first.
  // Comparing by index also pins the order of the lines.
  ASSERT_EQ(inputs.lines.size(), worked_example::kInputs.size());
  for (std::size_t i = 0; i < inputs.lines.size(); ++i) {
    EXPECT_EQ(inputs.lines[i].value,
              worked_example::WithSeparator(worked_example::kInputs[i].text, kComma));
  }
  const Section& results = SectionOf(sheet, kResultsHeading);
  ASSERT_EQ(results.lines.size(), worked_example::kResults.size());
  for (std::size_t i = 0; i < results.lines.size(); ++i) {
    EXPECT_EQ(results.lines[i].value,
              worked_example::WithSeparator(worked_example::kResults[i].text, kComma));
  }
  struct Named {
    const Section& section;
    std::string_view label;
    std::string_view unit;
  };
  // A unit that ends the name is split off into its own text. In the first label "w °Blg" stands
  // in the middle, so it stays in the label and the unit is empty.
  for (const Named& named :
       {Named{inputs, "Gęstosci brzeczki w °Blg, nastawnej", ""},
        Named{inputs, "Temperatura", "°C"}, Named{inputs, "Gęstosc rezerwy", "°Blg"},
        Named{results, "Stopień odfermentowania", "% masowy"},
        Named{results, "Objętosc rezerwy", "dm3"},
        Named{results, "Do rezerwy trzeba dodac", "g cukru"}}) {
    EXPECT_EQ(LineOf(named.section, named.label).unit, named.unit) << named.label;
  }

  // The style and its range from the list (2,3 to 2,8 volumes).
  const Section& style_section = SectionOf(sheet, kStyleHeading);
  EXPECT_EQ(LineOf(style_section, kStyleLabel).value, "American Amber Ale");
  EXPECT_EQ(LineOf(style_section, kStyleRangeLabel).value, "2,3–2,8");
  EXPECT_EQ(LineOf(style_section, kStyleRangeLabel).unit, "v/v");

  // The per-bottle table holds what the companion shows, the own size last.
  const Section& bottles = SectionOf(sheet, "Na butelkę");
  ASSERT_EQ(bottles.table.rows.size(), 4U);
  // One row for each bottle size, with reserve, sucrose and bottle count in the order of the
  // table's columns.
  const char* sizes[][3] = {{"Reserve330", "Sucrose330", "Bottles330"},
                            {"Reserve500", "Sucrose500", "Bottles500"},
                            {"Reserve750", "Sucrose750", "Bottles750"},
                            {"ReserveOwn", "SucroseOwn", "BottlesOwn"}};
  for (std::size_t row = 0; row < 4; ++row) {
    ASSERT_EQ(bottles.table.rows[row].size(), bottles.table.headings.size());
    for (std::size_t column = 0; column < 3; ++column) {
      // Column 0 holds the bottle size itself, so the figures start one column further right.
      EXPECT_EQ(bottles.table.rows[row][column + 1], view.Text(sizes[row][column]))
          << sizes[row][column];
      // Equality alone would also hold for a dash on both sides; this demands a figure that was
      // really worked out.
      EXPECT_NE(bottles.table.rows[row][column + 1], kNoFigure) << sizes[row][column];
    }
  }
  EXPECT_EQ(bottles.table.rows[3][0], "własna, 1000 ml");

  // Pressures in bar with psi beside, at the temperatures typed.
  const Section& pressure = SectionOf(sheet, "Ciśnienie CO₂");
  const Line& bottle = LineOf(pressure, "Nadciśnienie w butelce");
  EXPECT_EQ(bottle.value, view.Text("BottlePressureBar"));
  // The psi figure goes into the unit text, so the line's value stays a plain number in bar.
  EXPECT_EQ(bottle.unit, "bar (" + view.Text("BottlePressurePsi") + " psi)");
  EXPECT_EQ(LineOf(pressure, "Temperatura kega").value, "4");
  EXPECT_EQ(LineOf(pressure, "Nasycenie CO₂").value, view.Text("Co2Mass"));

  const Section& alcohol = SectionOf(sheet, "Zawartość alkoholu");
  EXPECT_EQ(LineOf(alcohol, "Po refermentacji").value, view.Text("AbvAfter"));
  EXPECT_EQ(LineOf(alcohol, "Po refermentacji").unit, "% obj.");
}

// A log entry keeps texts only; what it lacks prints as a dash, and nothing
// is worked out again.
TEST(Sheet, FromTextsAsALogEntryKeepsThem) {
  SheetSource entry;
  entry.name = "APA #12";
  entry.date = "15.12.2026 18:04";
  entry.separator = '.';
  // Just one result and two companion figures are given; the dashes expected further down come
  // from what is left out here.
  entry.classic = {{"ObRez", "1.8"}};
  entry.figures = {{"Reserve500", "41"}, {"BottlePressureBar", "1.91"}};

  struct Case {
    const char* style;
    const char* range;  // nullptr: no range line
  };
  // An empty style drops the range line altogether, while a name without a known range keeps the
  // line and prints a dash.
  for (const Case& c : {Case{"", nullptr}, Case{"American Pale Ale", "2.3–2.8"},
                        Case{"Dry Mead", "—"}, Case{"Not in the list", "—"}}) {
    // The same entry is reused, so the sheet made after the loop carries the last style of the
    // table.
    entry.style = c.style;
    const Sheet sheet = MakeSheet(entry);
    EXPECT_EQ(sheet.name, "APA #12");
    const Section& style = SectionOf(sheet, kStyleHeading);
    EXPECT_EQ(LineOf(style, kStyleLabel).value, *c.style == '\0' ? kNoStyle : c.style);
    if (c.range == nullptr) {
      EXPECT_EQ(style.lines.size(), 1U) << c.style;
    } else {
      EXPECT_EQ(LineOf(style, kStyleRangeLabel).value, c.range) << c.style;
    }
  }

  const Sheet sheet = MakeSheet(entry);
  EXPECT_EQ(LineOf(SectionOf(sheet, kResultsHeading), "Objętosc rezerwy").value, "1.8");
  EXPECT_EQ(LineOf(SectionOf(sheet, kResultsHeading), "Masa rezerwy").value, kNoFigure);
  const Section& bottles = SectionOf(sheet, "Na butelkę");
  // No own size typed: no row for it.
  ASSERT_EQ(bottles.table.rows.size(), 3U);
  // Row 1 is the half-litre bottle: column 1 holds its reserve, column 2 its sucrose, which the
  // entry lacks.
  EXPECT_EQ(bottles.table.rows[1][1], "41");
  EXPECT_EQ(bottles.table.rows[1][2], kNoFigure);
  EXPECT_TRUE(HasNote(bottles, "Do butelki dodaj rezerwę albo sacharozę, nie jedno i drugie."));
  const Section& pressure = SectionOf(sheet, "Ciśnienie CO₂");
  // A pressure without its psi keeps its bar; one not shown has no unit.
  EXPECT_EQ(LineOf(pressure, "Nadciśnienie w butelce").unit, "bar");
  EXPECT_EQ(LineOf(pressure, "Ustawienie reduktora kega").value, kNoFigure);
  EXPECT_EQ(LineOf(pressure, "Ustawienie reduktora kega").unit, "");
}

// A kept entry prints as it was kept, in the reader's separator, whichever
// separator it was kept in; what the companion did not show prints as a dash.
TEST(Sheet, FromALogEntryInTheReadersSeparator) {
  log::Entry entry;
  entry.name = "APA #12";
  entry.separator = kComma;
  entry.style = "American Pale Ale";
  for (std::size_t i = 0; i < worked_example::kInputs.size(); ++i) {
    entry.classic[i] = worked_example::WithSeparator(worked_example::kInputs[i].text, kComma);
  }
  // Inputs and results share one array, with the results starting at kClassicInputCount, so that
  // offset must agree with the number of inputs filled above.
  for (std::size_t i = 0; i < worked_example::kResults.size(); ++i) {
    entry.classic[log::kClassicInputCount + i] =
        worked_example::WithSeparator(worked_example::kResults[i].text, kComma);
  }
  // Filled by position: the second text, 20, is the storage temperature looked up below, and an
  // empty text is an input that was not typed.
  entry.companion_inputs = {"", "20", "4", "", "", "", "1,04"};
  // 21,8 dm3 of beer with reserve fills floor(21800 / 500) = 43 bottles of 0,5 l.
  entry.companion_figures = {{"Bottles500", "43"}, {"BottlePressureBar", "1,91"}};

  // The entry is kept with commas, so the first pass has to turn 1,91 into 1.91 and the second has
  // to leave it alone. The date goes in as finished text and is the same in both.
  for (const char separator : {'.', kComma}) {
    const Sheet sheet = MakeSheet(FromLogEntry(entry, separator, "2026-12-15 19:04"));
    EXPECT_EQ(sheet.name, "APA #12");
    EXPECT_EQ(sheet.date, "2026-12-15 19:04");
    const Section& inputs = SectionOf(sheet, kInputsHeading);
    ASSERT_EQ(inputs.lines.size(), worked_example::kInputs.size());
    for (std::size_t i = 0; i < inputs.lines.size(); ++i) {
      EXPECT_EQ(inputs.lines[i].value,
                worked_example::WithSeparator(worked_example::kInputs[i].text, separator));
    }
    const Section& results = SectionOf(sheet, kResultsHeading);
    ASSERT_EQ(results.lines.size(), worked_example::kResults.size());
    for (std::size_t i = 0; i < results.lines.size(); ++i) {
      EXPECT_EQ(results.lines[i].value,
                worked_example::WithSeparator(worked_example::kResults[i].text, separator));
    }
    EXPECT_EQ(LineOf(SectionOf(sheet, kStyleHeading), kStyleRangeLabel).value,
              separator == '.' ? "2.3–2.8" : "2,3–2,8");

    const Section& bottles = SectionOf(sheet, "Na butelkę");
    ASSERT_EQ(bottles.table.rows.size(), 3U);  // no own size kept
    EXPECT_EQ(bottles.table.rows[1][3], "43");
    // The entry holds no count for the smallest bottle, and a dash is expected even though the
    // calculation's inputs and results are all there.
    EXPECT_EQ(bottles.table.rows[0][3], kNoFigure);
    const Section& pressure = SectionOf(sheet, "Ciśnienie CO₂");
    EXPECT_EQ(LineOf(pressure, "Nadciśnienie w butelce").value, separator == '.' ? "1.91" : "1,91");
    EXPECT_EQ(LineOf(pressure, "Temperatura przechowywania").value, "20");
    EXPECT_EQ(LineOf(SectionOf(sheet, "Zawartość alkoholu"), "Po refermentacji").value, kNoFigure);
  }
}

// A status line or warning the companion showed goes on the sheet with its group.
TEST(Sheet, StatusLinesAndWarningsGoWithTheirGroup) {
  ClassicWindow fields;
  // Typed before the run, so the results stand for it; a carbonation of 4 is enough to raise the
  // bottle warning.
  fields.Set("nb_okno", "4");
  ASSERT_TRUE(fields.Calculate());
  companion::Inputs own = companion::StartInputs(kComma);
  const companion::View view = companion::ComputeView(fields, std::nullopt, fields.record, own);
  // Without a warning the last check would prove nothing, so the test stops here if none was
  // raised.
  ASSERT_FALSE(view.Text("BottleWarning").empty());
  const CurrentSheet current = fields.Current(std::nullopt, own);
  ASSERT_TRUE(current.source.has_value());
  const Sheet sheet = MakeSheet(*current.source);
  const Section& pressure = SectionOf(sheet, "Ciśnienie CO₂");
  EXPECT_TRUE(HasNote(pressure, view.Text("BottleWarning")));
}

}  // namespace
}  // namespace speise::sheet
