// SPDX-License-Identifier: GPL-3.0-or-later
// The companion window as data: its controls with their texts, accessible
// names and places in a grid, and what its events do. The desktop window and
// the page both build from these tables. Unlike the classic window, the
// companion's layouts resize and scale, so places are grid cells, not pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/control_names.h"
#include "core/window_behaviour.h"

namespace speise::companion {

enum class Kind : std::uint8_t {
  kGroup,    // a framed group with a title; its children lie in its own grid
  kLabel,    // a fixed text: a field's name, a unit or a column heading
  kInput,    // an edit field of the companion's own
  kOutput,   // a read-only field the view fills
  kMessage,  // the inline message beside an input; hidden while empty
  kStatus,  // a group's line on what it lacks ("Najpierw naciśnij „Oblicz”."); hidden while empty
  kWarning,  // a warning on the wanted carbonation; hidden while empty
  kButton,
};

// A place in the parent's grid, rows and columns counted from 0.
struct Cell {
  int row;
  int column;
  int row_span;
  int column_span;
};

struct Control {
  std::string_view name;
  Kind kind;
  std::string_view parent;  // kTopLevel or a group
  std::string_view text;    // caption or label; an input's start text, '.' for the separator
  std::string_view
      accessible_name;  // what a screen reader says; empty for a group's children that
                        // are only decoration (headings and units are read with fields)
  Cell cell;
  std::string_view related;  // a label, message or unit: the field it belongs to; a button: the
                             // classic field it writes
};

struct Form {
  std::string_view name;
  std::string_view caption;
};

inline constexpr Form kForm{"Companion", "Dodatkowe obliczenia"};

// The window itself as a parent.
inline constexpr std::string_view kTopLevel{};

namespace detail {

constexpr Cell At(int row, int column, int column_span = 1) {
  return {row, column, 1, column_span};
}

constexpr Control Group(std::string_view name, std::string_view title, Cell cell) {
  return {name, Kind::kGroup, kTopLevel, title, title, cell, {}};
}
constexpr Control Label(std::string_view name, std::string_view parent, std::string_view text,
                        Cell cell, std::string_view related = {}) {
  return {name, Kind::kLabel, parent, text, {}, cell, related};
}
constexpr Control Input(std::string_view name, std::string_view parent, std::string_view start,
                        std::string_view accessible, Cell cell) {
  return {name, Kind::kInput, parent, start, accessible, cell, {}};
}
constexpr Control Output(std::string_view name, std::string_view parent,
                         std::string_view accessible, Cell cell) {
  return {name, Kind::kOutput, parent, {}, accessible, cell, {}};
}
constexpr Control Message(std::string_view name, std::string_view parent, std::string_view input,
                          std::string_view accessible, Cell cell) {
  return {name, Kind::kMessage, parent, {}, accessible, cell, input};
}
constexpr Control Status(std::string_view name, std::string_view parent,
                         std::string_view accessible, Cell cell) {
  return {name, Kind::kStatus, parent, {}, accessible, cell, {}};
}
constexpr Control Warning(std::string_view name, std::string_view parent,
                          std::string_view accessible, Cell cell) {
  return {name, Kind::kWarning, parent, {}, accessible, cell, {}};
}
constexpr Control Button(std::string_view name, std::string_view parent, std::string_view caption,
                         std::string_view accessible, Cell cell, std::string_view writes) {
  return {name, Kind::kButton, parent, caption, accessible, cell, writes};
}

inline constexpr std::string_view kBottles = "BottleGroup";
inline constexpr std::string_view kSugar = "SugarGroup";
inline constexpr std::string_view kPressure = "PressureGroup";
inline constexpr std::string_view kAlcohol = "AlcoholGroup";
inline constexpr std::string_view kGravity = "GravityGroup";

}  // namespace detail

// Groups first, then each group's children row by row; Tab follows this order.
inline constexpr std::array<Control, 92> kControls = [] {
  using namespace detail;
  return std::array<Control, 92>{{
      Group(kBottles, "Na butelkę", At(0, 0)),
      Group(kSugar, "Cukier do samego piwa (bez rezerwy)", At(0, 1)),
      Group(kPressure, "Ciśnienie CO2", At(1, 0)),
      Group(kAlcohol, "Zawartość alkoholu", At(1, 1)),
      Group(kGravity, "Przeliczanie gęstości", At(2, 0, 2)),

      // Per bottle: one size typed by the brewer, then a row per size.
      Label("BottleOwnLabel", kBottles, "Własna butelka", At(0, 0), "BottleOwnSize"),
      Input("BottleOwnSize", kBottles, "", "Pojemność własnej butelki, ml", At(0, 1)),
      Label("BottleOwnUnit", kBottles, "ml", At(0, 2), "BottleOwnSize"),
      Message("BottleOwnSizeMessage", kBottles, "BottleOwnSize",
              "Uwaga do pojemności własnej butelki", At(1, 0, 4)),
      Label("BottleSizeHeading", kBottles, "Butelka", At(2, 0)),
      Label("BottleReserveHeading", kBottles, "Rezerwa, ml", At(2, 1)),
      Label("BottleSucroseHeading", kBottles, "Sacharoza, g", At(2, 2)),
      Label("BottleCountHeading", kBottles, "Pełnych butelek", At(2, 3)),
      Label("Bottle330Label", kBottles, "330 ml", At(3, 0)),
      Output("Reserve330", kBottles, "Rezerwa na butelkę 330 ml, ml", At(3, 1)),
      Output("Sucrose330", kBottles, "Sacharoza na butelkę 330 ml, g", At(3, 2)),
      Output("Bottles330", kBottles, "Pełnych butelek 330 ml", At(3, 3)),
      Label("Bottle500Label", kBottles, "500 ml", At(4, 0)),
      Output("Reserve500", kBottles, "Rezerwa na butelkę 500 ml, ml", At(4, 1)),
      Output("Sucrose500", kBottles, "Sacharoza na butelkę 500 ml, g", At(4, 2)),
      Output("Bottles500", kBottles, "Pełnych butelek 500 ml", At(4, 3)),
      Label("Bottle750Label", kBottles, "750 ml", At(5, 0)),
      Output("Reserve750", kBottles, "Rezerwa na butelkę 750 ml, ml", At(5, 1)),
      Output("Sucrose750", kBottles, "Sacharoza na butelkę 750 ml, g", At(5, 2)),
      Output("Bottles750", kBottles, "Pełnych butelek 750 ml", At(5, 3)),
      Label("BottleOwnRowLabel", kBottles, "własna", At(6, 0)),
      Output("ReserveOwn", kBottles, "Rezerwa na własną butelkę, ml", At(6, 1)),
      Output("SucroseOwn", kBottles, "Sacharoza na własną butelkę, g", At(6, 2)),
      Output("BottlesOwn", kBottles, "Pełnych własnych butelek", At(6, 3)),
      Status("BottleStatus", kBottles, "Stan obliczeń na butelkę", At(7, 0, 4)),

      // The same CO2 from other sugars, for the beer without reserve.
      Label("SucroseLabel", kSugar, "Sacharoza (cukier biały)", At(0, 0), "SugarSucrose"),
      Output("SugarSucrose", kSugar, "Sacharoza do samego piwa, g", At(0, 1)),
      Label("SucroseUnit", kSugar, "g", At(0, 2), "SugarSucrose"),
      Label("GlucoseLabel", kSugar, "Glukoza (dekstroza bezwodna)", At(1, 0), "SugarGlucose"),
      Output("SugarGlucose", kSugar, "Glukoza bezwodna do samego piwa, g", At(1, 1)),
      Label("GlucoseUnit", kSugar, "g", At(1, 2), "SugarGlucose"),
      Label("MonohydrateLabel", kSugar, "Dekstroza jednowodna", At(2, 0), "SugarMonohydrate"),
      Output("SugarMonohydrate", kSugar, "Dekstroza jednowodna do samego piwa, g", At(2, 1)),
      Label("MonohydrateUnit", kSugar, "g", At(2, 2), "SugarMonohydrate"),
      Status("SugarStatus", kSugar, "Stan obliczeń cukru", At(3, 0, 3)),

      // Pressure at the storage temperature and the keg's regulator setting.
      Label("StorageTempLabel", kPressure, "Temperatura przechowywania", At(0, 0), "StorageTemp"),
      Input("StorageTemp", kPressure, "20", "Temperatura przechowywania, °C", At(0, 1)),
      Label("StorageTempUnit", kPressure, "°C", At(0, 2), "StorageTemp"),
      Message("StorageTempMessage", kPressure, "StorageTemp", "Uwaga do temperatury przechowywania",
              At(1, 0, 5)),
      Label("BottlePressureLabel", kPressure, "Ciśnienie w butelce", At(2, 0), "BottlePressureBar"),
      Output("BottlePressureBar", kPressure, "Ciśnienie w butelce, bar", At(2, 1)),
      Label("BottlePressureBarUnit", kPressure, "bar", At(2, 2), "BottlePressureBar"),
      Output("BottlePressurePsi", kPressure, "Ciśnienie w butelce, psi", At(2, 3)),
      Label("BottlePressurePsiUnit", kPressure, "psi", At(2, 4), "BottlePressurePsi"),
      Label("KegTempLabel", kPressure, "Temperatura kega", At(3, 0), "KegTemp"),
      Input("KegTemp", kPressure, "4", "Temperatura kega, °C", At(3, 1)),
      Label("KegTempUnit", kPressure, "°C", At(3, 2), "KegTemp"),
      Message("KegTempMessage", kPressure, "KegTemp", "Uwaga do temperatury kega", At(4, 0, 5)),
      Label("KegPressureLabel", kPressure, "Ustawienie reduktora kega", At(5, 0), "KegPressureBar"),
      Output("KegPressureBar", kPressure, "Ciśnienie na reduktorze kega, bar", At(5, 1)),
      Label("KegPressureBarUnit", kPressure, "bar", At(5, 2), "KegPressureBar"),
      Output("KegPressurePsi", kPressure, "Ciśnienie na reduktorze kega, psi", At(5, 3)),
      Label("KegPressurePsiUnit", kPressure, "psi", At(5, 4), "KegPressurePsi"),
      Warning("StyleWarning", kPressure, "Ostrzeżenie o stylu", At(6, 0, 5)),
      Warning("BottleWarning", kPressure, "Ostrzeżenie o butelkach", At(7, 0, 5)),
      Status("PressureStatus", kPressure, "Stan obliczeń ciśnienia", At(8, 0, 5)),

      // Alcohol before and after refermentation.
      Label("AbvBeerLabel", kAlcohol, "Przed refermentacją", At(0, 0), "AbvBeer"),
      Output("AbvBeer", kAlcohol, "Alkohol przed refermentacją, % obj.", At(0, 1)),
      Label("AbvBeerUnit", kAlcohol, "% obj.", At(0, 2), "AbvBeer"),
      Label("AbvAfterLabel", kAlcohol, "Po refermentacji", At(1, 0), "AbvAfter"),
      Output("AbvAfter", kAlcohol, "Alkohol po refermentacji, % obj.", At(1, 1)),
      Label("AbvAfterUnit", kAlcohol, "% obj.", At(1, 2), "AbvAfter"),
      Status("AlcoholStatus", kAlcohol, "Stan obliczeń alkoholu", At(2, 0, 3)),

      // Gravity units: a hydrometer's SG, a refractometer's Brix readings.
      Label("SgLabel", kGravity, "Gęstość względna (SG)", At(0, 0), "SgInput"),
      Input("SgInput", kGravity, "", "Gęstość względna SG", At(0, 1)),
      Output("SgBalling", kGravity, "Gęstość względna w °Blg", At(0, 3)),
      Label("SgBallingUnit", kGravity, "°Blg", At(0, 4), "SgBalling"),
      Message("SgMessage", kGravity, "SgInput", "Uwaga do gęstości względnej", At(1, 0, 7)),
      Label("OriginalBrixLabel", kGravity, "Refraktometr: brzeczka nastawna", At(2, 0),
            "OriginalBrix"),
      Input("OriginalBrix", kGravity, "", "Odczyt refraktometru dla brzeczki nastawnej, °Bx",
            At(2, 1)),
      Label("OriginalBrixUnit", kGravity, "°Bx", At(2, 2), "OriginalBrix"),
      Output("OriginalBrixBalling", kGravity, "Brzeczka nastawna z refraktometru w °Blg", At(2, 3)),
      Label("OriginalBrixBallingUnit", kGravity, "°Blg", At(2, 4), "OriginalBrixBalling"),
      Message("OriginalBrixMessage", kGravity, "OriginalBrix",
              "Uwaga do odczytu dla brzeczki nastawnej", At(3, 0, 7)),
      Label("FinalBrixLabel", kGravity, "Refraktometr: piwo po fermentacji", At(4, 0), "FinalBrix"),
      Input("FinalBrix", kGravity, "", "Odczyt refraktometru dla piwa po fermentacji, °Bx",
            At(4, 1)),
      Label("FinalBrixUnit", kGravity, "°Bx", At(4, 2), "FinalBrix"),
      Output("FinalBrixBalling", kGravity, "Gęstość końcowa z refraktometru w °Blg", At(4, 3)),
      Label("FinalBrixBallingUnit", kGravity, "°Blg", At(4, 4), "FinalBrixBalling"),
      Output("FinalBrixGravity", kGravity, "Gęstość końcowa z refraktometru, SG", At(4, 5)),
      Label("FinalBrixGravityUnit", kGravity, "SG", At(4, 6), "FinalBrixGravity"),
      Message("FinalBrixMessage", kGravity, "FinalBrix", "Uwaga do odczytu dla piwa po fermentacji",
              At(5, 0, 7)),
      Label("CorrectionLabel", kGravity, "Współczynnik korekcji brzeczki (WCF)", At(6, 0),
            "CorrectionFactor"),
      Input("CorrectionFactor", kGravity, "1.04", "Współczynnik korekcji brzeczki WCF", At(6, 1)),
      Message("CorrectionFactorMessage", kGravity, "CorrectionFactor",
              "Uwaga do współczynnika korekcji", At(7, 0, 7)),
      Button("WriteOriginal", kGravity, "Wpisz jako gęstość nastawną",
             "Wpisz wynik jako gęstość brzeczki nastawnej w oknie głównym", At(8, 0, 2),
             controls::OG_BN),
      Button("WriteFinal", kGravity, "Wpisz jako gęstość końcową",
             "Wpisz wynik jako gęstość końcową w oknie głównym", At(8, 3, 2), controls::FG_BN),
  }};
}();

inline constexpr std::size_t kNotFound = kControls.size();

// The position of a control in kControls, or kNotFound.
constexpr std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].name == name) return i;
  }
  return kNotFound;
}

