// SPDX-License-Identifier: GPL-3.0-or-later
// The log's rules: which unnamed entries fall out, how an import merges,
// what a search by name finds, and the texts an entry loads back.
#include "core/log/log_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log/log_texts.h"

namespace speise::log {
namespace {

// Tests the log's rules on entries and stamps made from small numbers. IdOf pads a number with
// zeros to 32 characters and At turns seconds into a time stamp, so both sort as text just as
// their numbers do, and the expected results can be worked out by hand. Pruning and merging are
// given what the log keeps and answer with ids or positions, which the tests compare. Search,
// loading, the checks of ids and stamps, and the filling of messages are tested on plain texts.
std::string IdOf(int n) {
  std::string id = std::to_string(n);
  return std::string(32 - id.size(), '0') + id;
}

// Seconds after midnight of one day, as a stamp.
std::string At(int second) {
  char text[32];
  // Second 1000 becomes 00:16:40. The argument has to stay below 86400, or the hour would pass 23.
  std::snprintf(text, sizeof text, "2026-12-15T%02d:%02d:%02dZ", second / 3600, second / 60 % 60,
                second % 60);
  return text;
}

TEST(LogPruning, KeepsTheNewestUnnamedAndEveryNamedEntry) {
  std::vector<Stamp> kept;
  // 103 unnamed entries saved one a second, given out of order, and three
  // named ones older than all of them.
  for (int i = 0; i < 103; ++i) {
    // 103 is prime, so the multiples of 37 meet each remainder once: i = 1 gives 37, i = 3 gives
    // 111 - 103 = 8.
    const int n = (i * 37) % 103;  // a permutation of 0..102
    kept.push_back({IdOf(n), At(1000 + n), At(1000 + n), false});
  }
  // Seconds 200 to 202 lie before all the unnamed entries, so a rule that went by age alone would
  // drop these first.
  for (int n = 200; n < 203; ++n) kept.push_back({IdOf(n), At(n), At(n), true});

  std::vector<std::string> pruned = IdsToPrune(kept);
  // Sorted because the test claims which ids fall out, not in what order they are returned.
  std::sort(pruned.begin(), pruned.end());
  EXPECT_EQ(pruned, (std::vector<std::string>{IdOf(0), IdOf(1), IdOf(2)}));

  kept.resize(kUnnamedKept);  // exactly the number kept: nothing falls out
  EXPECT_TRUE(IdsToPrune(kept).empty());
}

TEST(LogPruning, EqualTimesFallOutByIdWhateverTheOrderGiven) {
  std::vector<Stamp> kept;
  // The <= makes one entry more than is kept, so exactly one must go; with all times equal, the
  // smallest id decides.
  for (int n = 0; n <= static_cast<int>(kUnnamedKept); ++n) {
    kept.push_back({IdOf(n), At(5), At(5), false});
  }
  const std::vector<std::string> forwards = IdsToPrune(kept);
  std::reverse(kept.begin(), kept.end());
  EXPECT_EQ(IdsToPrune(kept), forwards);
  EXPECT_EQ(forwards, std::vector<std::string>{IdOf(0)});
}

// The saved time is the same for each, so only the id and the time of change can steer the merge.
Entry Incoming(int id, int changed) {
  Entry entry;
  entry.id = IdOf(id);
  entry.saved = At(0);
  entry.changed = At(changed);
  return entry;
}

TEST(LogMerge, AddsNewIdsReplacesOnlyWithALaterChangeAndCounts) {
  const std::vector<Stamp> kept{{IdOf(1), At(0), At(10), false}, {IdOf(2), At(0), At(10), true}};
  struct Case {
    const char* what;
    std::vector<Entry> incoming;
    // Positions in incoming, not ids.
    std::vector<std::size_t> add, update;
    std::size_t skipped;
  };
  // When an id comes twice, the copy with the later change wins wherever it stands, and the other
  // is counted as skipped: changes 1 and 2 of a new id give add {1} and skipped 1. In each case
  // added, updated and skipped together make up the number of incoming entries.
  const Case cases[] = {
      {"a new id", {Incoming(3, 0)}, {0}, {}, 0},
      {"a later change", {Incoming(1, 11)}, {}, {0}, 0},
      {"the same change", {Incoming(1, 10)}, {}, {}, 1},
      {"an earlier change", {Incoming(2, 9)}, {}, {}, 1},
      {"the log itself again", {Incoming(1, 10), Incoming(2, 10)}, {}, {}, 2},
      {"a new id twice, the later copy last", {Incoming(4, 1), Incoming(4, 2)}, {1}, {}, 1},
      {"a new id twice, the later copy first", {Incoming(4, 2), Incoming(4, 1)}, {0}, {}, 1},
      {"a kept id twice, both later", {Incoming(1, 12), Incoming(1, 13)}, {}, {1}, 1},
      {"all at once", {Incoming(3, 0), Incoming(1, 11), Incoming(2, 10)}, {0}, {1}, 1},
  };
  for (const Case& c : cases) {
    const MergePlan plan = PlanMerge(kept, c.incoming);
    EXPECT_EQ(plan.add, c.add) << c.what;
    EXPECT_EQ(plan.update, c.update) << c.what;
    EXPECT_EQ(plan.skipped, c.skipped) << c.what;
  }
}

TEST(LogSearch, FindsANamePartInAnyCaseWithPolishLetters) {
  struct Case {
    const char* name;
    const char* query;
    bool found;
  };
  // An empty query finds everything, even an unnamed entry. Folding has to work on letters beyond
  // ASCII, such as Ż and ż, yet ł and l remain different letters.
  const Case cases[] = {
      {"APA #12", "apa", true},
      {"APA #12", "#1", true},
      {"APA #12", "", true},
      {"", "", true},
      {"APA #12", "ipa", false},
      {"", "a", false},
      {"Żółty Łosoś", "ŻÓŁTY", true},
      {"ŻÓŁTY ŁOSOŚ", "żółty łosoś", true},
      {"Świąteczne źródło", "ĄTECZNE ŹRÓ", true},
      {"Pszeniczne ĆWIERĆ", "ćwierć", true},
      {"Kozioł", "KOZIOŁ", true},
      {"Kozioł", "koziol", false},  // case folds, letters stay themselves
      {"Märzen", "MÄRZEN", true},
      {"Stout", "stoutt", false},
      {"bad \xFF byte", "\xFF BYTE", true},  // a broken byte stays searchable as itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameMatches(c.name, c.query), c.found) << c.name << " / " << c.query;
  }
}

TEST(LogLoading, InputsTakeTheSeparatorOfTheProgramThatLoads) {
  Entry entry;
  entry.separator = ',';
  const char* const classic[] = {"12",   "3",   "2,5",  "20",     "19,5", "12",   "0",    "4,7",
                                 "60,8", "7,3", "76,5", "137,42", "1,8",  "1882", "21,8", "137"};
  std::copy(std::begin(classic), std::end(classic), entry.classic.begin());
  entry.companion_inputs = {"330", "12,5", "4", "", "", "", "1,04"};

  const auto point = ClassicInputs(entry, '.');
  // Seven of the sixteen classic texts are inputs; the others are not loaded back. Stopping on
  // another size protects the indexing below.
  ASSERT_EQ(point.size(), 7U);
  EXPECT_EQ(point[0], (std::pair<std::string_view, std::string>{"OG_BN", "12"}));
  EXPECT_EQ(point[2], (std::pair<std::string_view, std::string>{"nb_okno", "2.5"}));
  EXPECT_EQ(point[4], (std::pair<std::string_view, std::string>{"vp_okno", "19.5"}));
  EXPECT_EQ(point[6], (std::pair<std::string_view, std::string>{"vrdd_okno", "0"}));
  EXPECT_EQ(ClassicInputs(entry, ',')[2].second, "2,5");

  const auto companion = CompanionInputs(entry, '.');
  EXPECT_EQ(companion[1], (std::pair<std::string_view, std::string>{"StorageTemp", "12.5"}));
  EXPECT_EQ(companion[6], (std::pair<std::string_view, std::string>{"CorrectionFactor", "1.04"}));
  // Looked up by name and returned with the separator it was stored with; a name the log lacks
  // gives an empty text rather than an error.
  EXPECT_EQ(ClassicText(entry, "ObRez"), "1,8");
  EXPECT_EQ(ClassicText(entry, "OG_BN_G"), "");
}

TEST(LogFormatValues, IdsAndTimeStamps) {
  // An id is 32 lower-case hexadecimal digits: capitals, 31 or 33 digits, and the letter g are
  // refused.
  const std::pair<const char*, bool> ids[] = {
      {"5f0c1e4a9b2d47c6a1e3f07b8d9c2a41", true},  {"5F0C1E4A9B2D47C6A1E3F07B8D9C2A41", false},
      {"5f0c1e4a9b2d47c6a1e3f07b8d9c2a4", false},  {"5f0c1e4a9b2d47c6a1e3f07b8d9c2a411", false},
      {"5f0c1e4a9b2d47c6a1e3f07b8d9c2a4g", false}, {"", false},
  };
  for (const auto& [id, valid] : ids) EXPECT_EQ(IsEntryId(id), valid) << id;
  // The form is fixed, in UTC to the second and with its Z, and the ranges are checked too: month
  // 13, day 00 and hour 24 fail.
  const std::pair<const char*, bool> stamps[] = {
      {"2026-12-15T18:04:05Z", true},      {"2026-12-15T18:04:05", false},
      {"2026-12-15 18:04:05Z", false},     {"2026-13-15T18:04:05Z", false},
      {"2026-12-00T18:04:05Z", false},     {"2026-12-15T24:00:00Z", false},
      {"2026-12-15T18:04:05.123Z", false}, {"2026-12-15T18:04:05+01:00", false},
  };
  for (const auto& [stamp, valid] : stamps) EXPECT_EQ(IsTimeStamp(stamp), valid) << stamp;
}

TEST(LogTexts, MarksAreFilledInAndOthersLeft) {
  EXPECT_EQ(Fill(kImported, {{"added", "2"}, {"updated", "1"}, {"skipped", "0"}}),
            "Dodano wpisy: 2. Zaktualizowano: 1. Pominięto (już są w dzienniku): 0.");
  EXPECT_EQ(Fill(kBadEntry, {{"number", "2"}, {"member", "changed"}}),
            "Wpis nr 2 jest niepoprawny: brak albo zła wartość „changed”. Nic nie zmieniono.");
  // Filled in a single pass: the {b} that comes in as the value of a is not filled again, though b
  // has a value. An unknown mark and an unclosed brace stay as they are.
  EXPECT_EQ(Fill("{a}{b} {c} {", {{"a", "{b}"}, {"b", "x"}}), "{b}x {c} {");
}

}  // namespace
}  // namespace speise::log
