// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/generator/companion_markup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/companion/companion_table.h"
#include "core/companion/companion_view.h"
#include "core/log/log_texts.h"
#include "web/generator/html_text.h"
#include "web/generator/recipe_markup.h"
#include "web/generator/sheet_markup.h"

namespace speise::web {
namespace {

namespace companion = speise::companion;
using companion::Control;
using companion::Kind;

const Control& Named(std::string_view name) {
  return companion::Table::At(companion::Table::IndexOf(name));
}

// The handlers a control's events run, from the companion's behaviour
// table, as the page's script dispatches them.
std::string Handlers(const Control& control) {
  std::string out;
  for (const companion::Binding& row : companion::kBindings) {
    if (row.control != control.name) continue;
    out += row.event == companion::Event::kChange ? " data-change=\"" : " data-click=\"";
    out += std::string(row.handler) + '"';
  }
  return out;
}

// The inline message that belongs to an input, if any.
const Control* MessageOf(const Control& input) {
  for (const Control& control : companion::kControls) {
    if (control.kind == Kind::kMessage && control.related == input.name) return &control;
  }
  return nullptr;
}

// A label that names the field after it on its row; units, headings and
// row names are only text.
bool NamesField(const Control& label) {
  if (label.related.empty()) return false;
  const Control& field = Named(label.related);
  return (field.kind == Kind::kInput || field.kind == Kind::kOutput) &&
         field.cell.row == label.cell.row && field.cell.column > label.cell.column;
}

// The last input in tab order: its Enter key says "done".
std::string_view LastInput() {
  std::string_view last;
  for (const Control& control : companion::kControls) {
    if (control.kind == Kind::kInput) last = control.name;
  }
  return last;
}

// The columns of a group's grid: one past the last any child reaches.
int Columns(const Control& group) {
  int columns = 1;
  for (const Control& control : companion::kControls) {
    if (control.parent == group.name) {
      columns = std::max(columns, control.cell.column + control.cell.column_span);
    }
  }
  return columns;
}

// A cell's place in its parent's grid; to_edge: it reaches past the last
// column to the parent's right edge.
std::string Area(const companion::Cell& cell, bool to_edge = false) {
  const std::string end = to_edge ? std::string("-1") : "span " + std::to_string(cell.column_span);
  return "grid-area:" + std::to_string(cell.row + 1) + '/' + std::to_string(cell.column + 1) +
         "/span " + std::to_string(cell.row_span) + '/' + end;
}

// The inputs kept between visits, as the desktop keeps them between runs.
bool Remembered(const Control& input) { return input.kept == companion::Kept::kBetweenRuns; }

// The kind of a control as the page's script tells them apart.
std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::kGroup:
      return "group";
    case Kind::kLabel:
      return "label";
    case Kind::kInput:
      return "input";
    case Kind::kOutput:
      return "output";
    case Kind::kMessage:
      return "message";
    case Kind::kStatus:
      return "status";
    case Kind::kWarning:
      return "warning";
    case Kind::kButton:
      return "button";
    case Kind::kWorking:
      break;
  }
  return "working";
}

// The classic fields whose typing computes the panel again, by their ids.
std::string FollowedFields() {
  std::string out;
  for (std::string_view field : companion::kClassicFieldsRead) {
    if (!out.empty()) out += ' ';
    out += field;
  }
  return out;
}

std::string CssColour(companion::Colour colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out = "#";
  for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    out += kDigits[part >> 4U];
    out += kDigits[part & 0xfU];
  }
  return out;
}

// The hidden element that holds an output's working, for its description.
std::string WorkingId(const Control& output) { return std::string(output.name) + "-working"; }

class Writer {
 public:
  Writer(std::ostream& html, std::ostream& css) : html_(html), css_(css) {}