// The position of a control named in code: a misspelt name does not compile.
consteval std::size_t ControlIndex(std::string_view name) {
  const std::size_t index = IndexOf(name);
  if (index == kNotFound) throw "no control of that name in the companion table";
  return index;
}

constexpr const Control& ControlAt(std::size_t index) { return kControls[index]; }

// Fields and buttons take the focus in table order; the read-only outputs
// too, so that a screen reader user reaches each result with Tab.
constexpr bool IsTabStop(const Control& control) {
  return control.kind == Kind::kInput || control.kind == Kind::kOutput ||
         control.kind == Kind::kButton;
}

// An input's start text with the user's decimal separator.
[[nodiscard]] inline std::string StartText(const Control& input, char separator) {
  std::string text(input.text);
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

// The classic window's fields the companion reads: a change of any of them,
// a finished "Oblicz" or a new choice in its style list (kStyleList) makes
// the front end compute the view again.
inline constexpr std::array<std::string_view, 8> kClassicFieldsRead{
    controls::OG_BN,   controls::FG_BN, controls::nb_okno,  controls::tp_okno,
    controls::vp_okno, controls::ObRez, controls::vps_okno, controls::ZC};
inline constexpr std::string_view kStyleList = "ComboBox1";

// --- Behaviour: which event of which control runs which handler ---

using behaviour::Event;

// Every change of an own input computes the view again; each button writes
// its converted gravity into the classic field it names, through the front
// end's WriteField, so that the field's change handler runs as for typing.
enum class Action : std::uint8_t { kRecompute, kWriteOriginal, kWriteFinal };

struct Binding {
  std::string_view control;
  Event event;
  Action action;
  std::string_view handler;  // the window class's name for it
};

inline constexpr std::array<Binding, 9> kBindings{{
    {"BottleOwnSize", Event::kChange, Action::kRecompute, "BottleOwnSizeChange"},
    {"StorageTemp", Event::kChange, Action::kRecompute, "StorageTempChange"},
    {"KegTemp", Event::kChange, Action::kRecompute, "KegTempChange"},
    {"SgInput", Event::kChange, Action::kRecompute, "SgInputChange"},
    {"OriginalBrix", Event::kChange, Action::kRecompute, "OriginalBrixChange"},
    {"FinalBrix", Event::kChange, Action::kRecompute, "FinalBrixChange"},
    {"CorrectionFactor", Event::kChange, Action::kRecompute, "CorrectionFactorChange"},
    {"WriteOriginal", Event::kClick, Action::kWriteOriginal, "WriteOriginalClick"},
    {"WriteFinal", Event::kClick, Action::kWriteFinal, "WriteFinalClick"},
}};

inline constexpr std::size_t kNoBinding = kBindings.size();

// The handler of this event of this control, or kNoBinding.
constexpr std::size_t BindingOf(std::string_view control, Event event) {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    if (kBindings[i].control == control && kBindings[i].event == event) return i;
  }
  return kNoBinding;
}

