// SPDX-License-Identifier: GPL-3.0-or-later
// The reserve calculation as the window sees it: the ordered calls on its
// fields, its notices, its five ways to end and what stays written on an error.
#include "core/classic/reserve_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/classic/memory_fields.h"
#include "core/number/errors.h"
#include "tests/fixtures/worked_example.h"

namespace speise {
namespace {

// The worked example's inputs, and stale texts in the result fields.
MemoryFields::Texts ExampleTexts() {
  MemoryFields::Texts texts;
  for (const auto& [field, text] : worked_example::kInputs) texts.emplace(field, text);
  for (const auto& [field, text] : worked_example::kResults) texts.emplace(field, "old");
  texts.insert_or_assign("mcdod_okno", "0");
  return texts;
}

struct ExampleFields : MemoryFields {
  ExampleFields() : MemoryFields(ExampleTexts()) {}
};

// The calls after the last write of ZC, for the end of a long run.
std::vector<std::string> TraceAfterLastZC(const MemoryFields& fields) {
  auto last = std::find_if(fields.Trace().rbegin(), fields.Trace().rend(),
                           [](const std::string& line) { return line.rfind("write ZC ", 0) == 0; });
  return {last.base() - 1, fields.Trace().end()};
}

const std::vector<std::string> kFiveReads = {"read OG_BN", "read FG_BN", "read nb_okno",
                                             "read tp_okno", "read vp_okno"};

std::vector<std::string> Concat(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::string kGravityNoticeLine =
    "notice popraw dane! | Gęstosc końcowa większa lub równa początkowej";
const std::string kConvergenceNoticeLine =
    "notice popraw dane! | Gęstosc końcowa zbyt bliska początkowej, rezerwa nie nadaje sie do "
    "refermentacji";
const std::string kRangeWarningLine =
    "notice UWAGA! | Gęstosc brzeczki nastawnej przekracza sprawdzony zakres. Wyniki będą mniej "
    "pewne";

TEST(ReserveCalculation, WorkedExampleCompletesWithTheFullTrace) {
  ExampleFields fields;
  ReserveCalculation(fields);
  EXPECT_EQ(fields.Trace(),
            Concat(kFiveReads,
                   {"write RFG_BN 4.7", "write RAtten 60.8", "read OG_R", "read OG_R",
                    "write RFG_R 7.3", "write ZCFw1L 76.5", "write ZC 126.16", "write ZC 136.56",
                    "write ZC 137.42", "write ObRez 1.8", "write mr_okno 1882",
                    "write vps_okno 21.8", "read vrdd_okno", "write mcdod_okno 137"}));
}

TEST(ReserveCalculation, WorkedExampleUnderEitherSeparatorShowsItsResults) {
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    ExampleFields fields;
    fields.SetDecimalSeparator(separator);
    for (const auto& [field, text] : worked_example::kInputs) {
      fields.Set(field, worked_example::WithSeparator(text, separator));
    }
    ReserveCalculation(fields);
    for (const auto& [field, text] : worked_example::kResults) {
      EXPECT_EQ(fields.Text(field), worked_example::WithSeparator(text, separator)) << field;
    }
  }
}

// The separator is asked for at each read and each show: a change of the
// user's setting while a notice is open counts from the next number on.
TEST(ReserveCalculation, SeparatorChangedBehindANoticeCountsFromTheNextNumber) {
  ExampleFields fields;
  // Read after the notice, so only readable under the new separator.
  fields.Set("OG_BN", "30").Set("OG_R", "12,5");
  fields.OnNotice([](MemoryFields& f) { f.SetDecimalSeparator(','); });
  ReserveCalculation(fields);
  EXPECT_EQ(fields.Trace()[5], kRangeWarningLine);
  // 0.1978 * 30 - 0.10054 + 0.80946 * 3 = 8.26184, the first show after the notice.
  EXPECT_EQ(fields.Text("RFG_BN"), "8,26");
  // The default reserve gravity follows it too.
  ExampleFields empty_reserve;
  empty_reserve.Set("OG_BN", "30").Set("OG_R", "");
  empty_reserve.OnNotice([](MemoryFields& f) { f.SetDecimalSeparator(','); });
  ReserveCalculation(empty_reserve);
  EXPECT_EQ(empty_reserve.Text("OG_R"), "0,001");
}

struct OutputsRow {
  const char* name;
  std::map<std::string, std::string> inputs;
  std::map<std::string, std::string> outputs;
};

TEST(ReserveCalculation, CompletedRunsGiveTheirOutputs) {
  const OutputsRow rows[] = {
      {"some reserve at hand", {{"vrdd_okno", "1"}}, {{"mcdod_okno", "61"}}},
      {"more reserve than needed", {{"vrdd_okno", "3"}}, {{"mcdod_okno", "0"}}},
      {"level below the carbonation held",
       {{"nb_okno", "0.5"}},
       {{"ZC", "-28.62"},
        {"ObRez", "-0.37"},
        {"mr_okno", "-392"},
        {"vps_okno", "19.6"},
        {"mcdod_okno", "0"}}},
      {"slow convergence",
       {{"FG_BN", "11"}},
       {{"ZC", "504.39"},
        {"ObRez", "60.05"},
        {"mr_okno", "62924"},
        {"vps_okno", "80"},
        {"mcdod_okno", "504"}}},
      {"reserve of gravity 0",
       {{"OG_R", "0"}},
       {{"RFG_R", "0"},
        {"ZCFw1L", "0"},
        {"ZC", "126.16"},
        {"ObRez", "0"},
        {"mr_okno", "0"},
        {"vps_okno", "20"},
        {"mcdod_okno", "0"}}},
      {"at 25 no warning", {{"OG_BN", "25"}}, {{"RFG_BN", "7.27"}}},
  };
  for (const OutputsRow& row : rows) {
    SCOPED_TRACE(row.name);
    ExampleFields fields;
    for (const auto& [control, text] : row.inputs) fields.Set(control, text);
    ReserveCalculation(fields);
    for (const auto& [control, text] : row.outputs) {
      EXPECT_EQ(fields.Text(control), text) << control;
    }
    EXPECT_EQ(fields.Count("notice"), 0);
  }
}

TEST(ReserveCalculation, PassCountsDecideConvergence) {
  struct Row {
    const char* final_gravity;
    const char* level;
    long zc_writes;
  };
  for (const Row row : {Row{"11", "2.5", 19}, Row{"11.3", "2.45", 177}}) {
    ExampleFields fields;
    fields.Set("FG_BN", row.final_gravity).Set("nb_okno", row.level);
    ReserveCalculation(fields);
    EXPECT_EQ(fields.Count("write ZC "), row.zc_writes) << row.final_gravity << " " << row.level;
    EXPECT_EQ(fields.Count("notice"), 0);
  }
}

TEST(ReserveCalculation, GravityNoticeEndsTheRunAfterTheFiveReads) {
  const std::pair<const char*, const char*> gravities[] = {
      {"0", "0"}, {"12", "12"}, {"12", "12.1"}};
  for (const auto& [og, fg] : gravities) {
    ExampleFields fields;
    fields.Set("OG_BN", og).Set("FG_BN", fg);
    ReserveCalculation(fields);
    EXPECT_EQ(fields.Trace(), Concat(kFiveReads, {kGravityNoticeLine})) << og << " " << fg;
  }
}

TEST(ReserveCalculation, EarlyStopAfterTheResidualExtract) {
  ExampleFields fields;
  fields.Set("OG_BN", "0").Set("FG_BN", "-1");
  ReserveCalculation(fields);
  EXPECT_EQ(fields.Trace(), Concat(kFiveReads, {"write RFG_BN -0.91"}));
  EXPECT_EQ(fields.Text("RAtten"), "old");
}

TEST(ReserveCalculation, RangeWarningComesFirstAndTheRunGoesOn) {
  ExampleFields fields;
  fields.Set("OG_BN", "25.1");
  ReserveCalculation(fields);
  ASSERT_GT(fields.Trace().size(), 6U);
  EXPECT_EQ(fields.Trace()[5], kRangeWarningLine);
  EXPECT_EQ(fields.Trace()[6], "write RFG_BN 7.29");
  EXPECT_EQ(fields.Trace().back().rfind("write mcdod_okno ", 0), 0U);
}

TEST(ReserveCalculation, ConvergenceNoticeOnPass201LeavesLaterOutputsUntouched) {
  struct Row {
    const char* level;
    const char* last_zc;
  };
  for (const Row row : {Row{"2.5", "28886.14"}, Row{"2.46", "5217.68"}}) {
    ExampleFields fields;
    fields.Set("FG_BN", "11.3").Set("nb_okno", row.level);
    ReserveCalculation(fields);
    EXPECT_EQ(fields.Count("write ZC "), 201);
    EXPECT_EQ(
        TraceAfterLastZC(fields),
        (std::vector<std::string>{std::string("write ZC ") + row.last_zc, kConvergenceNoticeLine}));
    for (const char* untouched : {"ObRez", "mr_okno", "vps_okno"}) {
      EXPECT_EQ(fields.Text(untouched), "old");
    }
    EXPECT_EQ(fields.Text("mcdod_okno"), "0");
    EXPECT_EQ(fields.Count("read vrdd_okno"), 0);
  }
}

TEST(ReserveCalculation, FastGrowingPassesEndInTheRoundingErrorOnPass83) {
  ExampleFields fields;
  fields.Set("FG_BN", "11.5");
  EXPECT_THROW(ReserveCalculation(fields), EInvalidOp);
  EXPECT_EQ(fields.Text("ZCFw1L"), "4.2");
  EXPECT_EQ(fields.Count("write ZC "), 82);  // pass 83 fails before its write
  EXPECT_EQ(fields.Trace().back().rfind("write ZC ", 0), 0U);
  EXPECT_EQ(fields.Count("notice"), 0);
}

TEST(ReserveCalculation, EmptyReserveGravityGetsAReadableDefault) {
  for (const char separator : {'.', ','}) {
    ExampleFields fields;
    fields.SetDecimalSeparator(separator);
    fields.Set("OG_R", "").Set("nb_okno", separator == '.' ? "2.5" : "2,5");
    ReserveCalculation(fields);
    const std::string minimal = std::string("0") + separator + "001";
    EXPECT_EQ(fields.Text("OG_R"), minimal);
    EXPECT_EQ(fields.Count("write OG_R " + minimal), 1);
    EXPECT_EQ(fields.Text("RFG_R"), "0");
    EXPECT_EQ(fields.Text("ZC"), separator == '.' ? "126.16" : "126,16");
    EXPECT_EQ(fields.Text("vps_okno"), "20");
    EXPECT_EQ(fields.Text("mcdod_okno"), "0");
  }
}

struct UnreadableRow {
  const char* control;
  std::vector<std::string> written;  // the writes made before the error
};

TEST(ReserveCalculation, UnreadableTextStopsAtItsReadKeepingEarlierWrites) {
  const std::vector<std::string> before_reserve = {"write RFG_BN 4.7", "write RAtten 60.8"};
  const UnreadableRow rows[] = {
      {"OG_BN", {}},
      {"FG_BN", {}},
      {"nb_okno", {}},
      {"tp_okno", {}},
      {"vp_okno", {}},
      {"OG_R", before_reserve},
      {"vrdd_okno",
       Concat(before_reserve,
              {"write RFG_R 7.3", "write ZCFw1L 76.5", "write ZC 126.16", "write ZC 136.56",
               "write ZC 137.42", "write ObRez 1.8", "write mr_okno 1882", "write vps_okno 21.8"})},
  };
  for (const std::string text : {"abc", "   ", "2,5", ""}) {
    for (const UnreadableRow& row : rows) {
      if (text.empty() && std::string(row.control) == "OG_R") continue;  // empty gets the default
      SCOPED_TRACE(std::string(row.control) + " holding '" + text + "'");
      ExampleFields fields;
      fields.Set(row.control, text);
      try {
        ReserveCalculation(fields);
        ADD_FAILURE() << "no error";
      } catch (const EConvertError& error) {
        EXPECT_EQ(error.what(), "'" + text + "' is not a valid floating point value");
      }
      std::vector<std::string> writes;
      for (const std::string& line : fields.Trace()) {
        if (line.rfind("write ", 0) == 0) writes.push_back(line);
      }
      EXPECT_EQ(writes, row.written);
      EXPECT_EQ(fields.Trace().back(), "read " + std::string(row.control));
    }
  }
}

TEST(ReserveCalculation, ReadsComeBeforeTheChecks) {
  ExampleFields unreadable;
  unreadable.Set("OG_BN", "0").Set("FG_BN", "0").Set("tp_okno", "abc");
  EXPECT_THROW(ReserveCalculation(unreadable), EConvertError);
  EXPECT_EQ(unreadable.Count("notice"), 0);

  ExampleFields hot;
  hot.Set("OG_BN", "0").Set("FG_BN", "0").Set("tp_okno", "1e200");
  EXPECT_THROW(ReserveCalculation(hot), EOverflow);  // the carbonation increase, step 6
  EXPECT_EQ(hot.Count("notice"), 0);

  ExampleFields beyond;
  beyond.Set("vp_okno", "1e400");
  EXPECT_THROW(ReserveCalculation(beyond), EOverflow);
  EXPECT_EQ(beyond.Count("write"), 0);
}

TEST(ReserveCalculation, HugeGravityWarnsThenFailsAtTheFirstRounding) {
  ExampleFields fields;
  fields.Set("OG_BN", "1e18");
  EXPECT_THROW(ReserveCalculation(fields), EInvalidOp);
  EXPECT_EQ(fields.Trace(), Concat(kFiveReads, {kRangeWarningLine}));
}

}  // namespace
}  // namespace speise
