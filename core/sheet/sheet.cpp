// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sheet/sheet.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/classic/accessible_names.h"
#include "core/classic/calculation_record.h"
#include "core/classic/style_list.h"
#include "core/classic/window_table.h"
#include "core/companion/companion_table.h"
#include "core/sheet/sheet_texts.h"

namespace speise::sheet {
namespace {

// A name that is absent and one with an empty text print alike, as the dash, so neither source has
// to fill every name.
std::string Shown(const TextsByName& texts, std::string_view name) {
  const auto found = texts.find(name);
  if (found == texts.end() || found->second.empty()) return std::string(kNoFigure);
  return found->second;
}

// Unlike Shown, this gives "" for a missing text, for callers that leave something out rather than
// print a dash.
std::string TextOf(const TextsByName& texts, std::string_view name) {
  const auto found = texts.find(name);
  return found == texts.end() ? std::string() : found->second;
}

// A classic field under its accessible name, with its unit apart.
Line ClassicLine(const TextsByName& classic, std::string_view field) {
  std::string label = window::AccessibleName(window::Table::At(window::Table::IndexOf(field)));
  std::string unit;
  // The unit label points at its field through related, so the field itself need not know its
  // unit.
  for (const window::Control& control : window::kControls) {
    if (control.relation == window::Relation::kUnitOf && control.related == field) {
      unit = control.text;
    }
  }
  // The accessible name ends in ", <unit>" when the field has a unit label.
  if (!unit.empty()) {
    // Cutting at the last ", " keeps commas inside the name: "a, b, l" becomes "a, b". This runs
    // only when a unit was found; otherwise a field without one could lose part of its own name.
    const std::size_t comma = label.rfind(", ");
    if (comma != std::string::npos) label.resize(comma);
  }
  return {label, Shown(classic, field), unit};
}

const companion::Control& Companion(std::string_view name) {
  return companion::Table::At(companion::Table::IndexOf(name));
}

// The label left of a companion control (its name) or right of it (its unit).
std::string CompanionLabel(std::string_view control, bool unit) {
  // Both labels refer to the control by related, so the column tells them apart. For a control in
  // column 2, a label in column 1 is its name and one in column 3 its unit. The first fitting
  // label wins, and "" comes back when there is none.
  const companion::Control& of = Companion(control);
  for (const companion::Control& label : companion::kControls) {
    if (label.kind != companion::Kind::kLabel || label.related != control) continue;
    if ((label.cell.column > of.cell.column) == unit) return std::string(label.text);
  }
  return {};
}

Line FigureLine(const TextsByName& figures, std::string_view output) {
  return {CompanionLabel(output, false), Shown(figures, output), CompanionLabel(output, true)};
}

// Differs from FigureLine only in the map it reads: the brewer's typed values are kept apart from
// the computed figures.
Line OwnInputLine(const TextsByName& inputs, std::string_view input) {
  return {CompanionLabel(input, false), Shown(inputs, input), CompanionLabel(input, true)};
}

// A pressure in bar with the same in psi beside it.
Line PressureLine(const TextsByName& figures, std::string_view bar, std::string_view psi) {
  // The psi figure goes into the unit, since a Line has one value. With labels "bar" and "psi",
  // the texts "2,5" and "36,3" give the value "2,5" and the unit "bar (36,3 psi)". Without a psi
  // text the bar figure stands alone.
  Line line = FigureLine(figures, bar);
  const std::string in_psi = TextOf(figures, psi);
  if (line.value == kNoFigure) {
    // A dash takes no unit, and the psi figure is dropped with it.
    line.unit.clear();
  } else if (!in_psi.empty()) {
    line.unit += " (" + in_psi + " " + CompanionLabel(psi, true) + ")";
  }
  return line;
}

// The group's status lines and warnings that were shown, in table order.
void AddNotes(Section& section, const TextsByName& figures,
              std::initializer_list<std::string_view> controls) {
  // Notes follow the order of the names passed in, so each caller decides it. Empty texts add
  // nothing, which keeps blank lines off the sheet.
  for (std::string_view control : controls) {
    std::string text = TextOf(figures, control);
    if (!text.empty()) section.notes.push_back(std::move(text));
  }
}

Section Inputs(const SheetSource& source) {
  Section section{Place::kFirstColumn, std::string(kInputsHeading), {}, {}, {}};
  // Walks the same list FromCurrentCalculation reads, so a field added to kCalculationInputs is
  // both gathered and printed.
  for (std::string_view field : kCalculationInputs) {
    section.lines.push_back(ClassicLine(source.classic, field));
  }
  return section;
}

Section Results(const SheetSource& source) {
  Section section{Place::kFirstColumn, std::string(kResultsHeading), {}, {}, {}};
  for (std::string_view field : kClassicResults) {
    section.lines.push_back(ClassicLine(source.classic, field));
  }
  return section;
}

Section Style(const SheetSource& source) {
  Section section{Place::kFirstColumn, std::string(kStyleHeading), {}, {}, {}};
  // Without a style there is no range to look up, so the section ends after one line.
  if (source.style.empty()) {
    section.lines.push_back({std::string(kStyleLabel), std::string(kNoStyle), {}});
    return section;
  }
  section.lines.push_back({std::string(kStyleLabel), source.style, {}});
  // The range starts as a dash without a unit and stays so when the list has no entry of this
  // name, or has one without a range.
  Line range{std::string(kStyleRangeLabel), std::string(kNoFigure), {}};
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    const StyleEntry& entry = StyleAt(i);
    // The source carries the style's name, not its index, so the entry is found by exact
    // comparison. A high end of 0 marks an entry with no range to print.
    if (entry.name != source.style || entry.high_tenths == 0) continue;
    // The bounds are whole tenths: 18 and 25 with the separator ',' give "1,8–2,5".
    range.value = TenthsText(entry.low_tenths, source.separator) + "–" +
                  TenthsText(entry.high_tenths, source.separator);
    range.unit = kStyleRangeUnit;
  }
  section.lines.push_back(std::move(range));
  return section;
}

// Headings and size labels come from the companion's table, so the sheet words them as the window
// does. The four headings and the four cells of each row must stay in step: size, reserve,
// sucrose, count.
Section Bottles(const SheetSource& source) {
  const TextsByName& figures = source.figures;
  Section section{Place::kSecondColumn, std::string(Companion("BottleGroup").text), {}, {}, {}};
  for (std::string_view heading : {"BottleSizeHeading", "BottleReserveHeading",
                                   "BottleSucroseHeading", "BottleCountHeading"}) {
    section.table.headings.emplace_back(Companion(heading).text);
  }
  struct Row {
    std::string_view label, reserve, sucrose, count;
  };
  constexpr std::array<Row, 3> kSizes{{
      {"Bottle330Label", "Reserve330", "Sucrose330", "Bottles330"},
      {"Bottle500Label", "Reserve500", "Sucrose500", "Bottles500"},
      {"Bottle750Label", "Reserve750", "Sucrose750", "Bottles750"},
  }};
  // The three fixed sizes get a row even when nothing was shown for them; their cells are then
  // dashes.
  for (const Row& row : kSizes) {
    section.table.rows.push_back({std::string(Companion(row.label).text),
                                  Shown(figures, row.reserve), Shown(figures, row.sucrose),
                                  Shown(figures, row.count)});
  }
  // The brewer's own size only when one was typed.
  const std::string own = TextOf(source.own_inputs, "BottleOwnSize");
  if (!own.empty()) {
    // The typed size becomes part of the row label: "0,4" with the unit "l" ends it in ", 0,4 l".
    // The three figures may still be dashes, as a size can be typed without any figure being
    // shown.
    section.table.rows.push_back({std::string(Companion("BottleOwnRowLabel").text) + ", " + own +
                                      " " + CompanionLabel("BottleOwnSize", true),
                                  Shown(figures, "ReserveOwn"), Shown(figures, "SucroseOwn"),
                                  Shown(figures, "BottlesOwn")});
  }
  // This hint is fixed table text, so it is printed whatever the source holds, ahead of any status
  // line.
  section.notes.emplace_back(Companion("BottleAlternatives").text);
  AddNotes(section, figures, {"BottleStatus"});
  return section;
}

Section Sugars(const SheetSource& source) {
  Section section{Place::kSecondColumn, std::string(Companion("SugarGroup").text), {}, {}, {}};
  section.table.headings = {std::string(kSugarKindHeading),
                            std::string(Companion("SugarTotalHeading").text),
                            std::string(Companion("SugarDoseHeading").text)};
  // Each entry is the shared ending of two control names: "Honey" gives "SugarHoney" for the total
  // and "DoseHoney" for the dose. The row label is the one left of the total, so a new entry needs
  // its controls and that label in the companion's table.
  for (std::string_view kind :
       {"Sucrose", "Glucose", "Monohydrate", "MaltExtract", "Honey", "BrownSugar"}) {
    const std::string total = "Sugar" + std::string(kind);
    section.table.rows.push_back({CompanionLabel(total, false), Shown(source.figures, total),
                                  Shown(source.figures, "Dose" + std::string(kind))});
  }
  AddNotes(section, source.figures, {"SugarStatus"});
  return section;
}

Section Pressures(const SheetSource& source) {
  const TextsByName& figures = source.figures;
  Section section{Place::kSecondColumn, std::string(Companion("PressureGroup").text), {}, {}, {}};
  // Each temperature the brewer typed stands directly above the pressure printed for it, bottle
  // first and then keg. The temperatures come from own_inputs and the rest from figures.
  section.lines = {
      FigureLine(figures, "Co2Mass"),
      OwnInputLine(source.own_inputs, "StorageTemp"),
      PressureLine(figures, "BottlePressureBar", "BottlePressurePsi"),
      OwnInputLine(source.own_inputs, "KegTemp"),
      PressureLine(figures, "KegPressureBar", "KegPressurePsi"),
      PressureLine(figures, "SpundingBar", "SpundingPsi"),
  };
  // Both warnings precede the status line, and only those the window showed are printed.
  AddNotes(section, figures, {"StyleWarning", "BottleWarning", "PressureStatus"});
  return section;
}

// Both lines are printed even when the figures are missing, as dashes, with AlcoholStatus as a
// note if it was shown.
Section Alcohol(const SheetSource& source) {
  Section section{Place::kSecondColumn, std::string(Companion("AlcoholGroup").text), {}, {}, {}};
  section.lines = {FigureLine(source.figures, "AbvBeer"), FigureLine(source.figures, "AbvAfter")};
  AddNotes(section, source.figures, {"AlcoholStatus"});
  return section;
}

}  // namespace

// Sections are listed in printing order: the first three belong to the first column, the other
// four to the second. Each builder reads only the source and the fixed tables, so none depends on
// another having run; moving one here changes only its place on the sheet.
Sheet MakeSheet(const SheetSource& source) {
  return {std::string(kTitle),
          source.name,
          source.date,
          {Inputs(source), Results(source), Style(source), Bottles(source), Pressures(source),
           Alcohol(source), Sugars(source)}};
}

}  // namespace speise::sheet
