// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling sheet as a value: headings, labelled figures and tables in
// the order they are printed. Each front end only draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/sheet/sheet_source.h"

namespace speise::sheet {

// "label: value unit".
struct Line {
  std::string label;
  std::string value;
  std::string unit;
};

// A table with a heading row; every row has as many cells as headings.
struct Table {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
};

// Where a section goes on the page: one of two columns, or across both
// below them.
enum class Place : std::uint8_t { kFirstColumn, kSecondColumn, kAcross };

struct Section {
  Place place = Place::kFirstColumn;
  std::string heading;
  std::vector<Line> lines;
  Table table;                     // no headings: no table
  std::vector<std::string> notes;  // status lines, warnings and hints, as shown
};

struct Sheet {
  std::string title;
  std::string name;  // "" when unnamed: the printed sheet leaves room to write one
  std::string date;
  std::vector<Section> sections;
};

// The sheet of these texts. A text the source lacks prints as kNoFigure;
// nothing is computed again.
[[nodiscard]] Sheet MakeSheet(const SheetSource& source);

}  // namespace speise::sheet