// The event a control of this kind raises, if any.
constexpr bool RaisesEvent(Kind kind, Event event) {
  return (kind == Kind::kInput && event == Event::kChange) ||
         (kind == Kind::kButton && event == Event::kClick);
}

namespace detail {

constexpr bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Names are unique; children follow their group; a label, unit or message
// belongs to a control of the table; a message to an input; a button names
// a classic field.
constexpr bool ControlsAreSound() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Control& control = kControls[i];
    if (IndexOf(control.name) != i) return false;
    if (control.cell.row < 0 || control.cell.column < 0 || control.cell.row_span < 1 ||
        control.cell.column_span < 1) {
      return false;
    }
    if ((control.kind == Kind::kGroup) != (control.parent == kTopLevel)) return false;
    if (control.parent != kTopLevel) {
      const std::size_t parent = IndexOf(control.parent);
      if (parent >= i || kControls[parent].kind != Kind::kGroup) return false;
    }
    if (control.kind == Kind::kButton) {
      if (window::IndexOf(control.related) == window::kNotFound) return false;
    } else if (!control.related.empty()) {
      const std::size_t related = IndexOf(control.related);
      if (related == kNotFound || kControls[related].parent != control.parent) return false;
      if (control.kind == Kind::kMessage && kControls[related].kind != Kind::kInput) return false;
    }
    if (control.kind != Kind::kLabel && control.accessible_name.empty()) return false;
  }
  return true;
}

