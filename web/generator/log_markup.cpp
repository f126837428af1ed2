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
#include "core/log/log_panel_texts.h"
#include "core/log/log_texts.h"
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

constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kTexts{{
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
    {"undo", log::kUndo},
    {"unnamed", log::kUnnamed},
    {"csvDate", log::kCsvDate},
    {"csvName", log::kCsvName},
    {"csvStyle", log::kCsvStyle},
    {"searchLabel", log::kSearchLabel},
    {"nameLabel", log::kNameLabel},
    {"rename", log::kRename},
    {"load", log::kLoad},
    {"delete", log::kDelete},
    {"exportJson", log::kExportJson},
    {"importJson", log::kImportJson},
    {"exportCsv", log::kExportCsv},
    {"close", log::kClose},
    {"empty", log::kEmpty},
    {"noMatch", log::kNoMatch},
    {"showMore", log::kShowMore},
    {"shown", log::kShown},
    {"loaded", log::kLoaded},
    {"reserveLine", log::kReserveLine},
}};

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

std::string AccessibleNameOf(std::string_view field) {
  return window::AccessibleName(window::Table::At(window::Table::IndexOf(field)));
}

}  // namespace

void WriteLogTexts(std::ostream& html) {
  html << R"(<script type="application/json" id="log-texts">{"texts":{)";
  bool first = true;
  for (const auto& [key, text] : kTexts) {
    html << (first ? "" : ",") << JsonText(key) << ':' << JsonText(text);
    first = false;
  }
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
  for (const auto& names : {std::span<const std::string_view>(kCalculationInputs),
                            std::span<const std::string_view>(kResults)}) {
    for (const std::string_view name : names) html << ',' << JsonText(AccessibleNameOf(name));
  }
  html << "],\n\"companionInputs\":";
  std::vector<std::string_view> inputs;
  for (const companion::Control& control : companion::kControls) {
    if (control.kind == companion::Kind::kInput) inputs.push_back(control.name);
  }
  List(html, inputs, [&](std::string_view name) { html << JsonText(name); });
  html << ",\n\"styles\":[";
  for (std::size_t i = 0; i < kStyleCount; ++i) {
    html << (i > 0 ? "," : "") << JsonText(StyleAt(i).name);
  }
  html << "]}</script>\n";
}

}  // namespace speise::web
