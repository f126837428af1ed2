// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/generator/log_markup.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/classic/accessible_names.h"
#include "core/classic/calculation_record.h"
#include "core/classic/control_names.h"
#include "core/classic/style_list.h"
#include "core/classic/window_table.h"
#include "core/companion/companion_table.h"
#include "core/log/log_texts.h"
#include "core/log/log_window_table.h"
#include "web/generator/html_text.h"

namespace speise::web {
namespace {

namespace log = speise::log;
namespace controls = speise::controls;
namespace companion = speise::companion;

// The results an entry keeps, in the exchange format's order.
constexpr std::array<std::string_view, 9> kResults{
    controls::RFG_BN, controls::RAtten,  controls::RFG_R,    controls::ZCFw1L,    controls::ZC,
    controls::ObRez,  controls::mr_okno, controls::vps_okno, controls::mcdod_okno};

// The log's messages and the list's texts. The captions of the panel's
// controls come from the desktop's window table, below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTexts{{
    {"title", log::kWindowTitle},
    {"tooLarge", log::kTooLarge},
    {"notJson", log::kNotJson},
    {"notALog", log::kNotALog},
    {"newerVersion", log::kNewerVersion},
    {"badEntry", log::kBadEntry},
    {"imported", log::kImported},
    {"unavailable", log::kUnavailable},
    {"reasonBrowser", log::kReasonBrowser},
    {"deleted", log::kDeleted},
    {"unnamed", log::kUnnamed},
    {"loaded", log::kLoaded},
    {"clockTime", log::kClockTime},
    {"nameLabel", log::window::kNameLabel},
    {"showMore", log::window::kShowMore},
    {"empty", log::window::kEmpty},
    {"noMatch", log::window::kNoMatch},
    {"shown", log::window::kShown},
    {"reserveLine", log::window::kReserveLine},
}};

// Writes the items as a JSON array. The comma goes before each item but the first, so an empty
// range gives "[]" and no comma trails, which JSON does not allow. The caller's write puts out the
// item itself, quotes included.
template <typename Range, typename Write>
void List(std::ostream& out, const Range& items, Write write) {
  out << '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) out << ',';
    first = false;
    write(item);
  }
  out << ']';
}

// The field has to be a name in the window table, since the index found goes straight on to At
// without a check here.
std::string AccessibleNameOf(std::string_view field) {
  return window::AccessibleName(window::Table::At(window::Table::IndexOf(field)));
}

}  // namespace

void WriteLogTexts(std::ostream& html) {
  // The block is JSON inside a script element, where the browser decodes no entities, so its texts
  // go through JsonText and not Html.
  html << R"(<script type="application/json" id="log-texts">{"texts":{)";
  bool first = true;
  for (const auto& [key, text] : kTexts) {
    html << (first ? "" : ",") << JsonText(key) << ':' << JsonText(text);
    first = false;
  }
  // Each control's caption by its name in the table, as the desktop's log
  // window shows it.
  html << "},\n\"captions\":{";
  // A new object begins here; without the reset its first key would follow a comma.
  first = true;
  for (const log::window::Control& control : log::window::kControls) {
    // A control without text gets no key. It is passed over before first is cleared, so skipped
    // controls at the start of the table leave no stray comma.
    if (control.text.empty()) continue;
    html << (first ? "" : ",") << JsonText(control.name) << ':' << JsonText(control.text);
    first = false;
  }
  // The version, the size limit and kUnnamedKept are written without quotes, so each has to print
  // as a JSON value by itself.
  html << "},\n\"format\":" << JsonText(log::kFormatName) << ",\"version\":" << log::kFormatVersion
       << ",\"maxBytes\":" << log::kMaxImportBytes << ",\"unnamedKept\":" << log::kUnnamedKept
       << ",\n\"inputs\":";
  List(html, kCalculationInputs, [&](std::string_view name) { html << JsonText(name); });
  html << ",\n\"results\":";
  List(html, kResults, [&](std::string_view name) { html << JsonText(name); });
  // The CSV's headings: date, name, style, then each field as a screen
  // reader names it.
  html << ",\n\"headings\":[" << JsonText(log::kCsvDate) << ',' << JsonText(log::kCsvName) << ','
       << JsonText(log::kCsvStyle);
  // The same two lists in the same order as "inputs" and "results" above, so headings and fields
  // can be matched by position: date, name and style take 0 to 2, the first input 3, and the first
  // result follows the last input. The spans give arrays of different lengths one type to loop
  // over.
  for (const auto& names : {std::span<const std::string_view>(kCalculationInputs),
                            std::span<const std::string_view>(kResults)}) {
    for (const std::string_view name : names) html << ',' << JsonText(AccessibleNameOf(name));
  }
  html << "],\n\"companionInputs\":";
  // Only the companion's input controls are kept, in table order; they are gathered first so that
  // List can place the commas.
  std::vector<std::string_view> inputs;
  for (const companion::Control& control : companion::kControls) {
    if (control.kind == companion::Kind::kInput) inputs.push_back(control.name);
  }
  List(html, inputs, [&](std::string_view name) { html << JsonText(name); });
  html << ",\n\"styles\":[";
  // Written by index, so a style's position in the array is the index StyleAt takes.
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    html << (i > 0 ? "," : "") << JsonText(StyleAt(i).name);
  }
  html << "]}</script>\n";
}

}  // namespace speise::web
