// SPDX-License-Identifier: GPL-3.0-or-later
// The page's recipe record in and the fill out, as the page's script will
// hand them over: the texts it reads, and every record of the wrong shape
// refused.
#include "web/module/recipe_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace speise::web {
namespace {

using namespace std::string_view_literals;

TEST(RecipeRecord, FillsFromTheTextsThePageRead) {
  // SG 1.048 is 12.02 °Blg, 1.012 is 3.12 °Blg (by hand, from the inverse
  // of 1 + 0.00379 P + 0.00001695 P²); 5 gal is 18.927 l.
  const auto record =
      "1\0Kolsch\0"
      "1\0Kölsch\0"
      "1\0"
      "1.048\0sg\0"
      "1\0"
      "1.012\0sg\0"
      "1\0"
      "5\0gal\0"
      "1\0"
      "2.6\0\0"sv;
  const auto read = ReadRecipeRecord(record);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->second, 1U);
  EXPECT_EQ(LayRecipeFill(read->first, read->second, NumberFormat{','}),
            "54\0"
            "1,012\0"
            "\0"
            "OG_BN\0"
            "12\0"
            "FG_BN\0"
            "3,1\0"
            "nb_okno\0"
            "2,6\0"
            "vp_okno\0"
            "18,93\0"sv);
}

TEST(RecipeRecord, WhatIsNotGivenIsNamedUnderTheRecipesPlace) {
  const auto record =
      "2\0\0"
      "\0\0"
      "1\0"
      "12\0plato\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"sv;
  const auto read = ReadRecipeRecord(record);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(LayRecipeFill(read->first, read->second, NumberFormat{'.'}),
            "\0\0Przepis „Przepis nr 3”: brak wartości „gęstość końcowa”; brak wartości "
            "„nasycenie CO₂”; brak wartości „objętość warki”; brak wartości „styl”. Tych pól nie "
            "zmieniono; pozostałe wypełniono z przepisu.\0"
            "OG_BN\0"
            "12\0"sv);
}

TEST(RecipeRecord, ARecordOfAnotherShapeIsRefused) {
  const std::string_view whole =
      "0\0a\0"
      "\0\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"sv;
  ASSERT_TRUE(ReadRecipeRecord(whole).has_value());
  const std::string one_more = std::string(whole) + std::string(1, '\0');
  const std::vector<std::string_view> bad = {
      ""sv,
      whole.substr(0, whole.size() - 1),  // the last NUL lost
      whole.substr(0, whole.size() - 2),  // a text short
      one_more,                           // a text too many
      "x\0a\0"
      "\0\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"sv,  // no place
      "-1\0a\0"
      "\0\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"
      "\0\0\0"sv,
  };
  for (std::string_view record : bad) {
    EXPECT_FALSE(ReadRecipeRecord(record).has_value()) << record.size();
  }
}

}  // namespace
}  // namespace speise::web
