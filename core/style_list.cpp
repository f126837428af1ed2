// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/style_list.h"

#include <array>
#include <string_view>

namespace speise {
namespace {

struct StyleRange {
  std::string_view name;
  std::string_view low;
  std::string_view high;
};

// BJCP carbonation ranges, v/v, in display order (ascending by character code).
constexpr std::array<StyleRange, kStyleCount> kStyles = {{
    {"American Amber Ale", "2,3", "2,8"},
    {"American Barleywine", "1,8", "2,5"},
    {"American Brown Ale", "2,0", "2,6"},
    {"American IPA", "2,2", "2,7"},
    {"American Pale Ale", "2,3", "2,8"},
    {"American Stout", "2,3", "2,9"},
    {"American Wheat or Rye Beer", "2,3", "2,6"},
    {"Applewine", "1,0", "2,8"},
    {"Baltic Porter", "2,3", "2,8"},
    {"Belgian Blond Ale", "2,2", "2,8"},
    {"Belgian Dark Strong Ale", "2,3", "2,9"},
    {"Belgian Dubbel", "2,3", "2,9"},
    {"Belgian Golden Strong Ale", "2,3", "2,9"},
    {"Belgian Pale Ale", "2,1", "2,7"},
    {"Belgian Specialty Ale", "2,1", "2,9"},
    {"Belgian Tripel", "2,4", "3,0"},
    {"Berliner Weiss", "2,4", "2,9"},
    {"Biere de Garde", "2,3", "2,9"},
    {"Blonde Ale", "2,4", "2,8"},
    {"Bohemian Pilsner", "2,3", "2,6"},
    {"Braggot", "1,8", "2,8"},
    {"Brown Porter", "1,8", "2,5"},
    {"California Common Beer", "2,4", "2,8"},
    {"Christmas/Winter Specialty Spice Beer", "2,0", "3,0"},
    {"Classic American Pilsner", "2,5", "2,7"},
    {"Classic Rauchbier", "2,4", "2,8"},
    {"Common Cider", "1,0", "2,8"},
    {"Common Perry", "1,0", "2,8"},
    {"Cream Ale", "2,6", "2,7"},
    {"Cyser (Apple Melomel)", "0,0", "0,0"},
    {"Dark American Lager", "2,5", "2,9"},
    {"Doppelbock", "2,3", "2,6"},
    {"Dortmunder Export", "2,4", "2,7"},
    {"Dry Mead", "0,0", "0,0"},
    {"Dry Stout", "1,8", "2,5"},
    {"Dunkelweizen", "2,5", "2,9"},
    {"Dusseldorf Altbier", "2,1", "3,1"},
    {"Eisbock", "2,2", "2,6"},
    {"English Barleywine", "1,6", "2,5"},
    {"English Cider", "1,2", "2,4"},
    {"English IPA", "2,2", "2,7"},
    {"Extra Special/Strong Bitter (English Pale Ale)", "1,5", "2,4"},
    {"Flanders Brown Ale/Oud Bruin", "2,2", "2,8"},
    {"Flanders Red Ale", "2,2", "2,7"},
    {"Foreign Extra Stout", "2,0", "2,6"},
    {"French Cider", "2,3", "2,9"},
    {"Fruit Beer", "2,0", "3,0"},
    {"Fruit Cider", "1,0", "2,8"},
    {"Fruit Lambic", "2,4", "3,1"},
    {"German Pilsner (Pils)", "2,4", "2,8"},
    {"Gueuze", "2,4", "3,1"},
    {"Imperial IPA", "2,2", "2,7"},
    {"Imperial Stout", "1,8", "2,6"},
    {"Irish Red Ale", "2,1", "2,6"},
    {"Kolsch", "2,4", "2,8"},
    {"Lite American Lager", "2,5", "2,8"},
    {"Mailbock/Helles Bock", "2,2", "2,7"},
    {"Metheglin", "0,0", "0,0"},
    {"Mild", "1,3", "2,3"},
    {"Munich Dunkel", "2,2", "2,7"},
    {"Munich Helles", "2,3", "2,7"},
    {"New England Cider", "1,0", "2,8"},
    {"Northern English Brown Ale", "2,2", "2,7"},
    {"Northern German Altbier", "2,4", "2,8"},
    {"Oatmeal Stout", "1,9", "2,5"},
    {"Oktoberfest/Marzen", "2,5", "2,8"},
    {"Old Ale", "1,8", "2,5"},
    {"Open Category Mead", "0,0", "0,0"},
    {"Other Fruit Melomel", "0,0", "0,0"},
    {"Other Smoked Beer", "1,8", "3,0"},
    {"Other Specialty Cider/Perry", "1,0", "2,8"},
    {"Premium American Lager", "2,5", "2,8"},
    {"Pyment (Grape Melomel)", "0,0", "0,0"},
    {"Robust Porter", "1,8", "2,5"},
    {"Roggenbier (German Rye Beer)", "2,5", "2,9"},
    {"Saison", "2,3", "2,9"},
    {"Schwarzbier (Black Beer)", "2,2", "2,7"},
    {"Scottish Export 80/-", "1,5", "2,3"},
    {"Scottish Heavy 70/-", "1,5", "2,3"},
    {"Scottish Light 60/-", "1,5", "2,3"},
    {"Semi-Sweet Mead", "0,0", "0,0"},
    {"Southern English Brown Ale", "1,3", "2,3"},
    {"Special/Best/Premium Bitter", "0,8", "2,1"},
    {"Specialty Beer", "1,8", "3,0"},
    {"Spice, Herb, or Vegetable Beer", "2,0", "3,0"},
    {"Standard American Lager", "2,5", "2,8"},
    {"Standard/Ordinary Bitter", "0,8", "2,2"},
    {"Straight (Unblended) Lambic", "1,8", "2,6"},
    {"Strong Scotch Ale", "1,6", "2,4"},
    {"Sweet Mead", "0,0", "0,0"},
    {"Sweet Stout", "2,0", "2,4"},
    {"Traditional Bock", "2,2", "2,7"},
    {"Traditional Perry", "1,0", "2,8"},
    {"Vienna Lager", "2,4", "2,6"},
    {"Weizen/Weissbier", "2,5", "2,9"},
    {"Weizenbock", "2,4", "2,9"},
    {"Witbier", "2,4", "2,9"},
    {"Wood Aged Beer", "1,8", "3,0"},
}};

std::vector<std::string> BuildList() {
  std::vector<std::string> entries;
  entries.reserve(kStyles.size());
  for (const StyleRange& style : kStyles) {
    std::string text;
    text.reserve(style.name.size() + style.low.size() + style.high.size() + 3);
    text.append(style.name)
        .append(" ")
        .append(style.low)
        .append("-")
        .append(style.high)
        .append(" ");
    entries.push_back(std::move(text));
  }
  return entries;
}

}  // namespace

const std::vector<std::string>& StyleCarbonationList() {
  static const std::vector<std::string> entries = BuildList();
  return entries;
}

}  // namespace speise
