// SPDX-License-Identifier: GPL-3.0-or-later
// The live handlers' arithmetic over recorded fields: the density that
// follows a gravity, the refill of an emptied field with its nested run, and
// the spin steps with their limits.
#include "core/classic/live_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/classic/memory_fields.h"
#include "core/number/errors.h"

namespace speise {
namespace {

// The gravity fields at their start texts, their handlers wired as in the window.
struct GravityFields : MemoryFields {
  GravityFields()
      : MemoryFields(
            {{"OG_BN", "0"}, {"FG_BN", "0"}, {"OG_R", "0"}, {"OG_BN_G", "1"}, {"FG_BN_G", "1"}}) {
    OnChange("OG_BN", [](MemoryFields& f) { GravityChanged(f, kOriginalGravity); });
    OnChange("FG_BN", [](MemoryFields& f) { GravityChanged(f, kFinalGravity); });
  }
  // The user's edit: the text changes, then the handler runs.
  void Type(std::string_view control, std::string_view text, const GravityField& field) {
    Set(control, text);
    GravityChanged(*this, field);
  }
};

TEST(GravityChanged, DensityToThreeDecimalsAndTheCopyToTheReserve) {
  const std::pair<const char*, const char*> rows[] = {
      {"0", "1"},      {"12", "1.048"},  {"12.5", "1.05"},  {"20", "1.083"},
      {"-5", "0.981"}, {"12.", "1.048"}, {" 1e1 ", "1.04"}, {"1", "1.004"}};
  for (const auto& [gravity, density] : rows) {
    GravityFields fields;
    fields.Type("OG_BN", gravity, kOriginalGravity);
    EXPECT_EQ(fields.Text("OG_BN_G"), density) << gravity;
    EXPECT_EQ(fields.Text("OG_R"), gravity) << gravity;
    fields.Type("FG_BN", gravity, kFinalGravity);
    EXPECT_EQ(fields.Text("FG_BN_G"), density) << gravity;
  }
}

TEST(GravityChanged, OrderOfCallsForOneKeystroke) {
  GravityFields fields;
  fields.Type("OG_BN", "12", kOriginalGravity);
  EXPECT_EQ(fields.Trace(), (std::vector<std::string>{"read OG_BN", "read OG_BN", "write OG_R 12",
                                                      "read OG_BN", "write OG_BN_G 1.048"}));
}

TEST(GravityChanged, EmptiedFieldRefillsWithZeroThroughANestedRun) {
  GravityFields fields;
  fields.Set("OG_R", "7").Set("OG_BN_G", "1.048");
  fields.Type("OG_BN", "", kOriginalGravity);
  const std::vector<std::string> one_run = {"read OG_BN", "write OG_R 0", "read OG_BN",
                                            "write OG_BN_G 1"};
  std::vector<std::string> expected = {"read OG_BN", "write OG_BN 0", "read OG_BN"};
  expected.insert(expected.end(), one_run.begin(), one_run.end());  // nested, inside the write
  expected.insert(expected.end(), one_run.begin(), one_run.end());  // the outer run goes on
  EXPECT_EQ(fields.Trace(), expected);
  EXPECT_EQ(fields.Text("OG_BN"), "0");
  EXPECT_EQ(fields.Text("OG_R"), "0");
  EXPECT_EQ(fields.Text("OG_BN_G"), "1");
}

TEST(GravityChanged, FinalGravityLeavesTheReserveAlone) {
  GravityFields fields;
  fields.Set("OG_R", "13");
  fields.Type("FG_BN", "", kFinalGravity);
  EXPECT_EQ(fields.Text("FG_BN"), "0");
  EXPECT_EQ(fields.Text("FG_BN_G"), "1");
  EXPECT_EQ(fields.Text("OG_R"), "13");
  EXPECT_EQ(fields.Count("write OG_R"), 0);
}

TEST(GravityChanged, FailuresKeepTheDensityAndTheCopyMade) {
  struct Row {
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      {"-", "'-' is not a valid floating point value"},
      {"  ", "'  ' is not a valid floating point value"},
      {"12,5", "'12,5' is not a valid floating point value"},
      {"2.4e10", "Invalid floating point operation"},  // density * 1000 beyond 64 bits
      {"4e156", "Floating point overflow"},            // the density beyond a double
      {"1e400", "Floating point overflow"},            // the gravity beyond a double
  };
  for (const Row& row : rows) {
    GravityFields fields;
    fields.Set("OG_BN_G", "1.048");
    try {
      fields.Type("OG_BN", row.text, kOriginalGravity);
      ADD_FAILURE() << row.text << " raised nothing";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), row.message);
    }
    EXPECT_EQ(fields.Text("OG_R"), row.text);
    EXPECT_EQ(fields.Text("OG_BN_G"), "1.048") << row.text;
  }
}

