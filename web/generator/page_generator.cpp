// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's markup from the window table into the page's template:
// the window's controls, each an element whose id is its name, grouped in
// rows (name, field, spin button, unit), the companion panel's, and the
// bottling log's texts for the page's script. Where
// each control stands goes to a stylesheet: for the window, its place in CSS
// pixels for a desktop-wide screen and its row's line in one column for a
// narrow one (window_layout.h works both out, window_markup.h writes them).
//
//   speise_web_page TEMPLATE OUT_HTML OUT_CSS [TABLE_JSON]
//
// TABLE_JSON, for the page's tests, is the table itself: each control with
// its kind, rectangle in the client area, text, access and accessible name,
// and the tab order.
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "core/classic/accessible_names.h"
#include "core/classic/style_list.h"
#include "core/classic/window_table.h"
#include "web/generator/companion_markup.h"
#include "web/generator/html_text.h"
#include "web/generator/log_markup.h"
#include "web/generator/sheet_markup.h"
#include "web/generator/window_layout.h"
#include "web/generator/window_markup.h"

namespace {

namespace window = speise::window;
using speise::web::Html;
using speise::web::InWindow;
using speise::web::LabelAbove;
using window::Control;
using window::ControlKind;

std::string Json(std::string_view text) { return speise::web::JsonText(text); }

// The name a reader announces for a control of the page: a field's from the
// core, as the desktop window gives it; a list's from the label above it.
std::string ShownName(const Control& control) {
  if (control.kind == ControlKind::kComboBox) {
    const Control* label = LabelAbove(control);
    return label != nullptr ? std::string(label->text) : std::string();
  }
  return window::AccessibleName(control);
}

void WriteTable(std::ostream& out) {
  out << "{\"controls\": [\n";
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const Control& control = window::kControls[i];
    const window::Rect rect = InWindow(control);
    out << "  {\"name\": " << Json(control.name) << ", \"kind\": " << static_cast<int>(control.kind)
        << ", \"left\": " << rect.left << ", \"top\": " << rect.top << ", \"width\": " << rect.width
        << ", \"height\": " << rect.height << ", \"text\": " << Json(control.text)
        << ", \"readOnly\": " << (control.access == window::Access::kReadOnly ? "true" : "false")
        << ", \"wrap\": " << (control.wrap == window::Wrap::kYes ? "true" : "false")
        << ", \"accessibleName\": " << Json(ShownName(control)) << "}"
        << (i + 1 < window::kControls.size() ? "," : "") << '\n';
  }
  out << "],\n\"tabOrder\": [";
  for (std::size_t i = 0; i < window::kTabOrder.size(); ++i) {
    out << (i > 0 ? ", " : "") << Json(window::Table::At(window::kTabOrder[i]).name);
  }
  out << "],\n\"styles\": [";
  const auto& styles = speise::StyleCarbonationList();
  for (std::size_t i = 0; i < styles.size(); ++i) out << (i > 0 ? ", " : "") << Json(styles[i]);
  out << "],\n\"companion\": ";
  speise::web::WriteCompanionFacts(out);
  out << "}\n";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: speise_web_page TEMPLATE OUT_HTML OUT_CSS [TABLE_JSON]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "speise_web_page: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ostringstream form;
  std::ofstream css(argv[3], std::ios::binary);
  css << "/* Where each control stands: its rectangle in the window, its line in the phone's "
         "column. */\n";
  speise::web::WriteWindow(form, css);
  std::ostringstream companion;
  speise::web::WriteCompanion(companion, css);
  ReplaceAll(page, "@CAPTION@", Html(window::kForm.caption));
  ReplaceAll(page, "@FORM@", form.str());
  ReplaceAll(page, "@COMPANION@", companion.str());
  std::ostringstream log;
  speise::web::WriteLogTexts(log);
  ReplaceAll(page, "@LOG@", log.str());
  std::ostringstream sheet;
  speise::web::WriteSheet(sheet);
  ReplaceAll(page, "@SHEET@", sheet.str());
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  if (!out || !css) {
    std::cerr << "speise_web_page: cannot write " << argv[2] << " or " << argv[3] << '\n';
    return 1;
  }
  if (argc == 5) {
    std::ofstream table(argv[4], std::ios::binary);
    WriteTable(table);
    if (!table) {
      std::cerr << "speise_web_page: cannot write " << argv[4] << '\n';
      return 1;
    }
  }
  return 0;
}
