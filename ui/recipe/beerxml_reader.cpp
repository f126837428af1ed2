// SPDX-License-Identifier: GPL-3.0-or-later
// BeerXML 1.0: <RECIPES> holds <RECIPE> records; a recipe's own OG and FG
// are specific gravities, BATCH_SIZE litres, CARBONATION volumes of CO2,
// and its style is the NAME of its STYLE record. Names like NAME and
// BATCH_SIZE recur in the hops, the equipment and the rest, so only a
// recipe's direct children count.
#include <QXmlStreamReader>
#include <optional>
#include <string>

#include "core/recipe/recipe_texts.h"
#include "ui/recipe/recipe_readers.h"

namespace speise::recipe {
namespace {

// Thrown out of the walk when a DTD turns up; the reader stops there.
struct DeclarationsMet {};

void Check(const QXmlStreamReader& xml) {
  if (xml.tokenType() == QXmlStreamReader::DTD ||
      xml.tokenType() == QXmlStreamReader::EntityReference) {
    throw DeclarationsMet{};
  }
}

// The next start element among the current element's children, or false at
// its end; anything else in between is stepped over.
bool NextChild(QXmlStreamReader& xml) {
  while (!xml.atEnd()) {
    xml.readNext();
    Check(xml);
    if (xml.isStartElement()) return true;
    if (xml.isEndElement()) return false;
  }
  return false;
}

// The rest of an element whose children do not matter.
void Skip(QXmlStreamReader& xml) {
  while (NextChild(xml)) Skip(xml);
}

// An element's text, blanks trimmed; child elements inside are an error of
// the file and make it unreadable.
std::string Text(QXmlStreamReader& xml) {
  QString text;
  while (!xml.atEnd()) {
    xml.readNext();
    Check(xml);
    if (xml.isCharacters()) text += xml.text();
    if (xml.isStartElement()) {
      xml.raiseError(QStringLiteral("element inside a value"));
      return {};
    }
    if (xml.isEndElement()) break;
  }
  return text.trimmed().toStdString();
}

std::optional<Amount> AmountIn(QXmlStreamReader& xml, const char* unit) {
  std::string number = Text(xml);
  if (number.empty()) return std::nullopt;
  return Amount{std::move(number), unit};
}

std::optional<std::string> StyleName(QXmlStreamReader& xml) {
  std::optional<std::string> name;
  while (NextChild(xml)) {
    if (xml.name() == u"NAME") {
      std::string text = Text(xml);
      if (!text.empty()) name = std::move(text);
    } else {
      Skip(xml);
    }
  }
  return name;
}

Recipe ReadRecipe(QXmlStreamReader& xml) {
  Recipe recipe;
  while (NextChild(xml)) {
    const QStringView tag = xml.name();
    if (tag == u"NAME") {
      recipe.name = Text(xml);
    } else if (tag == u"OG") {
      recipe.original_gravity = AmountIn(xml, "sg");
    } else if (tag == u"FG") {
      recipe.final_gravity = AmountIn(xml, "sg");
    } else if (tag == u"BATCH_SIZE") {
      recipe.batch_size = AmountIn(xml, "l");
    } else if (tag == u"CARBONATION") {
      recipe.carbonation = AmountIn(xml, "vols");
    } else if (tag == u"STYLE") {
      recipe.style = StyleName(xml);
    } else {
      Skip(xml);
    }
  }
  return recipe;
}

}  // namespace

ReadResult ReadBeerXml(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  ReadResult result;
  try {
    // The document element: <RECIPES>, or a lone <RECIPE>.
    if (!NextChild(xml)) {
      return {{}, std::string(xml.hasError() ? kBadXml : kUnknownFormat)};
    }
    if (xml.name() == u"RECIPE") {
      result.recipes.push_back(ReadRecipe(xml));
    } else if (xml.name() == u"RECIPES") {
      while (NextChild(xml)) {
        if (xml.name() == u"RECIPE") {
          result.recipes.push_back(ReadRecipe(xml));
        } else {
          Skip(xml);
        }
      }
    } else {
      return {{}, std::string(kUnknownFormat)};
    }
    // The rest of the document must be well formed too: a file cut short
    // is not taken in part.
    while (!xml.atEnd()) {
      xml.readNext();
      Check(xml);
    }
  } catch (const DeclarationsMet&) {
    return {{}, std::string(kDeclarations)};
  }
  if (xml.hasError()) return {{}, std::string(kBadXml)};
  if (result.recipes.empty()) return {{}, std::string(kNoRecipes)};
  return result;
}

}  // namespace speise::recipe
