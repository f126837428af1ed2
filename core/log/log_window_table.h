// SPDX-License-Identifier: GPL-3.0-or-later
// The log window as data, in the manner of the companion's table: its
// controls with their texts, accessible names and grid cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/log/log_texts.h"

namespace speise::log::window {

enum class Kind : std::uint8_t {
  kLabel,   // a fixed text naming the field it belongs to
  kSearch,  // the search field: the list shows the names that hold its text
  kList,    // the entries, newest first
  kButton,
  kStatus,  // the last thing done, or why the log cannot be used; hidden while empty
};

struct Cell {
  int row;
  int column;
  int row_span;
  int column_span;
};

struct Control {
  std::string_view name;
  Kind kind;
  std::string_view text;  // a caption; the list's column headings are below
  std::string_view accessible_name;
  Cell cell;
  std::string_view related;  // a label: the field it names
};

inline constexpr std::string_view kFormName = "LogWindow";

namespace detail {
constexpr Cell At(int row, int column, int column_span = 1) {
  return {row, column, 1, column_span};
}
constexpr Control Label(std::string_view name, std::string_view text, Cell cell,
                        std::string_view related) {
  return {name, Kind::kLabel, text, {}, cell, related};
}
constexpr Control Button(std::string_view name, std::string_view text, std::string_view accessible,
                         Cell cell) {
  return {name, Kind::kButton, text, accessible, cell, {}};
}
}  // namespace detail

// Tab follows this order.
inline constexpr std::array<Control, 12> kControls = [] {
  using namespace detail;
  return std::array<Control, 12>{{
      Label("SearchLabel", "Szukaj po nazwie:", At(0, 0), "Search"),
      {"Search", Kind::kSearch, {}, "Szukaj wpisu po nazwie", At(0, 1, 3), {}},
      {"Entries", Kind::kList, {}, "Wpisy dziennika", At(1, 0, 4), {}},
      Button("Load", "Wczytaj do okna", "Wczytaj wybrany wpis do okna kalkulatora", At(2, 0)),
      Button("Rename", "Zmień nazwę", "Zmień nazwę wybranego wpisu", At(2, 1)),
      Button("Delete", "Usuń", "Usuń wybrany wpis", At(2, 2)),
      Button("ExportJson", "Eksport JSON…", "Eksportuj dziennik do pliku JSON", At(3, 0)),
      Button("ImportJson", "Import JSON…", "Importuj dziennik z pliku JSON", At(3, 1)),
      Button("ExportCsv", "Eksport CSV…", "Eksportuj dziennik do pliku CSV dla arkusza", At(3, 2)),
      {"Status", Kind::kStatus, {}, "Stan dziennika", At(4, 0, 3), {}},
      Button("Undo", kUndo, "Cofnij usunięcie wpisu", At(4, 3)),
      Button("Close", "Zamknij", "Zamknij dziennik", At(3, 3)),
  }};
}();

// The list's columns: when, what, which style, and the two figures the
// bottling needs, the reserve (ObRez) and the sugar (mcdod_okno).
inline constexpr std::array<std::string_view, 5> kColumns{kCsvDate, kCsvName, kCsvStyle,
                                                          "Rezerwa, dm³", "Cukier, g"};
inline constexpr std::array<std::string_view, 2> kColumnFields{"ObRez", "mcdod_okno"};

// The page's panel lists each entry as a line of its own, with its name in
// a field and its buttons beside it, and shows the list in pages; these are
// its texts besides the captions above. "{…}" marks a value put in at run
// time.
inline constexpr std::string_view kNameLabel = "Nazwa wpisu";  // a line's name field
inline constexpr std::string_view kShowMore = "Pokaż więcej";
inline constexpr std::string_view kEmpty =
    "Dziennik jest pusty: każde udane „Oblicz” dopisuje wpis.";
inline constexpr std::string_view kNoMatch = "Żaden wpis nie ma takiej nazwy.";
// How many entries the list shows and how many the log or the search holds.
inline constexpr std::string_view kShown = "Wpisy: {shown} z {count}.";
// The figures a line shows after its date and style.
inline constexpr std::string_view kReserveLine = "rezerwa {reserve} dm3, cukier {sugar} g";

constexpr std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].name == name) return i;
  }
  return kControls.size();
}

}  // namespace speise::log::window
