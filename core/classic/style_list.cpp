// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/style_list.h"

#include <array>
#include <string_view>

namespace speise {
namespace {

// BJCP carbonation ranges, v/v, in display order (ascending by character code).
constexpr std::array<StyleEntry, kStyleCount> kStyles = {{
    {"American Amber Ale", 23, 28},
    {"American Barleywine", 18, 25},
    {"American Brown Ale", 20, 26},
    {"American IPA", 22, 27},
    {"American Pale Ale", 23, 28},
    {"American Stout", 23, 29},
    {"American Wheat or Rye Beer", 23, 26},
    {"Applewine", 10, 28},
    {"Baltic Porter", 23, 28},
    {"Belgian Blond Ale", 22, 28},
    {"Belgian Dark Strong Ale", 23, 29},
    {"Belgian Dubbel", 23, 29},
    {"Belgian Golden Strong Ale", 23, 29},
    {"Belgian Pale Ale", 21, 27},
    {"Belgian Specialty Ale", 21, 29},
    {"Belgian Tripel", 24, 30},
    {"Berliner Weiss", 24, 29},
    {"Biere de Garde", 23, 29},
    {"Blonde Ale", 24, 28},
    {"Bohemian Pilsner", 23, 26},
    {"Braggot", 18, 28},
    {"Brown Porter", 18, 25},
    {"California Common Beer", 24, 28},
    {"Christmas/Winter Specialty Spice Beer", 20, 30},
    {"Classic American Pilsner", 25, 27},
    {"Classic Rauchbier", 24, 28},
    {"Common Cider", 10, 28},
    {"Common Perry", 10, 28},
    {"Cream Ale", 26, 27},
    {"Cyser (Apple Melomel)", 0, 0},
    {"Dark American Lager", 25, 29},
    {"Doppelbock", 23, 26},
    {"Dortmunder Export", 24, 27},
    {"Dry Mead", 0, 0},
    {"Dry Stout", 18, 25},
    {"Dunkelweizen", 25, 29},
    {"Dusseldorf Altbier", 21, 31},
    {"Eisbock", 22, 26},
    {"English Barleywine", 16, 25},
    {"English Cider", 12, 24},
    {"English IPA", 22, 27},
    {"Extra Special/Strong Bitter (English Pale Ale)", 15, 24},
    {"Flanders Brown Ale/Oud Bruin", 22, 28},
    {"Flanders Red Ale", 22, 27},
    {"Foreign Extra Stout", 20, 26},
    {"French Cider", 23, 29},
    {"Fruit Beer", 20, 30},
    {"Fruit Cider", 10, 28},
    {"Fruit Lambic", 24, 31},
    {"German Pilsner (Pils)", 24, 28},
    {"Gueuze", 24, 31},
    {"Imperial IPA", 22, 27},
    {"Imperial Stout", 18, 26},
    {"Irish Red Ale", 21, 26},
    {"Kolsch", 24, 28},
    {"Lite American Lager", 25, 28},
    {"Mailbock/Helles Bock", 22, 27},
    {"Metheglin", 0, 0},
    {"Mild", 13, 23},
    {"Munich Dunkel", 22, 27},
    {"Munich Helles", 23, 27},
    {"New England Cider", 10, 28},
    {"Northern English Brown Ale", 22, 27},
    {"Northern German Altbier", 24, 28},
    {"Oatmeal Stout", 19, 25},
    {"Oktoberfest/Marzen", 25, 28},
    {"Old Ale", 18, 25},
    {"Open Category Mead", 0, 0},
    {"Other Fruit Melomel", 0, 0},
    {"Other Smoked Beer", 18, 30},
    {"Other Specialty Cider/Perry", 10, 28},
    {"Premium American Lager", 25, 28},
    {"Pyment (Grape Melomel)", 0, 0},
    {"Robust Porter", 18, 25},
    {"Roggenbier (German Rye Beer)", 25, 29},
    {"Saison", 23, 29},
    {"Schwarzbier (Black Beer)", 22, 27},
    {"Scottish Export 80/-", 15, 23},
    {"Scottish Heavy 70/-", 15, 23},
    {"Scottish Light 60/-", 15, 23},
    {"Semi-Sweet Mead", 0, 0},
    {"Southern English Brown Ale", 13, 23},
    {"Special/Best/Premium Bitter", 8, 21},
    {"Specialty Beer", 18, 30},
    {"Spice, Herb, or Vegetable Beer", 20, 30},
    {"Standard American Lager", 25, 28},
    {"Standard/Ordinary Bitter", 8, 22},
    {"Straight (Unblended) Lambic", 18, 26},
    {"Strong Scotch Ale", 16, 24},
    {"Sweet Mead", 0, 0},
    {"Sweet Stout", 20, 24},
    {"Traditional Bock", 22, 27},
    {"Traditional Perry", 10, 28},
    {"Vienna Lager", 24, 26},
    {"Weizen/Weissbier", 25, 29},
    {"Weizenbock", 24, 29},
    {"Witbier", 24, 29},
    {"Wood Aged Beer", 18, 30},
}};

// The list writes its ranges with a comma whatever the user's separator.
constexpr char kListSeparator = ',';

// Turns the style table into display texts, one for each row and in the same order, so a place in
// the result is also the index StyleAt takes. The row 23, 28 of the first style becomes "American
// Amber Ale 2,3-2,8 ", trailing space included. Rows without a range are not skipped, as that
// would shift the places after them: "Dry Mead" is listed as "Dry Mead 0,0-0,0 ".
std::vector<std::string> BuildList() {
  std::vector<std::string> entries;
  entries.reserve(kStyles.size());
  // The array's size is fixed by kStyleCount, so this loop covers exactly that many rows. Rows
  // added without raising the count do not compile, while a count set too high would add entries
  // with an empty name and zero bounds at the end.
  for (const StyleEntry& style : kStyles) {
    std::string text;
    // Each append copies its characters into text, so the temporary strings from TenthsText need
    // to last only until the end of this statement.
    text.append(style.name)
        .append(" ")
        .append(TenthsText(style.low_tenths, kListSeparator))
        .append("-")
        .append(TenthsText(style.high_tenths, kListSeparator))
        .append(" ");
    // The text is made anew for each style, so its buffer can be moved into the list rather than
    // copied.
    entries.push_back(std::move(text));
  }
  return entries;
}

}  // namespace

// Splits the number into its tens and units: 23 gives 23 / 10 = 2 and 23 % 10 = 3. There is room
// for one digit on each side, so the argument must lie in 0 to 99; 100 would put the character
// after '9' in front of the separator. The largest bound in the table is 31.
std::string TenthsText(int tenths, char separator) {
  // The braces make a string of exactly these three characters. The casts are needed because
  // adding to a char gives an int, which a braced list does not narrow implicitly.
  return std::string{static_cast<char>('0' + tenths / 10), separator,
                     static_cast<char>('0' + tenths % 10)};
}

// The reference points into the constant table, so it stays valid for the whole program.
const StyleEntry& StyleAt(std::size_t index) { return kStyles.at(index); }

const std::vector<std::string>& StyleCarbonationList() {
  // Built on the first call and then shared by reference, so later calls cost no formatting and
  // callers can keep the reference.
  static const std::vector<std::string> entries = BuildList();
  return entries;
}

}  // namespace speise
