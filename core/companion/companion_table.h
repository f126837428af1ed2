// SPDX-License-Identifier: GPL-3.0-or-later
// The companion window as data: its controls with their texts, accessible
// names and places in a grid, and what its events do. The desktop window and
// the page both build from these tables. Unlike the classic window, the
// companion's layouts resize and scale, so places are grid cells, not pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/classic/calculation_record.h"
#include "core/classic/control_names.h"
#include "core/classic/window_behaviour.h"
#include "core/form/form_table.h"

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
  kWorking,  // how the result in focus was computed; the front end fills it from View::working
};

// A place in the parent's grid, rows and columns counted from 0.
struct Cell {
  int row;
  int column;
  int row_span;
  int column_span;
};

// The brewer's own equipment and habits (a bottle, the cellar's and the
// keg's temperatures, a refractometer's factor) are kept between runs; a
// reading belongs to one batch and is not.
enum class Kept : bool { kNo, kBetweenRuns };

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
  Kept kept;                 // an input: whether its text is kept from one run to the next
};

struct Form {
  std::string_view name;
  std::string_view caption;
};

inline constexpr Form kForm{"Companion", "Dodatkowe obliczenia"};

// The window itself as a parent.
inline constexpr std::string_view kTopLevel = form::kWindowItself;

namespace detail {

constexpr Cell At(int row, int column, int column_span = 1) {
  return {row, column, 1, column_span};
}

constexpr Control Group(std::string_view name, std::string_view title, Cell cell) {
  return {name, Kind::kGroup, kTopLevel, title, title, cell, {}, Kept::kNo};
}
constexpr Control Label(std::string_view name, std::string_view parent, std::string_view text,
                        Cell cell, std::string_view related = {}) {
  return {name, Kind::kLabel, parent, text, {}, cell, related, Kept::kNo};
}
constexpr Control Input(std::string_view name, std::string_view parent, std::string_view start,
                        std::string_view accessible, Cell cell) {
  return {name, Kind::kInput, parent, start, accessible, cell, {}, Kept::kNo};
}
constexpr Control KeptInput(std::string_view name, std::string_view parent, std::string_view start,
                            std::string_view accessible, Cell cell) {
  return {name, Kind::kInput, parent, start, accessible, cell, {}, Kept::kBetweenRuns};
}
constexpr Control Output(std::string_view name, std::string_view parent,
                         std::string_view accessible, Cell cell) {
  return {name, Kind::kOutput, parent, {}, accessible, cell, {}, Kept::kNo};
}
constexpr Control Message(std::string_view name, std::string_view parent, std::string_view input,
                          std::string_view accessible, Cell cell) {
  return {name, Kind::kMessage, parent, {}, accessible, cell, input, Kept::kNo};
}
constexpr Control Status(std::string_view name, std::string_view parent,
                         std::string_view accessible, Cell cell) {
  return {name, Kind::kStatus, parent, {}, accessible, cell, {}, Kept::kNo};
}
constexpr Control Warning(std::string_view name, std::string_view parent,
                          std::string_view accessible, Cell cell) {
  return {name, Kind::kWarning, parent, {}, accessible, cell, {}, Kept::kNo};
}
constexpr Control Working(std::string_view name, std::string_view parent,
                          std::string_view accessible, Cell cell) {
  return {name, Kind::kWorking, parent, {}, accessible, cell, {}, Kept::kNo};
}
constexpr Control Button(std::string_view name, std::string_view parent, std::string_view caption,
                         std::string_view accessible, Cell cell, std::string_view writes) {
  return {name, Kind::kButton, parent, caption, accessible, cell, writes, Kept::kNo};
}

inline constexpr std::string_view kBottles = "BottleGroup";
inline constexpr std::string_view kSugar = "SugarGroup";
inline constexpr std::string_view kPressure = "PressureGroup";
inline constexpr std::string_view kAlcohol = "AlcoholGroup";
inline constexpr std::string_view kGravity = "GravityGroup";
inline constexpr std::string_view kWorkingGroup = "WorkingGroup";

}  // namespace detail

