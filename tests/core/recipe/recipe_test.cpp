// SPDX-License-Identifier: GPL-3.0-or-later
// What a recipe fills: the gravities in °Blg, volumes in litres, the level,
// the style by name, and a named problem for each value it cannot use.
// Gravities worked by hand from P = 2d / (0.00379 + sqrt(0.00379² + 4 ×
// 0.00001695 × d)), d = SG − 1: SG 1.048 gives 12.0189, 1.012 gives 3.1226,
// 1.060 gives 14.8455, 1.100 gives 23.8428, 0.998 gives −0.5290.
#include "core/recipe/recipe.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/style_list.h"

namespace speise::recipe {
namespace {

// An empty result means the field was not filled at all, which the tests below must tell from a
// field filled with some other text.
std::optional<std::string> Text(const Fill& fill, std::string_view control) {
  for (const FieldText& field : fill.classic) {
    if (field.control == control) return field.text;
  }
  return std::nullopt;
}

// kStyleCount is one past the last index, so after the recorded failure no listed style can match
// it.
std::size_t StyleIndex(std::string_view name) {
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    if (StyleAt(i).name == name) return i;
  }
  ADD_FAILURE() << "no style " << name;
  return kStyleCount;
}

// The values go in by position: name, original and final gravity, batch size, carbonation, style.
// The four amounts share one type, so a changed member order in Recipe would still compile and
// swap them.
Recipe PaleAle() {
  return {"APA #12",         Amount{"1.048", "sg"}, Amount{"1.012", "sg"},
          Amount{"23", "l"}, Amount{"2.4", "vols"}, "American Pale Ale"};
}

TEST(MapRecipe, FillsEveryFieldAsTypedInTheUsersFormat) {
  const Fill comma = MapRecipe(PaleAle(), NumberFormat{','});
  EXPECT_EQ(Text(comma, "OG_BN"), "12");
  EXPECT_EQ(Text(comma, "FG_BN"), "3,1");
  EXPECT_EQ(Text(comma, "nb_okno"), "2,4");
  EXPECT_EQ(Text(comma, "vp_okno"), "23");
  EXPECT_EQ(comma.classic.size(), 4U);
  EXPECT_EQ(comma.style, StyleIndex("American Pale Ale"));
  EXPECT_EQ(comma.companion_gravity_sg, "1,012");
  EXPECT_TRUE(comma.problems.empty());
  EXPECT_EQ(FillMessage("APA #12", comma), "");

  const Fill point = MapRecipe(PaleAle(), NumberFormat{'.'});
  EXPECT_EQ(Text(point, "FG_BN"), "3.1");
  EXPECT_EQ(point.companion_gravity_sg, "1.012");
}

struct UnitCase {
  Amount amount;
  bool gravity;  // else a batch size
  std::string_view expected;
};

// Volumes keep two decimals, gravities one. 20 qt and 40 pt are both 5 US gallons, hence the same
// 18,93. Brix is taken over unconverted like plato, "SG" and "L" match in capitals too, and a
// recipe's number may carry an exponent.
TEST(MapRecipe, ConvertsTheUnitsTheFormatsDefine) {
  const std::vector<UnitCase> cases = {
      {{"1.060", "sg"}, true, "14,8"},  {{"1.1", "SG"}, true, "23,8"},
      {{"0.998", "sg"}, true, "-0,5"},  {{"12.5", "plato"}, true, "12,5"},
      {{"11.04", "brix"}, true, "11"},  {{"1.06e0", "sg"}, true, "14,8"},
      {{"23", "l"}, false, "23"},       {{"20000", "ml"}, false, "20"},
      {{"5", "gal"}, false, "18,93"},    // 5 × 3.785411784 = 18.92706
      {{"6", "igal"}, false, "27,28"},   // 6 × 4.54609 = 27.27654
      {{"0.5", "bbl"}, false, "58,67"},  // 15.5 gal = 58.67388
      {{"20", "qt"}, false, "18,93"},   {{"40", "pt"}, false, "18,93"},
      {{"23", "L"}, false, "23"},
  };
  for (const UnitCase& c : cases) {
    Recipe recipe = PaleAle();
    (c.gravity ? recipe.original_gravity : recipe.batch_size) = c.amount;
    const Fill fill = MapRecipe(recipe, NumberFormat{','});
    EXPECT_EQ(Text(fill, c.gravity ? "OG_BN" : "vp_okno"), c.expected)
        << c.amount.number << ' ' << c.amount.unit;
    EXPECT_TRUE(fill.problems.empty()) << c.amount.number << ' ' << c.amount.unit;
  }
}

// change is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ProblemCase {
  std::string_view what;
  void (*change)(Recipe&);
  std::string_view kept;  // the field left as it was, "" for the style
  std::string_view problem;
};

