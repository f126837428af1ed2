// SPDX-License-Identifier: GPL-3.0-or-later
// The log written as JSON without a tree of objects: each text escaped as
// JSON wants it, and an entry laid out as docs/log-format.md gives it.
#include "core/log/log_json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace speise::log {
namespace {

// Compares the JSON writer's output with whole expected texts, character for character, so the
// order of members, the spacing and the line breaks count as much as the values. It goes from
// single strings through one entry to a complete file, and the text expected of the entry is used
// again inside the file.
TEST(LogJsonWriter, TextsAreEscapedAsJsonWantsThem) {
  struct Case {
    // A std::string, because one case holds a NUL, at which a plain C string would end.
    std::string text;
    const char* json;
  };
  // The length 9 counts nul, the zero byte, bell and \x07. Control characters below 0x20 are
  // escaped, while \x7f, the slash and Polish letters pass through as they are.
  const Case cases[] = {
      {"APA #12", R"("APA #12")"},
      {"", R"("")"},
      {"say \"hop\"", R"("say \"hop\"")"},
      {"C:\\piwo", R"("C:\\piwo")"},
      {"two\nlines\r\tend", R"("two\nlines\r\tend")"},
      {std::string("nul\0bell\x07", 9) + "\x1f", R"("nul\u0000bell\u0007\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"Świąteczne – 1,8 dm³", "\"Świąteczne – 1,8 dm³\""},
      {"</script>", R"("</script>")"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, since AppendJsonString adds to what is already there.
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json) << c.json;
  }
}

TEST(LogJsonWriter, AnEntryAndAFileAsTheFormatLaysThemOut) {
  Entry entry;
  entry.id = "5f0c1e4a9b2d47c6a1e3f07b8d9c2a41";
  entry.saved = "2026-12-15T18:04:05Z";
  entry.changed = "2026-12-16T08:00:00Z";
  entry.name = "APA \"#12\"";
  entry.separator = ',';
  entry.style = "American Pale Ale";
  const char* const classic[] = {"12",   "3",   "2,5",  "20",     "20",  "12",   "0",    "4,7",
                                 "60,8", "7,3", "76,5", "137,42", "1,8", "1882", "21,8", "137"};
  // Values go in by position and come out under names: the third, 2,5, appears as nb_okno.
  for (std::size_t i = 0; i < entry.classic.size(); ++i) entry.classic[i] = classic[i];
  // Inputs left empty are still written, as "". The figures below bring their own names, and just
  // the two given appear.
  entry.companion_inputs = {"330", "20", "4", "", "", "", "1,04"};
  entry.companion_figures = {{"Co2Mass", "4,9"}, {"AbvBeer", "5,9"}};
  const std::string expected =
      R"({"id":"5f0c1e4a9b2d47c6a1e3f07b8d9c2a41","saved":"2026-12-15T18:04:05Z",)"
      R"("changed":"2026-12-16T08:00:00Z","name":"APA \"#12\"","separator":",",)"
      R"("style":"American Pale Ale","classic":{"OG_BN":"12","FG_BN":"3","nb_okno":"2,5",)"
      R"("tp_okno":"20","vp_okno":"20","OG_R":"12","vrdd_okno":"0","RFG_BN":"4,7",)"
      R"("RAtten":"60,8","RFG_R":"7,3","ZCFw1L":"76,5","ZC":"137,42","ObRez":"1,8",)"
      R"("mr_okno":"1882","vps_okno":"21,8","mcdod_okno":"137"},"companion":{"inputs":)"
      R"({"BottleOwnSize":"330","StorageTemp":"20","KegTemp":"4","SgInput":"",)"
      R"("OriginalBrix":"","FinalBrix":"","CorrectionFactor":"1,04"},)"
      R"("figures":{"Co2Mass":"4,9","AbvBeer":"5,9"}}})";
  EXPECT_EQ(EntryJson(entry), expected);

  // An empty log keeps the line break after the bracket. With entries, each takes a line of its
  // own, with a comma after it except after the last.
  EXPECT_EQ(LogFileJson({}), "{\"format\":\"speise-log\",\"version\":1,\"entries\":[\n]}\n");
  const Entry two[] = {entry, entry};
  EXPECT_EQ(LogFileJson(two), "{\"format\":\"speise-log\",\"version\":1,\"entries\":[\n" +
                                  expected + ",\n" + expected + "\n]}\n");
}

}  // namespace
}  // namespace speise::log
