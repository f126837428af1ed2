// SPDX-License-Identifier: GPL-3.0-or-later
// The style list: its entries, their form and their order.
#include "core/classic/style_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace speise {
namespace {

// Checks the entries returned by StyleCarbonationList(), first as whole strings at chosen
// positions, then split by a pattern into name, low and high. The second test reads each range as
// tenths so that limits can be compared as integers.
TEST(StyleCarbonationList, HasTheEntriesInDisplayOrder) {
  const std::vector<std::string>& list = StyleCarbonationList();
  // An assertion that stops the test, because the fixed positions read below would lie outside a
  // shorter list.
  ASSERT_EQ(list.size(), kStyleCount);
  EXPECT_EQ(list.front(), "American Amber Ale 2,3-2,8 ");
  EXPECT_EQ(list[41], "Extra Special/Strong Bitter (English Pale Ale) 1,5-2,4 ");
  EXPECT_EQ(list[56], "Mailbock/Helles Bock 2,2-2,7 ");
  EXPECT_EQ(list[77], "Scottish Export 80/- 1,5-2,3 ");
  EXPECT_EQ(list[84], "Spice, Herb, or Vegetable Beer 2,0-3,0 ");
  EXPECT_EQ(list.back(), "Wood Aged Beer 1,8-3,0 ");
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  // Sorting alone allows equal neighbours. In a sorted list duplicates stand side by side, so
  // finding no equal pair proves every entry unique.
  EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
}

TEST(StyleCarbonationList, EveryEntryIsNameRangeAndOneBlank) {
  // The whole entry must match, so a missing final blank or a non-ASCII character in the name
  // fails.
  const std::regex form(R"(([ -~]+) ([0-9]),([0-9])-([0-9]),([0-9]) )");
  std::vector<std::string> meads;
  std::size_t shortest = 1000;
  std::size_t longest = 0;
  for (const std::string& entry : StyleCarbonationList()) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(entry, parts, form)) << entry;
    // Joining the digits around the comma gives tenths: "2,3-2,8 " becomes 23 and 28.
    const int low = std::stoi(parts[2].str() + parts[3].str());
    const int high = std::stoi(parts[4].str() + parts[5].str());
    EXPECT_LE(low, high) << entry;
    EXPECT_LE(high, 31) << entry;
    EXPECT_TRUE(low == 0 || low >= 8) << entry;
    // With low no greater than high, a high of 0 means the range is 0,0-0,0.
    if (high == 0) meads.push_back(parts[1]);
    shortest = std::min(shortest, entry.size());
    longest = std::max(longest, entry.size());
  }
  EXPECT_EQ(meads,
            (std::vector<std::string>{"Cyser (Apple Melomel)", "Dry Mead", "Metheglin",
                                      "Open Category Mead", "Other Fruit Melomel",
                                      "Pyment (Grape Melomel)", "Semi-Sweet Mead", "Sweet Mead"}));
  // The blanks and the range take 9 characters, so 13 means a name of 4 and 55 a name of 46.
  EXPECT_EQ(shortest, 13U);
  EXPECT_EQ(longest, 55U);
}

}  // namespace
}  // namespace speise
