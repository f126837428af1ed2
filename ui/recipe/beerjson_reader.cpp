// SPDX-License-Identifier: GPL-3.0-or-later
// BeerJSON 1.0: {"beerjson": {"version": 1, "recipes": [...]}}. A recipe's
// original_gravity and final_gravity are {"unit": "sg"|"plato"|"brix",
// "value": n}, its batch_size {"unit": "l"|"gal"|..., "value": n}, its
// carbonation a bare number of volumes, and its style an object with a
// "name".
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <optional>
#include <string>

#include "core/recipe/recipe_texts.h"
#include "ui/recipe/recipe_readers.h"

namespace speise::recipe {
namespace {

// A number as its shortest text that reads back the same; anything else as
// its JSON text, which the core then names as no number.
std::string NumberText(const QJsonValue& value) {
  if (value.isDouble()) {
    return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
  }
  if (value.isString()) return '"' + value.toString().toStdString() + '"';
  if (value.isObject()) return "{…}";
  if (value.isArray()) return "[…]";
  if (value.isBool()) return value.toBool() ? "true" : "false";
  return "null";
}

std::optional<Amount> UnitValue(const QJsonObject& recipe, QLatin1StringView key) {
  const QJsonValue member = recipe.value(key);
  if (member.isUndefined() || member.isNull()) return std::nullopt;
  if (!member.isObject()) return Amount{NumberText(member), ""};
  const QJsonObject object = member.toObject();
  return Amount{NumberText(object.value(QLatin1StringView("value"))),
                object.value(QLatin1StringView("unit")).toString().toStdString()};
}

Recipe ReadRecipe(const QJsonObject& object) {
  Recipe recipe;
  recipe.name = object.value(QLatin1StringView("name")).toString().toStdString();
  recipe.original_gravity = UnitValue(object, QLatin1StringView("original_gravity"));
  recipe.final_gravity = UnitValue(object, QLatin1StringView("final_gravity"));
  recipe.batch_size = UnitValue(object, QLatin1StringView("batch_size"));
  const QJsonValue carbonation = object.value(QLatin1StringView("carbonation"));
  if (!carbonation.isUndefined() && !carbonation.isNull()) {
    recipe.carbonation = Amount{NumberText(carbonation), "vols"};
  }
  const QString style = object.value(QLatin1StringView("style"))
                            .toObject()
                            .value(QLatin1StringView("name"))
                            .toString();
  if (!style.trimmed().isEmpty()) recipe.style = style.toStdString();
  return recipe;
}

}  // namespace

ReadResult ReadBeerJson(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) return {{}, std::string(kBadJson)};
  const QJsonValue root = document.object().value(QLatin1StringView("beerjson"));
  if (!root.isObject()) return {{}, std::string(kUnknownFormat)};
  const QJsonValue recipes = root.toObject().value(QLatin1StringView("recipes"));
  ReadResult result;
  for (const auto& recipe : recipes.toArray()) {
    if (recipe.isObject()) result.recipes.push_back(ReadRecipe(recipe.toObject()));
  }
  if (result.recipes.empty()) return {{}, std::string(kNoRecipes)};
  return result;
}

}  // namespace speise::recipe
