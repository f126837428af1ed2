// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export as a Polish spreadsheet reads it.
#include "core/log/log_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace speise::log {
namespace {

// Checks the CSV export from single fields up to whole files. Sample builds entries whose figures
// use a chosen decimal separator, WriteCsv turns them into one text, and Lines cuts that text back
// into rows to compare. The clock is passed in as a function, so the result does not depend on the
// time zone of the machine. Clock texts and headings are also tested by themselves.
TEST(LogCsv, FieldsAreQuotedAndKeptFromBecomingFormulas) {
  struct Case {
    const char* text;
    char separator;
    const char* field;
  };
  // A text that starts with =, +, - or @ gets an apostrophe unless it is a number under the given
  // separator: "-1,8" passes under a comma, "-1.8" does not. The apostrophe goes on before the
  // quoting, so =1;" becomes '=1;" and then "'=1;""". Fields are parted by semicolons, which is
  // why a comma alone needs no quotes.
  const Case cases[] = {
      {"APA #12", ',', "APA #12"},
      {"", ',', ""},
      {"a;b", ',', "\"a;b\""},
      {"say \"hop\"", ',', R"("say ""hop""")"},
      {"two\nlines", ',', "\"two\nlines\""},
      {"cr\rhere", ',', "\"cr\rhere\""},
      {"=SUMA(A1)", ',', "'=SUMA(A1)"},
      {"+48 123", ',', "'+48 123"},
      {"@home", ',', "'@home"},
      {"-", ',', "'-"},
      {"=1;\"", ',', R"("'=1;""")"},
      {"-5", ',', "-5"},
      {"-1,8", ',', "-1,8"},
      {"-1.8", ',', "'-1.8"},  // under a comma a full stop is no number
      {"-1.8", '.', "-1.8"},
      {"+2e-3", '.', "+2e-3"},
      {"-2e", '.', "'-2e"},
      {"-1,2,3", ',', "'-1,2,3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvField(c.text, c.separator), c.field) << c.text;
  }
}

Entry Sample(std::string name, char separator) {
  Entry entry;
  entry.saved = "2026-12-15T18:04:05Z";
  entry.name = std::move(name);
  entry.separator = separator;
  entry.style = "American Pale Ale";
  const char* const dot[] = {"12",   "3",   "2.5",  "20",     "20",  "12",   "0",    "4.7",
                             "60.8", "7.3", "76.5", "137.42", "1.8", "1882", "21.8", "137"};
  // The loop is bounded by the entry, so dot needs a text for each classic field, in the order of
  // the fields.
  for (std::size_t i = 0; i < entry.classic.size(); ++i) {
    std::string text = dot[i];
    for (char& c : text) {
      if (c == '.') c = separator;
    }
    entry.classic[i] = text;
  }
  return entry;
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at CRLF only and steps over both characters; a lone line feed would stay inside its
  // line.
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(file.substr(start, end - start));
  }
  // Text after the last CRLF is not returned, so this check is what reveals it. An ASSERT can't be
  // used in a function that returns a value.
  EXPECT_EQ(start, file.size()) << "the last line ends with CRLF";
  return lines;
}

TEST(LogCsv, FileHasAMarkHeadingsAndEachEntryInTheUsersSeparator) {
  // One entry is stored with a comma and one with a point, so whichever separator the file takes,
  // one of them has to be converted.
  const std::vector<Entry> entries{Sample("APA #12", ','), Sample("", '.')};
  // A clock an hour ahead of UTC, as Warsaw's in December.
  const auto clock = [](std::string_view saved) {
    // The clock must be given the stored UTC stamp unchanged; its answer, 19:04, is what the rows
    // show.
    EXPECT_EQ(saved, "2026-12-15T18:04:05Z");
    return ClockTime{2026, 12, 15, 19, 4};
  };
  for (const char separator : {',', '.'}) {
    const std::string file = WriteCsv(entries, separator, clock);
    // The UTF-8 byte order mark. It is cut off before splitting, or it would stand in front of the
    // first heading.
    ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    const std::vector<std::string> lines = Lines(file.substr(3));
    // The headings and two entries; stopping here keeps the indexing below in range.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(lines[0].starts_with(
        "Data;Nazwa;Styl;Gęstosci brzeczki w °Blg, nastawnej;Gęstosci brzeczki w °Blg, końcowa;"))
        << lines[0];
    EXPECT_NE(lines[0].find(";Do rezerwy trzeba dodac, g cukru"), std::string::npos);
    // The figures with '#' standing for the decimal separator.
    std::string figures = ";12;3;2#5;20;20;12;0;4#7;60#8;7#3;76#5;137#42;1#8;1882;21#8;137";
    std::replace(figures.begin(), figures.end(), '#', separator);
    EXPECT_EQ(lines[1], "2026-12-15 19:04;APA #12;American Pale Ale" + figures);
    EXPECT_EQ(lines[2], "2026-12-15 19:04;;American Pale Ale" + figures);
  }
}

TEST(LogCsv, ClockTimeIsZeroPaddedToTheMinute) {
  struct Case {
    ClockTime time;
    const char* text = nullptr;
  };
  const Case cases[] = {
      {{2026, 12, 15, 19, 4}, "2026-12-15 19:04"},
      {{2027, 1, 2, 3, 5}, "2027-01-02 03:05"},
      {{2026, 10, 25, 0, 0}, "2026-10-25 00:00"},
      {{999, 9, 9, 23, 59}, "0999-09-09 23:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockTimeText(c.time), c.text);
}

TEST(LogCsv, HeadingsNameEachColumnOnce) {
  const std::vector<std::string> headings = CsvHeadings();
  // Three columns, Data, Nazwa and Styl, come before the classic fields.
  ASSERT_EQ(headings.size(), 3 + kClassicFields.size());
  for (std::size_t i = 0; i < headings.size(); ++i) {
    EXPECT_FALSE(headings[i].empty()) << i;
    for (std::size_t j = i + 1; j < headings.size(); ++j) EXPECT_NE(headings[i], headings[j]);
  }
}

}  // namespace
}  // namespace speise::log