// Within a parent no two controls share a grid cell.
constexpr bool CellsDoNotOverlap() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    for (std::size_t j = i + 1; j < kControls.size(); ++j) {
      const Control& a = kControls[i];
      const Control& b = kControls[j];
      if (a.parent != b.parent) continue;
      const bool rows =
          a.cell.row < b.cell.row + b.cell.row_span && b.cell.row < a.cell.row + a.cell.row_span;
      const bool columns = a.cell.column < b.cell.column + b.cell.column_span &&
                           b.cell.column < a.cell.column + a.cell.column_span;
      if (rows && columns) return false;
    }
  }
  return true;
}

// Each row names a control that raises its event, under the handler name
// the window class gives it, and no event has two handlers.
constexpr bool BindingsAreSound() {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    const Binding& row = kBindings[i];
    const std::size_t index = IndexOf(row.control);
    if (index == kNotFound || !RaisesEvent(kControls[index].kind, row.event)) return false;
    const std::string_view suffix = behaviour::EventSuffix(row.event);
    if (row.handler.substr(0, row.control.size()) != row.control ||
        row.handler.size() != row.control.size() + suffix.size() ||
        !EndsWith(row.handler, suffix)) {
      return false;
    }
    if (companion::BindingOf(row.control, row.event) != i) return false;
  }
  return true;
}

}  // namespace detail

static_assert(detail::ControlsAreSound(), "a companion control names its parent or field wrongly");
static_assert(detail::CellsDoNotOverlap(), "two companion controls share a grid cell");
static_assert(detail::BindingsAreSound(), "a companion binding names a control or handler wrongly");

}  // namespace speise::companion
