// SPDX-License-Identifier: GPL-3.0-or-later
// A recipe the page has read, filled by the core: the record goes in
// through the input buffer, the fill comes out as pointer and length.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

#include "core/number/decimal_separator.h"
#include "web/module/module_state.h"
#include "web/module/recipe_fill.h"

namespace {

std::string& Fill() {
  static std::string fill;
  return fill;
}

}  // namespace

extern "C" {

// The fill of the record in the input buffer (recipe_fill.h), in the
// separator in force; 0 for a record of another shape, whose fill is never
// empty. speise_recipe_fill_text() gives its address.
EMSCRIPTEN_KEEPALIVE std::size_t speise_recipe_fill(std::size_t length) {
  const auto record = speise::web::ReadRecipeRecord(speise::web::InputText(length));
  Fill() = record ? speise::web::LayRecipeFill(record->first, record->second,
                                               {speise::DecimalSeparator()})
                  : std::string();
  return Fill().size();
}

EMSCRIPTEN_KEEPALIVE const char* speise_recipe_fill_text() { return Fill().data(); }

}  // extern "C"
