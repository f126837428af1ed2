// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/generator/sheet_markup.h"

#include <string>
#include <string_view>

#include "core/classic/calculation_record.h"
#include "core/companion/companion_table.h"
#include "core/companion/companion_view.h"
#include "core/sheet/sheet.h"
#include "core/sheet/sheet_source.h"
#include "core/sheet/sheet_texts.h"
#include "web/generator/html_text.h"

namespace speise::web {
namespace {

// A text of the sheet that the page fills in: the name of the control that
// holds it between two unit separators.
constexpr char kMark = '\x1f';
// These three places are named here; the others take their names from the lists and tables that
// SheetOfPlaces goes through.
constexpr std::string_view kDate = "sheet-date";
constexpr std::string_view kStyle = "sheet-style";
constexpr std::string_view kRange = "sheet-range";

// Filled("ZC") gives the mark, ZC and the mark again. Marks have to come in pairs, because Markup
// tells names from plain text by counting them.
std::string Filled(std::string_view name) { return kMark + std::string(name) + kMark; }

// The sheet with a place for every text the page shows.
sheet::Sheet SheetOfPlaces() {
  // The source is filled with places instead of values and then passed to the core's MakeSheet, so
  // headings, rows and notes come from the core. Everything has to be set before that call.
  sheet::SheetSource source;
  source.date = Filled(kDate);
  source.style = Filled(kStyle);
  for (std::string_view field : kCalculationInputs)
    source.classic[std::string(field)] = Filled(field);
  for (std::string_view field : sheet::kClassicResults) {
    source.classic[std::string(field)] = Filled(field);
  }
  for (const companion::InputMember& member : companion::kInputMembers) {
    source.own_inputs[std::string(member.control)] = Filled(member.control);
  }
  // Only controls that show something are figures; the inputs were entered from kInputMembers
  // above.
  for (const companion::Control& control : companion::kControls) {
    if (control.kind == companion::Kind::kOutput || control.kind == companion::Kind::kStatus ||
        control.kind == companion::Kind::kWarning) {
      source.figures[std::string(control.name)] = Filled(control.name);
    }
  }
  sheet::Sheet sheet = sheet::MakeSheet(source);
  // The range comes with the style the list shows, as the page reads it.
  for (sheet::Section& section : sheet.sections) {
    // The line is found by its label in the finished sheet, since no range was given to the
    // source. Value and unit are both replaced.
    for (sheet::Line& line : section.lines) {
      if (line.label == sheet::kStyleRangeLabel) {
        line.value = Filled(kRange);
        line.unit = sheet::kStyleRangeUnit;
      }
    }
  }
  return sheet;
}

// Escaped text with each place as an element the page fills.
std::string Markup(std::string_view text) {
  // Each mark switches between plain text and a name. For the mark, ZC, the mark and " g", the
  // first piece is empty, the second becomes the span for ZC, and " g" is left to the return.
  // Plain pieces are escaped; a name goes into the attribute as it is, so it must hold no quote or
  // markup character.
  std::string out;
  bool inside = false;
  std::size_t from = 0;
  for (std::size_t at = text.find(kMark); at != std::string_view::npos;
       at = text.find(kMark, from)) {
    const std::string_view part = text.substr(from, at - from);
    out += inside ? "<span data-from=\"" + std::string(part) + "\"></span>" : Html(part);
    inside = !inside;
    from = at + 1;
  }
  return out + Html(text.substr(from));
}

// The place a text holds only when it is shown, if any: a row or a note
// that stands or falls with it.
std::string NeedsOf(std::string_view text) {
  // This name counts wherever it stands in the text, even among other words, and is looked for
  // before the stricter test below.
  for (std::string_view name : {"BottleOwnSize"}) {
    if (text.find(Filled(name)) != std::string_view::npos) {
      return " data-needs=\"" + std::string(name) + '"';
    }
  }
  // Otherwise the text has to be one place and nothing else. With ZC between marks the size is 4
  // and the second mark is found at 3, the last position, so the two characters from 1 on are the
  // name. Two places side by side fail, as the second mark comes too early.
  if (text.size() > 2 && text.front() == kMark && text.back() == kMark &&
      text.find(kMark, 1) == text.size() - 1) {
    return " data-needs=\"" + std::string(text.substr(1, text.size() - 2)) + '"';
  }
  return {};
}

// Lines, table and notes are each written only when the section has them, so no empty table
// element appears.
void Section(std::ostream& html, const sheet::Section& section) {
  html << "<section class=\"sheet-section\"><h2>" << Html(section.heading) << "</h2>\n";
  if (!section.lines.empty()) {
    html << "<table class=\"sheet-lines\">\n";
    for (const sheet::Line& line : section.lines) {
      html << "<tr><th scope=\"row\">" << Html(line.label) << "</th><td class=\"sheet-figure\">"
           << Markup(line.value) << "</td><td class=\"sheet-unit\">" << Markup(line.unit)
           << "</td></tr>\n";
    }
    html << "</table>\n";
  }
  if (!section.table.headings.empty()) {
    html << "<table class=\"sheet-grid\">\n<thead><tr>";
    for (const std::string& heading : section.table.headings) {
      html << "<th scope=\"col\">" << Html(heading) << "</th>";
    }
    html << "</tr></thead>\n<tbody>\n";
    for (const std::vector<std::string>& row : section.table.rows) {
      // The first cell decides for the whole row and is also its heading, so a row must have at
      // least one cell.
      html << "<tr" << NeedsOf(row.front()) << "><th scope=\"row\">" << Markup(row.front())
           << "</th>";
      for (std::size_t i = 1; i < row.size(); ++i) {
        html << "<td class=\"sheet-figure\">" << Markup(row[i]) << "</td>";
      }
      html << "</tr>\n";
    }
    html << "</tbody></table>\n";
  }
  for (const std::string& note : section.notes) {
    html << "<p class=\"sheet-note\"" << NeedsOf(note) << '>' << Markup(note) << "</p>\n";
  }
  html << "</section>\n";
}

}  // namespace

void WriteSheet(std::ostream& html) {
  const sheet::Sheet sheet = SheetOfPlaces();
  html << "<section id=\"sheet\" hidden data-no-style=\"" << Html(sheet::kNoStyle)
       << "\" data-no-figure=\"" << Html(sheet::kNoFigure) << "\">\n<header><h1>"
       << Html(sheet.title) << "</h1><p class=\"sheet-date\">" << Html(sheet::kDateLabel) << ": "
       << Markup(sheet.date) << "</p><p class=\"sheet-name\">" << Html(sheet::kNameLabel)
       << ": <span class=\"sheet-blank\"></span></p><p class=\"sheet-refusal\"></p></header>\n";
  // The sections are gone through once for each column, so each div gets its own whatever their
  // order in the sheet, and they keep that order within it.
  for (const sheet::Place place : {sheet::Place::kFirstColumn, sheet::Place::kSecondColumn}) {
    html << "<div class=\"sheet-column\">\n";
    for (const sheet::Section& section : sheet.sections) {
      if (section.place == place) Section(html, section);
    }
    html << "</div>\n";
  }
  // Sections across the page come after both columns, outside their divs.
  for (const sheet::Section& section : sheet.sections) {
    if (section.place == sheet::Place::kAcross) Section(html, section);
  }
  html << "</section>\n";
}

void WritePrintButton(std::ostream& html) {
  // The three refusals travel in one attribute, parted by line breaks, so their order matters and
  // none may contain a line break. The span starts empty; being a polite live region, it has a
  // screen reader announce text put there later.
  html << "<div class=\"cp-print\"><button id=\"PrintSheet\" class=\"cp-button\" type=\"button\""
       << " aria-label=\"" << Html(sheet::kPrintButtonName) << "\" data-refusals=\""
       << Html(std::string(companion::kNeedsCalculation) + '\n' +
               std::string(companion::kInputsChanged) + '\n' + std::string(companion::kRunStopped))
       << "\">" << Html(sheet::kPrintButton)
       << "</button><span id=\"PrintSheetWhy\" class=\"cp-print-why\" aria-live=\"polite\"></span>"
          "</div>\n";
}

}  // namespace speise::web