TEST(GravityChanged, CommaSeparatorReadsAndShowsCommas) {
  GravityFields fields;
  fields.SetDecimalSeparator(',');
  fields.Type("OG_BN", "12,5", kOriginalGravity);
  EXPECT_EQ(fields.Text("OG_BN_G"), "1,05");
  EXPECT_THROW(fields.Type("OG_BN", "12.5", kOriginalGravity), EConvertError);
}

// One spin field, with every intermediate text kept.
struct SpinFields : MemoryFields {
  SpinFields(const SpinRange& spin_range, std::string_view start)
      : MemoryFields(Texts{{std::string(spin_range.field), std::string(start)}}),
        range(spin_range) {}
  std::string Click(Step step) {
    StepField(*this, range, step);
    return Text(range.field);
  }
  const SpinRange& range;
};

TEST(StepField, RunsFromTheStartTextsToTheLimits) {
  struct Row {
    const char* name;
    const SpinRange& range;
    const char* start;
    Step step;
    int clicks;
    const char* end;
  };
  const Row rows[] = {
      {"nb up", kCarbonationRange, "2", Step::kUp, 27, "4.7"},
      {"nb down", kCarbonationRange, "2", Step::kDown, 10, "1"},
      {"tp up", kTemperatureRange, "20", Step::kUp, 20, "22"},
      {"tp down", kTemperatureRange, "20", Step::kDown, 150, "5"},
      {"vp down", kVolumeRange, "20", Step::kDown, 190, "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpinFields fields(row.range, row.start);
    std::string text;
    for (int i = 1; i <= row.clicks; ++i) {
      text = fields.Click(row.step);
      // Rounding errors never pile up: each step starts from the text shown.
      ASSERT_LE(text.size() - std::min(text.size(), text.find('.')), 2U) << text;
      if (i < row.clicks) {
        ASSERT_NE(text, row.end) << "reached early, click " << i;
      }
    }
    EXPECT_EQ(text, row.end);
    EXPECT_EQ(fields.Click(row.step), row.end) << "stepped past the limit";
  }
}

TEST(StepField, VolumeHasNoUpperLimit) {
  SpinFields fields(kVolumeRange, "99.9");
  EXPECT_EQ(fields.Click(Step::kUp), "100");
  fields.Set("vp_okno", "1e20");
  EXPECT_EQ(fields.Click(Step::kUp), "1E20");
}

TEST(StepField, ConditionIsTestedOnTheValueReadBeforeTheStep) {
  struct Row {
    const SpinRange& range;
    const char* start;
    Step step;
    const char* end;
  };
  const Row rows[] = {
      {kCarbonationRange, "1.05", Step::kDown, "0.95"},
      {kCarbonationRange, "4.65", Step::kUp, "4.75"},
      {kCarbonationRange, "4.70", Step::kUp, "4.7"},  // at the limit: rewritten, not stepped
      {kCarbonationRange, "1.0", Step::kDown, "1"},
      {kCarbonationRange, "4.6", Step::kUp, "4.7"},
      {kCarbonationRange, "0.5", Step::kUp, "0.6"},  // beyond one limit, the other way works
      {kTemperatureRange, "21.95", Step::kUp, "22.05"},
      {kTemperatureRange, "5.05", Step::kDown, "4.95"},
      {kTemperatureRange, "30", Step::kUp, "30"},
      {kVolumeRange, "0.5", Step::kDown, "0.5"},
      {kVolumeRange, "0.5", Step::kUp, "0.6"},
      {kVolumeRange, "-3", Step::kUp, "-2.9"},
      {kVolumeRange, " 2 ", Step::kDown, "1.9"},
  };
  for (const Row& row : rows) {
    SpinFields fields(row.range, row.start);
    EXPECT_EQ(fields.Click(row.step), row.end) << row.range.field << " " << row.start;
  }
}

TEST(StepField, UnreadableTextRaisesAndStaysAsTyped) {
  for (const char* text : {"", "abc", "2,5", "-", "1e400"}) {
    SpinFields fields(kCarbonationRange, text);
    EXPECT_THROW(fields.Click(Step::kUp), Exception) << text;
    EXPECT_EQ(fields.Text("nb_okno"), text);
    EXPECT_EQ(fields.Count("write"), 0) << text;
  }
}

TEST(StepField, CommaSeparatorShowsAComma) {
  SpinFields fields(kCarbonationRange, "2");
  fields.SetDecimalSeparator(',');
  EXPECT_EQ(fields.Click(Step::kUp), "2,1");
  EXPECT_EQ(fields.Click(Step::kDown), "2");
  fields.Set("nb_okno", "2.1");
  EXPECT_THROW(fields.Click(Step::kUp), EConvertError);
}

}  // namespace
}  // namespace speise
