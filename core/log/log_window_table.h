// SPDX-License-Identifier: GPL-3.0-or-later
// The log window as data, one instance of the form kit like the companion:
// its controls with their texts, accessible names and grid cells, which
// event of which control runs which command, and the order Tab follows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/form/form_table.h"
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
  std::string_view parent;  // every control lies in the window itself
  std::string_view text;    // a caption; the list's column headings are below
  std::string_view accessible_name;
  Cell cell;
  std::string_view related;  // a label: the field it names
};

inline constexpr std::string_view kFormName = "LogWindow";

// The selected entry's bottling sheet: printed from its button, the list's
// context menu or the print key, or saved as PDF from the menu or its key,
// as the calculator's own sheet is.
inline constexpr std::string_view kPrintEntry = "Drukuj wpis…";
inline constexpr std::string_view kSaveEntryPdf = "Zapisz wpis jako PDF…";

namespace detail {
constexpr Cell At(int row, int column, int column_span = 1) {
  return {row, column, 1, column_span};
}
constexpr Control Label(std::string_view name, std::string_view text, Cell cell,
                        std::string_view related) {
  return {name, Kind::kLabel, form::kWindowItself, text, {}, cell, related};
}
constexpr Control Field(std::string_view name, Kind kind, std::string_view accessible, Cell cell) {
  return {name, kind, form::kWindowItself, {}, accessible, cell, {}};
}
constexpr Control Button(std::string_view name, std::string_view text, std::string_view accessible,
                         Cell cell) {
  return {name, Kind::kButton, form::kWindowItself, text, accessible, cell, {}};
}
}  // namespace detail

// Tab follows this order.
inline constexpr std::array<Control, 13> kControls = [] {
  using namespace detail;
  return std::array<Control, 13>{{
      Label("SearchLabel", "Szukaj po nazwie:", At(0, 0), "Search"),
      Field("Search", Kind::kSearch, "Szukaj wpisu po nazwie", At(0, 1, 3)),
      Field("Entries", Kind::kList, "Wpisy dziennika", At(1, 0, 4)),
      Button("Load", "Wczytaj do okna", "Wczytaj wybrany wpis do okna kalkulatora", At(2, 0)),
      Button("Rename", "Zmień nazwę", "Zmień nazwę wybranego wpisu", At(2, 1)),
      Button("Delete", "Usuń", "Usuń wybrany wpis", At(2, 2)),
      Button("PrintEntry", kPrintEntry, "Drukuj kartę rozlewu wybranego wpisu", At(2, 3)),
      Button("ExportJson", "Eksport JSON…", "Eksportuj dziennik do pliku JSON", At(3, 0)),
      Button("ImportJson", "Import JSON…", "Importuj dziennik z pliku JSON", At(3, 1)),
      Button("ExportCsv", "Eksport CSV…", "Eksportuj dziennik do pliku CSV dla arkusza", At(3, 2)),
      Field("Status", Kind::kStatus, "Stan dziennika", At(4, 0, 3)),
      Button("Undo", kUndo, "Cofnij usunięcie wpisu", At(4, 3)),
      Button("Close", "Zamknij", "Zamknij dziennik", At(3, 3)),
  }};
}();

using Table = form::Table<kControls>;

// The search field and the buttons take the focus in table order, the list
// among them.
constexpr bool IsTabStop(const Control& control) {
  return control.kind == Kind::kSearch || control.kind == Kind::kList ||
         control.kind == Kind::kButton;
}

using TabWalk = form::TabWalk<Table>;
inline constexpr std::size_t kTabStopCount = TabWalk::CountStops(IsTabStop);
inline constexpr std::array<std::size_t, kTabStopCount> kTabOrder = TabWalk::Order<kTabStopCount>(
    IsTabStop, [](const Control&, std::size_t index) { return static_cast<int>(index); });

// --- Behaviour: which event of which control runs which command ---

using form::Event;

enum class Action : std::uint8_t {
  kFilter,
  kLoad,
  kRename,
  kDelete,
  kPrint,
  kExportJson,
  kImportJson,
  kExportCsv,
  kUndo,
  kClose,
};

using Binding = form::Binding<Action>;

inline constexpr std::array<Binding, 10> kBindings{{
    {"Search", Event::kChange, Action::kFilter, "SearchChange"},
    {"Load", Event::kClick, Action::kLoad, "LoadClick"},
    {"Rename", Event::kClick, Action::kRename, "RenameClick"},
    {"Delete", Event::kClick, Action::kDelete, "DeleteClick"},
    {"PrintEntry", Event::kClick, Action::kPrint, "PrintEntryClick"},
    {"ExportJson", Event::kClick, Action::kExportJson, "ExportJsonClick"},
    {"ImportJson", Event::kClick, Action::kImportJson, "ImportJsonClick"},
    {"ExportCsv", Event::kClick, Action::kExportCsv, "ExportCsvClick"},
    {"Undo", Event::kClick, Action::kUndo, "UndoClick"},
    {"Close", Event::kClick, Action::kClose, "CloseClick"},
}};

// A search field raises a change, a button a click; both must be answered.
constexpr bool Raises(const Control& control, Event event) {
  return (control.kind == Kind::kSearch && event == Event::kChange) ||
         (control.kind == Kind::kButton && event == Event::kClick);
}

using Bindings = form::Bindings<Table, kBindings>;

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

namespace detail {

// A label names a field of the table; every other control has a name a
// screen reader says; no two controls share a grid cell.
constexpr bool ControlsAreSound() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Control& a = kControls[i];
    if (a.kind == Kind::kLabel) {
      if (Table::IndexOf(a.related) == Table::kNotFound) return false;
    } else if (a.accessible_name.empty()) {
      return false;
    }
    for (std::size_t j = i + 1; j < kControls.size(); ++j) {
      const Control& b = kControls[j];
      const bool rows =
          a.cell.row < b.cell.row + b.cell.row_span && b.cell.row < a.cell.row + a.cell.row_span;
      const bool columns = a.cell.column < b.cell.column + b.cell.column_span &&
                           b.cell.column < a.cell.column + a.cell.column_span;
      if (rows && columns) return false;
    }
  }
  return true;
}

}  // namespace detail

static_assert(Table::IsSound(), "two log window controls share a name");
static_assert(detail::ControlsAreSound(),
              "a log window label names no field, a control has no accessible name, or two "
              "controls share a grid cell");
static_assert(Bindings::AreSound(Raises),
              "a log window binding names a control or handler wrongly");
static_assert(Bindings::EveryEventIsAnswered(Raises), "a log window button has no command");

}  // namespace speise::log::window