// Groups first, then each group's children row by row; Tab follows this order.
inline constexpr std::array<Control, 117> kControls = [] {
  using namespace detail;
  return std::array<Control, 117>{{
      Group(kBottles, "Na butelkę", At(0, 0)),
      Group(kSugar, "Cukier do samego piwa (bez rezerwy)", At(0, 1)),
      Group(kPressure, "Ciśnienie CO₂", At(1, 0)),
      Group(kAlcohol, "Zawartość alkoholu", At(1, 1)),
      Group(kGravity, "Przeliczanie gęstości", At(2, 0, 2)),
      Group(kWorkingGroup, "Jak to policzono?", At(3, 0, 2)),

      // Per bottle: one size typed by the brewer, then a row per size.
      Label("BottleOwnLabel", kBottles, "Własna butelka", At(0, 0), "BottleOwnSize"),
      KeptInput("BottleOwnSize", kBottles, "", "Pojemność własnej butelki, ml", At(0, 1)),
      Label("BottleOwnUnit", kBottles, "ml", At(0, 2), "BottleOwnSize"),
      Message("BottleOwnSizeMessage", kBottles, "BottleOwnSize",
              "Uwaga do pojemności własnej butelki", At(1, 0, 4)),
      Label("BottleSizeHeading", kBottles, "Butelka", At(2, 0)),
      Label("BottleReserveHeading", kBottles, "Rezerwa, ml", At(2, 1)),
      Label("BottleSucroseHeading", kBottles, "albo sacharoza, g", At(2, 2)),
      Label("BottleCountHeading", kBottles, "Liczba butelek", At(2, 3)),
      Label("Bottle330Label", kBottles, "330 ml", At(3, 0)),
      Output("Reserve330", kBottles, "Rezerwa na butelkę 330 ml, ml", At(3, 1)),
      Output("Sucrose330", kBottles, "Albo sacharoza na butelkę 330 ml, g", At(3, 2)),
      Output("Bottles330", kBottles, "Liczba pełnych butelek 330 ml", At(3, 3)),
      Label("Bottle500Label", kBottles, "500 ml", At(4, 0)),
      Output("Reserve500", kBottles, "Rezerwa na butelkę 500 ml, ml", At(4, 1)),
      Output("Sucrose500", kBottles, "Albo sacharoza na butelkę 500 ml, g", At(4, 2)),
      Output("Bottles500", kBottles, "Liczba pełnych butelek 500 ml", At(4, 3)),
      Label("Bottle750Label", kBottles, "750 ml", At(5, 0)),
      Output("Reserve750", kBottles, "Rezerwa na butelkę 750 ml, ml", At(5, 1)),
      Output("Sucrose750", kBottles, "Albo sacharoza na butelkę 750 ml, g", At(5, 2)),
      Output("Bottles750", kBottles, "Liczba pełnych butelek 750 ml", At(5, 3)),
      Label("BottleOwnRowLabel", kBottles, "własna", At(6, 0)),
      Output("ReserveOwn", kBottles, "Rezerwa na własną butelkę, ml", At(6, 1)),
      Output("SucroseOwn", kBottles, "Albo sacharoza na własną butelkę, g", At(6, 2)),
      Output("BottlesOwn", kBottles, "Liczba pełnych własnych butelek", At(6, 3)),
      Label("BottleAlternatives", kBottles,
            "Do butelki dodaj rezerwę albo sacharozę, nie jedno i drugie.", At(7, 0, 4)),
      Status("BottleStatus", kBottles, "Stan obliczeń na butelkę", At(8, 0, 4)),

      // The same CO2 from other sugars, for the beer without reserve: the
      // total and the dose per litre.
      Label("SugarTotalHeading", kSugar, "Razem, g", At(0, 1)),
      Label("SugarDoseHeading", kSugar, "Na litr, g/l", At(0, 2)),
      Label("SucroseLabel", kSugar, "Sacharoza (cukier biały)", At(1, 0), "SugarSucrose"),
      Output("SugarSucrose", kSugar, "Sacharoza do samego piwa, g", At(1, 1)),
      Output("DoseSucrose", kSugar, "Sacharoza na litr piwa, g/l", At(1, 2)),
      Label("GlucoseLabel", kSugar, "Glukoza bezwodna", At(2, 0), "SugarGlucose"),
      Output("SugarGlucose", kSugar, "Glukoza bezwodna do samego piwa, g", At(2, 1)),
      Output("DoseGlucose", kSugar, "Glukoza bezwodna na litr piwa, g/l", At(2, 2)),
      Label("MonohydrateLabel", kSugar, "Glukoza jednowodna (dekstroza)", At(3, 0),
            "SugarMonohydrate"),
      Output("SugarMonohydrate", kSugar, "Glukoza jednowodna do samego piwa, g", At(3, 1)),
      Output("DoseMonohydrate", kSugar, "Glukoza jednowodna na litr piwa, g/l", At(3, 2)),
      Label("MaltExtractLabel", kSugar, "Suchy ekstrakt słodowy", At(4, 0), "SugarMaltExtract"),
      Output("SugarMaltExtract", kSugar, "Suchy ekstrakt słodowy do samego piwa, g", At(4, 1)),
      Output("DoseMaltExtract", kSugar, "Suchy ekstrakt słodowy na litr piwa, g/l", At(4, 2)),
      Label("HoneyLabel", kSugar, "Miód", At(5, 0), "SugarHoney"),
      Output("SugarHoney", kSugar, "Miód do samego piwa, g", At(5, 1)),
      Output("DoseHoney", kSugar, "Miód na litr piwa, g/l", At(5, 2)),
      Label("BrownSugarLabel", kSugar, "Cukier brązowy", At(6, 0), "SugarBrownSugar"),
      Output("SugarBrownSugar", kSugar, "Cukier brązowy do samego piwa, g", At(6, 1)),
      Output("DoseBrownSugar", kSugar, "Cukier brązowy na litr piwa, g/l", At(6, 2)),
      Status("SugarStatus", kSugar, "Stan obliczeń cukru", At(7, 0, 3)),

      // Pressure at the storage temperature, the keg's regulator setting and
      // the spunding valve's.
      Label("Co2MassLabel", kPressure, "Nasycenie CO₂", At(0, 0), "Co2Mass"),
      Output("Co2Mass", kPressure, "Pożądane nasycenie CO₂, g/l", At(0, 1)),
      Label("Co2MassUnit", kPressure, "g/l", At(0, 2), "Co2Mass"),
      Label("StorageTempLabel", kPressure, "Temperatura przechowywania", At(1, 0), "StorageTemp"),
      KeptInput("StorageTemp", kPressure, "20", "Temperatura przechowywania, °C", At(1, 1)),
      Label("StorageTempUnit", kPressure, "°C", At(1, 2), "StorageTemp"),
      Message("StorageTempMessage", kPressure, "StorageTemp", "Uwaga do temperatury przechowywania",
              At(2, 0, 5)),
      Label("BottlePressureLabel", kPressure, "Nadciśnienie w butelce", At(3, 0),
            "BottlePressureBar"),
      Output("BottlePressureBar", kPressure, "Nadciśnienie w butelce, bar", At(3, 1)),
      Label("BottlePressureBarUnit", kPressure, "bar", At(3, 2), "BottlePressureBar"),
      Output("BottlePressurePsi", kPressure, "Nadciśnienie w butelce, psi", At(3, 3)),
      Label("BottlePressurePsiUnit", kPressure, "psi", At(3, 4), "BottlePressurePsi"),
      Label("KegTempLabel", kPressure, "Temperatura kega", At(4, 0), "KegTemp"),
      KeptInput("KegTemp", kPressure, "4", "Temperatura kega, °C", At(4, 1)),
      Label("KegTempUnit", kPressure, "°C", At(4, 2), "KegTemp"),
      Message("KegTempMessage", kPressure, "KegTemp", "Uwaga do temperatury kega", At(5, 0, 5)),
      Label("KegPressureLabel", kPressure, "Ustawienie reduktora kega", At(6, 0), "KegPressureBar"),
      Output("KegPressureBar", kPressure, "Ciśnienie na reduktorze kega, bar", At(6, 1)),
      Label("KegPressureBarUnit", kPressure, "bar", At(6, 2), "KegPressureBar"),
      Output("KegPressurePsi", kPressure, "Ciśnienie na reduktorze kega, psi", At(6, 3)),
      Label("KegPressurePsiUnit", kPressure, "psi", At(6, 4), "KegPressurePsi"),
      Label("SpundingLabel", kPressure, "Zawór spundujący", At(7, 0), "SpundingBar"),
      Output("SpundingBar", kPressure,
             "Ustawienie zaworu spundującego w temperaturze piwa z okna głównego, bar", At(7, 1)),
      Label("SpundingBarUnit", kPressure, "bar", At(7, 2), "SpundingBar"),
      Output("SpundingPsi", kPressure,
             "Ustawienie zaworu spundującego w temperaturze piwa z okna głównego, psi", At(7, 3)),
      Label("SpundingPsiUnit", kPressure, "psi", At(7, 4), "SpundingPsi"),
      Warning("StyleWarning", kPressure, "Ostrzeżenie o stylu", At(8, 0, 5)),
      Warning("BottleWarning", kPressure, "Ostrzeżenie o butelkach", At(9, 0, 5)),
      Button("StyleMidpoint", kPressure, "Ustaw środek zakresu stylu",
             "Wpisz środek zakresu wybranego stylu jako pożądany poziom nasycenia w oknie głównym",
             At(10, 0, 3), controls::nb_okno),
      Status("PressureStatus", kPressure, "Stan obliczeń ciśnienia", At(11, 0, 5)),

      // Alcohol before and after refermentation.
      Label("AbvBeerLabel", kAlcohol, "Przed refermentacją", At(0, 0), "AbvBeer"),
      Output("AbvBeer", kAlcohol, "Alkohol przed refermentacją, % obj.", At(0, 1)),
      Label("AbvBeerUnit", kAlcohol, "% obj.", At(0, 2), "AbvBeer"),
      Label("AbvAfterLabel", kAlcohol, "Po refermentacji", At(1, 0), "AbvAfter"),
      Output("AbvAfter", kAlcohol, "Alkohol po refermentacji, % obj.", At(1, 1)),
      Label("AbvAfterUnit", kAlcohol, "% obj.", At(1, 2), "AbvAfter"),
      Status("AlcoholStatus", kAlcohol, "Stan obliczeń alkoholu", At(2, 0, 3)),

      // Gravity units: a hydrometer's SG, a refractometer's Brix readings;
      // each source has its own buttons, so that none chooses silently.
      Label("SgLabel", kGravity, "Gęstość względna (SG)", At(0, 0), "SgInput"),
      Input("SgInput", kGravity, "", "Gęstość względna SG", At(0, 1)),
      Output("SgBalling", kGravity, "Gęstość względna w °Blg", At(0, 3)),
      Label("SgBallingUnit", kGravity, "°Blg", At(0, 4), "SgBalling"),
      Message("SgMessage", kGravity, "SgInput", "Uwaga do gęstości względnej", At(1, 0, 7)),
      Button("WriteSgOriginal", kGravity, "Wpisz SG jako gęstość początkową",
             "Wpisz gęstość z SG jako gęstość początkową w oknie głównym", At(2, 0, 2),
             controls::OG_BN),
      Button("WriteSgFinal", kGravity, "Wpisz SG jako gęstość końcową",
             "Wpisz gęstość z SG jako gęstość końcową w oknie głównym", At(2, 3, 3),
             controls::FG_BN),
      Label("OriginalBrixLabel", kGravity, "Refraktometr: brzeczka nastawna", At(3, 0),
            "OriginalBrix"),
      Input("OriginalBrix", kGravity, "", "Odczyt refraktometru dla brzeczki nastawnej, °Bx",
            At(3, 1)),
      Label("OriginalBrixUnit", kGravity, "°Bx", At(3, 2), "OriginalBrix"),
      Output("OriginalBrixBalling", kGravity, "Brzeczka nastawna z refraktometru w °Blg", At(3, 3)),
      Label("OriginalBrixBallingUnit", kGravity, "°Blg", At(3, 4), "OriginalBrixBalling"),
      Message("OriginalBrixMessage", kGravity, "OriginalBrix",
              "Uwaga do odczytu dla brzeczki nastawnej", At(4, 0, 7)),
      Label("FinalBrixLabel", kGravity, "Refraktometr: piwo po fermentacji", At(5, 0), "FinalBrix"),
      Input("FinalBrix", kGravity, "", "Odczyt refraktometru dla piwa po fermentacji, °Bx",
            At(5, 1)),
      Label("FinalBrixUnit", kGravity, "°Bx", At(5, 2), "FinalBrix"),
      Output("FinalBrixBalling", kGravity, "Gęstość końcowa z refraktometru w °Blg", At(5, 3)),
      Label("FinalBrixBallingUnit", kGravity, "°Blg", At(5, 4), "FinalBrixBalling"),
      Output("FinalBrixGravity", kGravity, "Gęstość końcowa z refraktometru, SG", At(5, 5)),
      Label("FinalBrixGravityUnit", kGravity, "SG", At(5, 6), "FinalBrixGravity"),
      Message("FinalBrixMessage", kGravity, "FinalBrix", "Uwaga do odczytu dla piwa po fermentacji",
              At(6, 0, 7)),
      Label("CorrectionLabel", kGravity, "Współczynnik korekcji refraktometru (WCF)", At(7, 0),
            "CorrectionFactor"),
      KeptInput("CorrectionFactor", kGravity, "1.04", "Współczynnik korekcji refraktometru WCF",
                At(7, 1)),
      Message("CorrectionFactorMessage", kGravity, "CorrectionFactor",
              "Uwaga do współczynnika korekcji", At(8, 0, 7)),
      Button("WriteBrixOriginal", kGravity, "Wpisz odczyt brzeczki jako gęstość początkową",
             "Wpisz gęstość brzeczki nastawnej z refraktometru jako gęstość początkową w oknie "
             "głównym",
             At(9, 0, 2), controls::OG_BN),
      Button("WriteBrixFinal", kGravity, "Wpisz wynik refraktometru jako gęstość końcową",
             "Wpisz gęstość końcową z refraktometru jako gęstość końcową w oknie głównym",
             At(9, 3, 3), controls::FG_BN),

      // The working of the result that has the focus or the pointer.
      Working("WorkingText", kWorkingGroup, "Jak policzono wybrany wynik", At(0, 0)),
  }};
}();