// Each row spoils one value of a complete recipe, so exactly one problem must come back and the
// other values must still be filled.
TEST(MapRecipe, NamesEachValueItCannotUseAndFillsTheRest) {
  const std::vector<ProblemCase> cases = {
      {"no FG", [](Recipe& r) { r.final_gravity.reset(); }, "FG_BN",
       "brak wartości „gęstość końcowa”"},
      {"no batch size", [](Recipe& r) { r.batch_size.reset(); }, "vp_okno",
       "brak wartości „objętość warki”"},
      {"no carbonation", [](Recipe& r) { r.carbonation.reset(); }, "nb_okno",
       "brak wartości „nasycenie CO₂”"},
      {"OG not a number",
       [](Recipe& r) {
         // A recipe's numbers are read with a full stop even when the user's separator is a comma,
         // as it is here.
         r.original_gravity = Amount{"1,048", "sg"};
       },
       "OG_BN", "„gęstość początkowa” nie jest liczbą („1,048”)"},
      {"unknown volume unit",
       [](Recipe& r) {
         r.batch_size = Amount{"23", "hogshead"};
       },
       "vp_okno", "„objętość warki” w nieznanej jednostce „hogshead”"},
      {"unknown gravity unit",
       [](Recipe& r) {
         r.final_gravity = Amount{"1.012", "oechsle"};
       },
       "FG_BN", "„gęstość końcowa” w nieznanej jednostce „oechsle”"},
      {"gravity points for SG",
       [](Recipe& r) {
         // With d = 1047 the formula still has a real root, so it takes a range test to turn this
         // value away.
         r.original_gravity = Amount{"1048", "sg"};
       },
       "OG_BN", "„gęstość początkowa” poza zakresem (1048 sg)"},
      {"SG without a root",
       [](Recipe& r) {
         // Here d = -0.5, and about 0.0000144 - 0.0000339 under the root is negative.
         r.final_gravity = Amount{"0.5", "sg"};
       },
       "FG_BN", "„gęstość końcowa” poza zakresem (0.5 sg)"},
      {"no CO2",
       [](Recipe& r) {
         r.carbonation = Amount{"0", "vols"};
       },
       "nb_okno", "„nasycenie CO₂” poza zakresem (0 vols)"},
      {"CO2 in grams",
       [](Recipe& r) {
         r.carbonation = Amount{"2.4", "g/l"};
       },
       "nb_okno", "„nasycenie CO₂” w nieznanej jednostce „g/l”"},
      {"negative batch",
       [](Recipe& r) {
         r.batch_size = Amount{"-20", "l"};
       },
       "vp_okno", "„objętość warki” poza zakresem (-20 l)"},
      {"style not listed", [](Recipe& r) { r.style = "Hazy IPA"; }, "",
       "stylu „Hazy IPA” nie ma na liście stylów"},
      {"no style", [](Recipe& r) { r.style.reset(); }, "", "brak wartości „styl”"},
  };
  for (const ProblemCase& c : cases) {
    Recipe recipe = PaleAle();
    c.change(recipe);
    const Fill fill = MapRecipe(recipe, NumberFormat{','});
    // Stops the test on a mismatch, since front() on an empty list would be undefined.
    ASSERT_EQ(fill.problems.size(), 1U) << c.what;
    EXPECT_EQ(fill.problems.front(), c.problem) << c.what;
    if (c.kept.empty()) {
      EXPECT_FALSE(fill.style.has_value()) << c.what;
      // The style is not one of the classic fields, so losing it leaves all four in place.
      EXPECT_EQ(fill.classic.size(), 4U) << c.what;
    } else {
      EXPECT_FALSE(Text(fill, c.kept).has_value()) << c.what;
      EXPECT_EQ(fill.classic.size(), 3U) << c.what;
      EXPECT_TRUE(fill.style.has_value()) << c.what;
    }
    EXPECT_EQ(FillMessage("APA #12", fill),
              "Przepis „APA #12”: " + std::string(c.problem) +
                  ". Tych pól nie zmieniono; pozostałe wypełniono z przepisu.")
        << c.what;
  }
}

