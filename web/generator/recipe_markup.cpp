// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/generator/recipe_markup.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/recipe/recipe_texts.h"
#include "web/generator/html_text.h"
#include "web/module/error_report.h"

namespace speise::web {
namespace {

namespace recipe = speise::recipe;

// Key and text pairs for the JSON block below. The count has to match the entries: one too many
// does not compile, while one too few leaves an empty pair that would be written as "":"".
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kTexts{{
    {"caption", kApplicationTitle},
    {"open", recipe::kOpenCommand},
    {"chooserTitle", recipe::kChooserTitle},
    {"chooserPrompt", recipe::kChooserPrompt},
    {"accept", recipe::kChooserAccept},
    {"cancel", recipe::kChooserCancel},
    {"unnamed", recipe::kUnnamed},
    {"tooLarge", recipe::kTooLarge},
    {"cannotRead", recipe::kCannotRead},
    {"declarations", recipe::kDeclarations},
    {"badXml", recipe::kBadXml},
    {"badJson", recipe::kBadJson},
    {"unknownFormat", recipe::kUnknownFormat},
    {"noRecipes", recipe::kNoRecipes},
    {"unavailable", recipe::kReaderUnavailable},
}};

}  // namespace

// The same texts need two kinds of escaping here: Html for the button and the file input, JsonText
// for the script element, whose content the browser does not decode.
void WriteRecipeOpener(std::ostream& html) {
  // A button the keyboard and a screen reader reach, which opens the
  // browser's file picker; the picker itself stays out of the tab order.
  const std::string open = Html(recipe::kOpenCommand);
  // The accept list names both extensions and media types. It only guides the picker, and a user
  // can still choose another file.
  html << R"(<div class="cp-recipe"><button id="RecipeOpen" class="cp-button" type="button")"
       << " aria-label=\"" << open << "\">" << open << "</button>\n"
       << R"(<input id="RecipeFile" type="file" hidden tabindex="-1" aria-hidden="true")"
       << R"( accept=".xml,.json,application/xml,text/xml,application/json" aria-label=")"
       << Html(recipe::kFileFilter) << "\">\n";
  // The texts and the size limit share one object, so the inner one is closed before maxBytes is
  // added.
  html << R"(<script type="application/json" id="recipe-texts">{"texts":{)";
  bool first = true;
  for (const auto& [key, text] : kTexts) {
    html << (first ? "" : ",") << JsonText(key) << ':' << JsonText(text);
    first = false;
  }
  html << "},\"maxBytes\":" << recipe::kMaxFileBytes << "}</script></div>\n";
}

}  // namespace speise::web
