// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/module/recipe_fill.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace speise::web {
namespace {

constexpr std::size_t kRecordTexts = 16;

std::optional<recipe::Amount> AmountAt(const std::array<std::string_view, kRecordTexts>& texts,
                                       std::size_t flag) {
  if (texts[flag] != "1") return std::nullopt;
  return recipe::Amount{std::string(texts[flag + 1]), std::string(texts[flag + 2])};
}

void Append(std::string& out, std::string_view text) {
  out.append(text);
  out.push_back('\0');
}

}  // namespace

std::optional<std::pair<recipe::Recipe, std::size_t>> ReadRecipeRecord(std::string_view record) {
  std::array<std::string_view, kRecordTexts> texts{};
  std::size_t count = 0;
  while (!record.empty()) {
    const std::size_t end = record.find('\0');
    if (end == std::string_view::npos || count == kRecordTexts) return std::nullopt;
    texts.at(count++) = record.substr(0, end);
    record.remove_prefix(end + 1);
  }
  if (count != kRecordTexts) return std::nullopt;
  std::size_t index = 0;
  const auto [end, error] =
      std::from_chars(texts[0].data(), texts[0].data() + texts[0].size(), index);
  if (error != std::errc() || end != texts[0].data() + texts[0].size()) return std::nullopt;
  recipe::Recipe recipe;
  recipe.name = texts[1];
  if (texts[2] == "1") recipe.style = std::string(texts[3]);
  recipe.original_gravity = AmountAt(texts, 4);
  recipe.final_gravity = AmountAt(texts, 7);
  recipe.batch_size = AmountAt(texts, 10);
  recipe.carbonation = AmountAt(texts, 13);
  return std::pair{std::move(recipe), index};
}

std::string LayRecipeFill(const recipe::Recipe& recipe, std::size_t index, NumberFormat format) {
  const recipe::Fill fill = recipe::MapRecipe(recipe, format);
  std::string out;
  Append(out, fill.style ? std::to_string(*fill.style) : std::string());
  Append(out, fill.companion_gravity_sg.value_or(std::string()));
  Append(out, recipe::FillMessage(recipe::ListedName(recipe, index), fill));
  for (const recipe::FieldText& field : fill.classic) {
    Append(out, field.control);
    Append(out, field.text);
  }
  return out;
}

}  // namespace speise::web