// A final gravity in plato is not turned back into SG, and an SG that cannot be read gives the
// companion nothing either.
TEST(MapRecipe, TheCompanionGetsTheFinalGravityOnlyWhenGivenInSg) {
  Recipe recipe = PaleAle();
  recipe.final_gravity = Amount{"3", "plato"};
  EXPECT_FALSE(MapRecipe(recipe, NumberFormat{','}).companion_gravity_sg.has_value());
  recipe.final_gravity = Amount{"x", "sg"};
  EXPECT_FALSE(MapRecipe(recipe, NumberFormat{','}).companion_gravity_sg.has_value());
}

// The order is not that of Recipe's members: carbonation is named before the batch size here. The
// place 2 counts from zero, so the unnamed recipe is shown as number 3.
TEST(FillMessage, ListsEveryProblemInTheWindowsOrder) {
  Recipe recipe;
  recipe.original_gravity = Amount{"1.048", "sg"};
  const Fill fill = MapRecipe(recipe, NumberFormat{','});
  EXPECT_EQ(Text(fill, "OG_BN"), "12");
  EXPECT_EQ(FillMessage(ListedName(recipe, 2), fill),
            "Przepis „Przepis nr 3”: brak wartości „gęstość końcowa”; brak wartości „nasycenie "
            "CO₂”; brak wartości „objętość warki”; brak wartości „styl”. Tych pól nie zmieniono; "
            "pozostałe wypełniono z przepisu.");
}

// Spaces and tabs around the name are dropped, but a doubled space inside it is not closed up.
// Part of a name does not match: "Pale Ale" finds nothing although "American Pale Ale" is listed.
TEST(MatchStyle, IgnoresLetterCaseAndAccentsOnly) {
  const std::vector<std::pair<std::string_view, std::optional<std::string_view>>> cases = {
      {"American Pale Ale", "American Pale Ale"},
      {"american pale ale", "American Pale Ale"},
      {"Bière de Garde", "Biere de Garde"},
      {"KÖLSCH", "Kolsch"},
      {"Düsseldorf Altbier", "Dusseldorf Altbier"},
      {"Oktoberfest/Märzen", "Oktoberfest/Marzen"},
      {"  Saison\t", "Saison"},
      {"Wood Aged Beer", "Wood Aged Beer"},
      {"American Pale", std::nullopt},
      {"Pale Ale", std::nullopt},
      {"American  Pale Ale", std::nullopt},
      {"Saison ×", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    const std::optional<std::size_t> index = MatchStyle(name);
    if (expected) {
      // A missing match must stop the test here, before the empty optional is dereferenced.
      ASSERT_TRUE(index.has_value()) << name;
      EXPECT_EQ(StyleAt(*index).name, *expected) << name;
    } else {
      EXPECT_FALSE(index.has_value()) << name;
    }
  }
}

// The place counts from zero and the shown number from one. A name made of blanks alone counts as
// no name.
TEST(ListedName, AnUnnamedRecipeGetsItsPlaceInTheFile) {
  Recipe recipe;
  EXPECT_EQ(ListedName(recipe, 0), "Przepis nr 1");
  recipe.name = "  ";
  EXPECT_EQ(ListedName(recipe, 4), "Przepis nr 5");
  recipe.name = "Dubbel";
  EXPECT_EQ(ListedName(recipe, 4), "Dubbel");
}

}  // namespace
}  // namespace speise::recipe