using Table = form::Table<kControls>;

// Fields and buttons take the focus in table order; the read-only outputs
// too, so that a screen reader user reaches each result with Tab.
constexpr bool IsTabStop(const Control& control) {
  return control.kind == Kind::kInput || control.kind == Kind::kOutput ||
         control.kind == Kind::kButton;
}

using TabWalk = form::TabWalk<Table>;
inline constexpr std::size_t kTabStopCount = TabWalk::CountStops(IsTabStop);

// Groups and their children both in table order, which reads each group's
// grid row by row.
inline constexpr std::array<std::size_t, kTabStopCount> kTabOrder = TabWalk::Order<kTabStopCount>(
    IsTabStop, [](const Control&, std::size_t index) { return static_cast<int>(index); });

// An input's start text with the user's decimal separator.
[[nodiscard]] inline std::string StartText(const Control& input, char separator) {
  std::string text(input.text);
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

// The classic window's fields the companion reads: the inputs of "Oblicz".
// A change of any of them, a finished "Oblicz" or a new choice in its style
// list (kStyleList) makes the front end compute the view again.
inline constexpr std::array<std::string_view, 7> kClassicFieldsRead = kCalculationInputs;
inline constexpr std::string_view kStyleList = "ComboBox1";

// The key that goes from either window to the other, as a key sequence
// names it (Qt's portable text, the browser's KeyboardEvent.key).
inline constexpr std::string_view kSwitchKey = "F2";

// --- Input limits: the sensible range of each own input, inclusive ---

// The temperatures of the pressure fit's table, 32 to 80 deg F (0 to
// 26.7 deg C; the table is published with the fit in the brewery.org
// library, "Force Carbonation Tables"), beyond which its figures are
// guesses. The storage and keg temperatures are held to them, and the
// classic window's beer temperature is checked against them before the
// spunding valve's setting is shown.
inline constexpr Limit kPressureFitLowest{0, 0};
inline constexpr Limit kPressureFitHighest{26, 0};

struct InputLimits {
  std::string_view input;
  Limit low;
  Limit high;
  bool required;  // left empty, the input says "Wpisz liczbę."
};

// Bottles from a small glass to a large growler; SG from a fully fermented
// dry beer to the strongest worts; Brix as refractometers for wort read; the
// correction factors published for real worts lie near 1.02 to 1.06.
inline constexpr std::array<InputLimits, 7> kInputLimits{{
    {"BottleOwnSize", {50, 0}, {5000, 0}, false},
    {"StorageTemp", kPressureFitLowest, kPressureFitHighest, true},
    {"KegTemp", kPressureFitLowest, kPressureFitHighest, true},
    {"SgInput", {990, 3}, {1200, 3}, false},
    {"OriginalBrix", {0, 0}, {40, 0}, false},
    {"FinalBrix", {0, 0}, {40, 0}, false},
    {"CorrectionFactor", {9, 1}, {12, 1}, true},
}};

// The limits of this input; the table holds a row for every input.
constexpr const InputLimits& LimitsOf(std::string_view input) {
  for (const InputLimits& row : kInputLimits) {
    if (row.input == input) return row;
  }
  throw std::out_of_range("no limits for this companion input");
}

// --- Bottle sizes: the bottles listed in rows, with the row's controls ---

struct BottleSize {
  int millilitres;
  std::string_view label;  // its row's name, "<millilitres> ml"
  std::string_view reserve;
  std::string_view sucrose;
  std::string_view count;
};

inline constexpr std::array<BottleSize, 3> kBottleSizes{{
    {330, "Bottle330Label", "Reserve330", "Sucrose330", "Bottles330"},
    {500, "Bottle500Label", "Reserve500", "Sucrose500", "Bottles500"},
    {750, "Bottle750Label", "Reserve750", "Sucrose750", "Bottles750"},
}};

// The row of the size the brewer types.
inline constexpr BottleSize kOwnBottle{0, "BottleOwnRowLabel", "ReserveOwn", "SucroseOwn",
                                       "BottlesOwn"};

// --- Colours of inline messages and warnings ---

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// Messages and warnings in a dark red that keeps its contrast on the face
// colour; a warning on a pale red ground, since the classic bitmap face has
// no bold.
inline constexpr Colour kAlertColour{0x9c, 0x00, 0x06};
inline constexpr Colour kWarningGround{0xff, 0xc7, 0xce};

// --- Behaviour: which event of which control runs which handler ---

using behaviour::Event;

// Every change of an own input computes the view again; each button writes
// its value into the classic field it names, through the front end's
// WriteField, so that the field's change handler runs as for typing: a
// gravity converted from one source, or the style's middle level.
enum class Action : std::uint8_t {
  kRecompute,
  kWriteSgOriginal,
  kWriteSgFinal,
  kWriteBrixOriginal,
  kWriteBrixFinal,
  kWriteStyleMidpoint,
};

using Binding = form::Binding<Action>;

inline constexpr std::array<Binding, 12> kBindings{{
    {"BottleOwnSize", Event::kChange, Action::kRecompute, "BottleOwnSizeChange"},
    {"StorageTemp", Event::kChange, Action::kRecompute, "StorageTempChange"},
    {"KegTemp", Event::kChange, Action::kRecompute, "KegTempChange"},
    {"SgInput", Event::kChange, Action::kRecompute, "SgInputChange"},
    {"OriginalBrix", Event::kChange, Action::kRecompute, "OriginalBrixChange"},
    {"FinalBrix", Event::kChange, Action::kRecompute, "FinalBrixChange"},
    {"CorrectionFactor", Event::kChange, Action::kRecompute, "CorrectionFactorChange"},
    {"WriteSgOriginal", Event::kClick, Action::kWriteSgOriginal, "WriteSgOriginalClick"},
    {"WriteSgFinal", Event::kClick, Action::kWriteSgFinal, "WriteSgFinalClick"},
    {"WriteBrixOriginal", Event::kClick, Action::kWriteBrixOriginal, "WriteBrixOriginalClick"},
    {"WriteBrixFinal", Event::kClick, Action::kWriteBrixFinal, "WriteBrixFinalClick"},
    {"StyleMidpoint", Event::kClick, Action::kWriteStyleMidpoint, "StyleMidpointClick"},
}};

using Bindings = form::Bindings<Table, kBindings>;
inline constexpr std::size_t kNoBinding = Bindings::kNone;

// The handler of this event of this control, or kNoBinding.
constexpr std::size_t BindingOf(std::string_view control, Event event) {
  return Bindings::Of(control, event);
}

// The event a control of this kind raises, if any.
constexpr bool RaisesEvent(Kind kind, Event event) {
  return (kind == Kind::kInput && event == Event::kChange) ||
         (kind == Kind::kButton && event == Event::kClick);
}

// Whether this control raises this event; every such event has its handler.
constexpr bool Raises(const Control& control, Event event) {
  return RaisesEvent(control.kind, event);
}

namespace detail {

// Children lie in a group; a label, unit or message belongs to a control of
// the table; a message to an input; a button names
// a classic field.
constexpr bool ControlsAreSound() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Control& control = kControls[i];
    if (control.cell.row < 0 || control.cell.column < 0 || control.cell.row_span < 1 ||
        control.cell.column_span < 1) {
      return false;
    }
    if ((control.kind == Kind::kGroup) != (control.parent == kTopLevel)) return false;
    if (control.parent != kTopLevel &&
        Table::At(Table::IndexOf(control.parent)).kind != Kind::kGroup) {
      return false;
    }
    if (control.kind == Kind::kButton) {
      if (window::Table::IndexOf(control.related) == window::Table::kNotFound) return false;
    } else if (!control.related.empty()) {
      const std::size_t related = Table::IndexOf(control.related);
      if (related == Table::kNotFound || kControls[related].parent != control.parent) return false;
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

}  // namespace detail

// A size's row is named by its millilitres; its outputs are of the table.
constexpr bool BottleSizesAreSound() {
  for (const BottleSize& size : kBottleSizes) {
    if (size.millilitres <= 0) return false;
    std::string_view text = Table::At(Table::IndexOf(size.label)).text;
    if (!text.ends_with(" ml")) return false;
    text.remove_suffix(3);
    int shown = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
      shown = shown * 10 + (c - '0');
    }
    if (text.empty() || shown != size.millilitres) return false;
    for (std::string_view output : {size.reserve, size.sucrose, size.count}) {
      if (Table::At(Table::IndexOf(output)).kind != Kind::kOutput) return false;
    }
  }
  return true;
}

// Every input has its limits, and only inputs have them.
constexpr bool InputLimitsAreSound() {
  std::size_t inputs = 0;
  for (const Control& control : kControls) {
    if (control.kind == Kind::kInput) ++inputs;
  }
  for (const InputLimits& row : kInputLimits) {
    const std::size_t index = Table::IndexOf(row.input);
    if (index == Table::kNotFound || kControls[index].kind != Kind::kInput) return false;
  }
  return inputs == kInputLimits.size();
}

static_assert(Table::IsSound(),
              "two companion controls share a name, or a group follows its child");
static_assert(detail::ControlsAreSound(), "a companion control names its parent or field wrongly");
static_assert(detail::CellsDoNotOverlap(), "two companion controls share a grid cell");
static_assert(Bindings::AreSound(Raises), "a companion binding names a control or handler wrongly");
static_assert(Bindings::EveryEventIsAnswered(Raises), "a companion input or button has no handler");
static_assert(BottleSizesAreSound(), "a bottle size's row is named or built wrongly");
static_assert(InputLimitsAreSound(), "a companion input has no limits, or limits no input");

}  // namespace speise::companion