  void Panel() {
    html_ << R"(<section id="companion" aria-labelledby="companion-caption" aria-keyshortcuts=")"
          << companion::kSwitchKey << "\" data-style-list=\"" << companion::kStyleList
          << "\" data-follows=\"" << FollowedFields() << "\">\n"
          << R"(<h2 id="companion-caption" class="cp-caption">)" << Html(companion::kForm.caption)
          << "</h2>\n<div class=\"cp-body\">\n";
    for (const Control& group : companion::kControls) {
      if (group.kind == Kind::kGroup) Group(group);
    }
    // The bottling log opens from the panel's foot, below its groups, and a
    // recipe file fills the window and the panel's SG reading from there
    // too; their scripts load on the first press.
    const std::string log = Html(speise::log::kWindowTitle);
    html_ << "</div>\n"
          << R"(<div class="cp-log"><button id="LogOpen" class="cp-button" type="button")"
          << R"( aria-haspopup="dialog" aria-label=")" << log << "\">" << log
          << "</button></div>\n";
    WriteRecipeOpener(html_);
    html_ << "</section>\n";
  }

 private:
  void Group(const Control& group) {
    html_ << R"(<fieldset id=")" << group.name << R"(" data-kind=")" << KindName(group.kind)
          << R"(" class="cp-group"><legend>)" << Html(group.text) << "</legend>\n";
    // The group's columns as wide as their cells, then the rest of its width.
    columns_ = Columns(group);
    css_ << '#' << group.name << '{' << Area(group.cell) << ";grid-template-columns:repeat("
         << columns_ << ",auto) minmax(0,1fr)}\n";
    // The table lists a group's children row by row.
    std::vector<const Control*> row;
    for (const Control& control : companion::kControls) {
      if (control.parent != group.name) continue;
      if (!row.empty() && row.front()->cell.row != control.cell.row) {
        Row(row);
        row.clear();
      }
      row.push_back(&control);
    }
    if (!row.empty()) Row(row);
    // The bottling sheet is printed from the group of the bottling itself.
    if (group.name == "BottleGroup") WritePrintButton(html_);
    html_ << "</fieldset>\n";
  }

  // A row of cells: on a wide screen its members stand in the group's grid;
  // in the phone's column it wraps, and a row of a table (a heading or a
  // bottle size first) keeps its cells side by side.
  void Row(const std::vector<const Control*>& members) {
    const Control& first = *members.front();
    const bool cells = first.kind == Kind::kLabel && first.related.empty();
    html_ << "  <div class=\"cp-row" << (cells ? " cp-cells" : "") << "\">\n";
    for (const Control* member : members) {
      html_ << "    ";
      Element(*member);
      // A cell in the last column reaches the group's right edge, so that a
      // message or a status line gets the group's whole width to wrap in.
      const companion::Cell& cell = member->cell;
      css_ << '#' << member->name << '{' << Area(cell, cell.column + cell.column_span >= columns_)
           << "}\n";
    }
    html_ << "  </div>\n";
  }

  void Element(const Control& control) {
    const std::string id = "id=\"" + std::string(control.name) + "\" data-kind=\"" +
                           std::string(KindName(control.kind)) + '"';
    const std::string name = " aria-label=\"" + Html(control.accessible_name) + "\"";
    switch (control.kind) {
      case Kind::kLabel:
        if (NamesField(control)) {
          html_ << "<label " << id << R"( class="cp-label" for=")" << control.related << "\">"
                << Html(control.text) << "</label>\n";
        } else {
          html_ << "<span " << id << R"( class="cp-label">)" << Html(control.text) << "</span>\n";
        }
        return;
      case Kind::kInput: {
        html_ << "<input " << id << R"( class="cp-input" type="text" value=")" << Html(control.text)
              << R"(" inputmode="decimal" enterkeyhint=")"
              << (control.name == LastInput() ? "done" : "next") << '"' << Handlers(control)
              << (Remembered(control) ? " data-remember" : "")
              << R"( autocomplete="off" autocapitalize="off" spellcheck="false")" << name;
        if (const Control* message = MessageOf(control)) {
          html_ << " aria-describedby=\"" << message->name << '"';
        }
        html_ << ">\n";
        return;
      }
      case Kind::kOutput:
        // Its working, filled with its figure, is its description and its
        // tooltip, so that a keyboard and a screen reader reach it too.
        html_ << "<input " << id << R"( class="cp-output" type="text" readonly)" << name
              << " aria-describedby=\"" << WorkingId(control) << "\">"
              << "<span id=\"" << WorkingId(control) << R"(" class="cp-described" hidden></span>)"
              << '\n';
        return;
      case Kind::kMessage:
        html_ << "<p " << id << R"( class="cp-message" aria-live="polite"></p>)" << '\n';
        return;
      case Kind::kStatus:
        html_ << "<p " << id << R"( class="cp-status" aria-live="polite"></p>)" << '\n';
        return;
      case Kind::kWarning:
        html_ << "<p " << id << R"( class="cp-warning" aria-live="polite"></p>)" << '\n';
        return;
      case Kind::kWorking:
        // The prompt stands from the first paint; the script follows the
        // figure under the focus or the pointer.
        html_ << "<p " << id << R"( class="cp-working" aria-live="polite">)"
              << Html(companion::kWorkingPrompt) << "</p>\n";
        return;
      case Kind::kButton:
        // Nothing to write until the view has a value for it.
        html_ << "<button " << id << R"( class="cp-button" type="button" disabled)"
              << Handlers(control) << name << '>' << Html(control.text) << "</button>\n";
        return;
      case Kind::kGroup:
        return;
    }
  }

  std::ostream& html_;
  std::ostream& css_;
  int columns_ = 1;
};

}  // namespace

void WriteCompanionFacts(std::ostream& json) {
  json << "{\"switchKey\": \"" << companion::kSwitchKey << "\", \"follows\": [";
  for (std::size_t i = 0; i < companion::kClassicFieldsRead.size(); ++i) {
    json << (i > 0 ? ", " : "") << '"' << companion::kClassicFieldsRead[i] << '"';
  }
  json << "],\n  \"alertColour\": \"" << CssColour(companion::kAlertColour)
       << "\", \"warningGround\": \"" << CssColour(companion::kWarningGround)
       << "\",\n  \"kinds\": {";
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    const Control& control = companion::kControls[i];
    json << (i > 0 ? ", " : "") << '"' << control.name << "\": \"" << KindName(control.kind) << '"';
  }
  json << "}}";
}

void WriteCompanion(std::ostream& html, std::ostream& css) {
  // The colours of messages and warnings, as the desktop window shows them.
  const std::string alert = CssColour(companion::kAlertColour);
  css << "/* The companion's colours of messages and warnings. */\n"
      << ".cp-message{color:" << alert << "}\n.cp-warning{color:" << alert
      << ";background:" << CssColour(companion::kWarningGround) << ";border-color:" << alert
      << "}\n";
  css << "/* The companion's cells in its groups' grids. */\n";
  Writer(html, css).Panel();
}

}  // namespace speise::web
