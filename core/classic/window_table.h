// SPDX-License-Identifier: GPL-3.0-or-later
// The window as data: every control of Form1 with its place, text and look,
// in creation order, and the tab order. Both front ends build from it, so
// neither holds a copy of the layout.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/form/form_table.h"

namespace speise::window {

enum class ControlKind : std::uint8_t { kLabel, kEdit, kGroupBox, kButton, kComboBox, kSpinButton };

// Background colours as system colours, so they follow the user's scheme.
enum class Colour : std::uint8_t {
  kBtnFace,  // the face of 3-D elements: the window, labels, group boxes, buttons
  kWindow,   // the background of an ordinary edit field
  k3DLight,  // result fields
  kMenu,     // the reserve gravity, a field the program fills in for the user
};

enum class Access : std::uint8_t { kEditable, kReadOnly };
enum class Wrap : std::uint8_t { kNo, kYes };

// How a control relates to another: a label that names a field stands to its
// left, one that gives its unit to its right; a spin button steps its field.
enum class Relation : std::uint8_t { kNone, kNames, kUnitOf, kSteps };

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kFontPixels = 11;
inline constexpr int kLargeFontPixels = 13;
inline constexpr int kNoTabOrder = -1;
// A spin button's upper arrow takes the upper half, rounded down; the lower
// arrow starts a row above the middle and holds that shared row.
constexpr int SpinUpArrowHeight(int spin_height) { return spin_height / 2; }
// The window's client area as a parent.
inline constexpr std::string_view kClientArea = form::kWindowItself;

struct Control {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // kClientArea or a group box
  Rect rect;                // pixels from the parent's top-left corner
  std::string_view text;    // caption or start text, UTF-8
  Colour colour;
  Access access;
  int font_pixels;
  Wrap wrap;
  int tab_order;  // within the parent; spin buttons hold a place but are skipped
  Relation relation;
  std::string_view related;
};

struct Form {
  std::string_view name;
  std::string_view caption;
  int left;
  int top;
  int outer_width;  // frame and title bar included
  int outer_height;
  int font_pixels;
  int combo_visible_entries;
};

inline constexpr Form kForm{
    "Form1",     "Program do obliczania ilosci rezerwy do refermentacji. 2.1",
    247,         115,
    739,         732,
    kFontPixels, 8};

namespace detail {

struct Role {
  Relation relation = Relation::kNone;
  std::string_view related;
};

constexpr Role Names(std::string_view field) { return {Relation::kNames, field}; }
constexpr Role UnitOf(std::string_view field) { return {Relation::kUnitOf, field}; }

constexpr Control Label(std::string_view name, std::string_view parent, Rect rect,
                        std::string_view text, Role role = {}, int font = kFontPixels,
                        Wrap wrap = Wrap::kNo) {
  return {name,
          ControlKind::kLabel,
          parent,
          rect,
          text,
          Colour::kBtnFace,
          Access::kReadOnly,
          font,
          wrap,
          kNoTabOrder,
          role.relation,
          role.related};
}

constexpr Control GroupBox(std::string_view name, Rect rect, std::string_view title, int tab) {
  return {name,
          ControlKind::kGroupBox,
          kClientArea,
          rect,
          title,
          Colour::kBtnFace,
          Access::kReadOnly,
          kFontPixels,
          Wrap::kNo,
          tab,
          Relation::kNone,
          {}};
}

constexpr Control Edit(std::string_view name, std::string_view parent, Rect rect,
                       std::string_view text, int tab, Colour colour = Colour::kWindow,
                       Access access = Access::kEditable) {
  return {name, ControlKind::kEdit, parent, rect, text, colour, access, kFontPixels, Wrap::kNo,
          tab,  Relation::kNone,    {}};
}

constexpr Control Result(std::string_view name, std::string_view parent, Rect rect, int tab) {
  return Edit(name, parent, rect, "", tab, Colour::k3DLight, Access::kReadOnly);
}

constexpr Control Button(std::string_view name, Rect rect, std::string_view caption, int tab) {
  return {name,
          ControlKind::kButton,
          kClientArea,
          rect,
          caption,
          Colour::kBtnFace,
          Access::kEditable,
          kFontPixels,
          Wrap::kNo,
          tab,
          Relation::kNone,
          {}};
}

constexpr Control SpinButton(std::string_view name, Rect rect, std::string_view field,
                             int skipped_tab) {
  return {name,
          ControlKind::kSpinButton,
          kClientArea,
          rect,
          "",
          Colour::kBtnFace,
          Access::kEditable,
          kFontPixels,
          Wrap::kNo,
          skipped_tab,
          Relation::kSteps,
          field};
}

constexpr Control ComboBox(std::string_view name, Rect rect, int tab) {
  return {name,
          ControlKind::kComboBox,
          kClientArea,
          rect,
          "",
          Colour::kWindow,
          Access::kEditable,
          kFontPixels,
          Wrap::kNo,
          tab,
          Relation::kNone,
          {}};
}

inline constexpr std::string_view kBox1 = "GroupBox1";
inline constexpr std::string_view kBox2 = "GroupBox2";
inline constexpr std::string_view kBox3 = "GroupBox3";
inline constexpr std::string_view kBox4 = "GroupBox4";
inline constexpr std::string_view kBox5 = "GroupBox5";
inline constexpr std::string_view kBox6 = "GroupBox6";
inline constexpr std::string_view kWin = kClientArea;
inline constexpr Colour k3D = Colour::k3DLight;
inline constexpr Access kEdit = Access::kEditable;

}  // namespace detail

// Creation order: the window's own children first, then each group box's.
// Where two of the window's children overlap, the later one lies above, so
// the fields within a group box's frame come after the group boxes.
inline constexpr std::array<Control, 62> kControls = [] {
  using namespace detail;
  constexpr int L = kLargeFontPixels;
  return std::array<Control, 62>{{
      Label("Label3", kWin, {418, 228, 24, 16}, "°Blg", UnitOf("OG_R"), L),
      Label("Label4", kWin, {424, 176, 65, 16}, "% masowy", UnitOf("RAtten"), L),
      Label("Label9", kWin, {247, 230, 78, 13}, "Gęstosc rezerwy", Names("OG_R")),
      Label("Label14", kWin, {417, 124, 24, 16}, "°Blg", UnitOf("RFG_BN"), L),
      Label("Label15", kWin, {121, 125, 204, 13}, "Resztkowa gęstosc brzeczki po fermentacji",
            Names("RFG_BN")),
      Label("Label16", kWin, {206, 179, 120, 13}, "Stopień odfermentowania", Names("RAtten")),
      Label("Label17", kWin, {8, 680, 110, 13}, "speise 2.1, wolny program"),
      Label("Label18", kWin, {440, 272, 225, 26},
            "Zakres nasycenia CO2 w jednostkach objętosci v/v dla poszczególnych stylów wg BJCP",
            {}, kFontPixels, Wrap::kYes),
      Label("Label19", kWin, {440, 344, 154, 13}, "Pożądany poziom nasycenia v/v",
            Names("nb_okno")),
      GroupBox("GroupBox6", {16, 584, 553, 89}, "Jeżeli masz za mało rezerwy", 25),
      GroupBox("GroupBox5", {24, 408, 305, 97}, "Parametry zielonego piwa", 18),
      GroupBox("GroupBox4", {400, 408, 305, 161}, "zapotrzebowanie rezerwy", 13),
      GroupBox("GroupBox3", {24, 264, 305, 129}, "Ilosc gramów cukrów fermentowalnych", 12),
      GroupBox("GroupBox2", {256, 0, 217, 105}, "Gęstosci brzeczki  w g/cm3", 10),
      GroupBox("GroupBox1", {24, 0, 217, 105}, "Gęstosci brzeczki  w °Blg", 9),
      Edit("OG_BN", kWin, {112, 24, 105, 21}, "0", 0),
      Edit("FG_BN", kWin, {112, 64, 105, 21}, "0", 1),
      Edit("OG_R", kWin, {336, 224, 73, 21}, "0", 2, Colour::kMenu),
      Result("RFG_R", kWin, {160, 296, 73, 21}, 3),
      Result("RFG_BN", kWin, {336, 120, 73, 21}, 4),
      Result("RAtten", kWin, {336, 176, 73, 21}, 5),
      Result("ZC", kWin, {576, 432, 73, 21}, 6),
      Edit("FG_BN_G", kWin, {336, 64, 113, 21}, "1", 7, k3D, Access::kReadOnly),
      Edit("OG_BN_G", kWin, {336, 24, 113, 21}, "1", 8, k3D, Access::kReadOnly),
      Button("Button1", {32, 544, 281, 25}, "Oblicz", 11),
      Button("Button2", {624, 616, 75, 25}, "Koniec", 14),
      ComboBox("ComboBox1", {400, 304, 305, 21}, 15),
      SpinButton("SpinButton1", {632, 344, 17, 17}, "nb_okno", 16),
      Edit("nb_okno", kWin, {600, 343, 33, 21}, "2", 17),
      SpinButton("SpinButton2", {224, 440, 17, 17}, "tp_okno", 19),
      Edit("tp_okno", kWin, {192, 439, 33, 21}, "20", 20),
      SpinButton("SpinButton3", {224, 472, 17, 17}, "vp_okno", 21),
      Edit("vp_okno", kWin, {192, 471, 33, 21}, "20", 22),
      Edit("vrdd_okno", kWin, {232, 600, 57, 21}, "0", 23),
      Edit("mcdod_okno", kWin, {463, 599, 42, 21}, "0", 24, k3D, kEdit),
      Label("Label1", kBox1, {24, 28, 48, 13}, "nastawnej", Names("OG_BN")),
      Label("Label2", kBox1, {28, 69, 44, 13}, "końcowa", Names("FG_BN")),
      Label("Label5", kBox2, {24, 28, 48, 13}, "nastawnej", Names("OG_BN_G")),
      Label("Label6", kBox2, {28, 69, 44, 13}, "końcowa", Names("FG_BN_G")),
      Label("Label7", kBox3, {54, 36, 74, 13}, "w 100g rezerwy", Names("RFG_R")),
      Label("Label8", kBox3, {52, 77, 80, 13}, "w 1 litrze rezerwy", Names("ZCFw1L")),
      Result("ZCFw1L", kBox3, {136, 72, 73, 21}, 0),
      Label("Label10", kBox4, {23, 28, 150, 13}, "ilosc sacharozy do refermentacji", Names("ZC")),
      Label("Label11", kBox4, {254, 28, 6, 13}, "g", UnitOf("ZC")),
      Label("Label12", kBox4, {91, 68, 81, 13}, "Objętosc rezerwy", Names("ObRez")),
      Label("Label13", kBox4, {256, 67, 20, 13}, "dm3", UnitOf("ObRez")),
      Label("Label24", kBox4, {107, 99, 65, 13}, "Masa rezerwy", Names("mr_okno")),
      Label("Label25", kBox4, {256, 96, 6, 13}, "g", UnitOf("mr_okno")),
      Label("Label26", kBox4, {24, 124, 148, 13}, "Łączna objętosc piwa i rezerwy",
            Names("vps_okno")),
      Label("Label27", kBox4, {256, 122, 20, 13}, "dm3", UnitOf("vps_okno")),
      Result("ObRez", kBox4, {176, 64, 73, 21}, 0),
      Edit("mr_okno", kBox4, {176, 95, 73, 21}, "", 1, k3D, kEdit),
      Edit("vps_okno", kBox4, {176, 120, 73, 21}, "", 2, k3D, kEdit),
      Label("Label20", kBox5, {97, 34, 60, 13}, "Temperatura", Names("tp_okno")),
      Label("Label21", kBox5, {113, 66, 42, 13}, "Objętosc", Names("vp_okno")),
      Label("Label22", kBox5, {229, 34, 11, 13}, "°C", UnitOf("tp_okno")),
      Label("Label23", kBox5, {230, 66, 20, 13}, "dm3", UnitOf("vp_okno")),
      Label("Label28", kBox6, {61, 20, 147, 13}, "Objętosc rezerwy do dyspozycji",
            Names("vrdd_okno")),
      Label("Label29", kBox6, {324, 20, 118, 13}, "Do rezerwy trzeba dodac", Names("mcdod_okno")),
      Label("Label30", kBox6, {278, 20, 20, 13}, "dm3", UnitOf("vrdd_okno")),
      Label("Label31", kBox6, {496, 19, 36, 13}, "g cukru", UnitOf("mcdod_okno")),
      Label("Label32", kBox6, {4, 55, 505, 31},
            "UWAGA! Wyniki będą dokładniejsze jeżeli cukier rozpusci się w wodzie tak by uzyskac "
            "łącznie ilosc mieszaniny taką jak wyliczona wyżej objętosc rezerwy",
            {}, kFontPixels, Wrap::kYes),
  }};
}();

using Table = form::Table<kControls>;
static_assert(Table::IsSound(), "two controls share a name, or a parent follows its child");

// A tab stop: edit fields, buttons and the style list. Labels, group boxes
// and spin buttons are skipped (group boxes pass the turn to their children).
constexpr bool IsTabStop(const Control& control) {
  return control.kind == ControlKind::kEdit || control.kind == ControlKind::kButton ||
         control.kind == ControlKind::kComboBox;
}

constexpr bool IsEdit(const Control& control) { return control.kind == ControlKind::kEdit; }

// Iterator algorithms, not ranges: emscripten's libc++ has no std::ranges::count.
inline constexpr std::size_t kFieldCount =
    static_cast<std::size_t>(std::count_if(kControls.begin(), kControls.end(), IsEdit));

using TabWalk = form::TabWalk<Table>;
inline constexpr std::size_t kTabStopCount = TabWalk::CountStops(IsTabStop);

// The order in which Tab moves the focus (Shift+Tab backwards, cycling):
// each parent's children by their tab order.
inline constexpr std::array<std::size_t, kTabStopCount> kTabOrder = TabWalk::Order<kTabStopCount>(
    IsTabStop, [](const Control& control, std::size_t) { return control.tab_order; });

}  // namespace speise::window
