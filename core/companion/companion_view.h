// SPDX-License-Identifier: GPL-3.0-or-later
// What the companion shows: every text of its table computed at once from
// the classic window's fields, its style choice, whether the last "Oblicz"
// still stands for them, and the companion's own inputs. Reads the classic
// fields only; the one write is the value a button sends back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/classic/calculation_record.h"
#include "core/companion/companion_table.h"
#include "core/form/field_access.h"

namespace speise::companion {

// A group's status line: why its figures are not shown, or what they mean.
inline constexpr std::string_view kNeedsCalculation = "Najpierw naciśnij „Oblicz”.";
inline constexpr std::string_view kInputsChanged =
    "Dane w oknie głównym zmieniły się od ostatniego obliczenia. Naciśnij „Oblicz” ponownie.";
inline constexpr std::string_view kRunStopped =
    "Ostatnie obliczenie w oknie głównym zostało przerwane albo zakończyło się ostrzeżeniem. "
    "Popraw dane i naciśnij „Oblicz”.";
inline constexpr std::string_view kClassicInputUnreadable = "Popraw dane w oknie głównym.";
inline constexpr std::string_view kCannotCompute = "Z tych danych tego nie da się obliczyć.";
inline constexpr std::string_view kNoSugarNeeded =
    "Piwo ma już co najmniej tyle CO₂: rezerwa ani cukier nie są potrzebne.";
inline constexpr std::string_view kNoPressureNeeded =
    "W tej temperaturze piwo utrzyma ten poziom CO₂ bez nadciśnienia.";
inline constexpr std::string_view kLevelNotPositive =
    "Pożądany poziom nasycenia musi być większy od zera.";
inline constexpr std::string_view kVolumeNotPositive = "Objętość piwa musi być większa od zera.";
inline constexpr std::string_view kReserveGravityNotPositive =
    "Gęstość rezerwy musi być większa od zera.";
inline constexpr std::string_view kResultsImpossible =
    "Wyniki okna głównego nie mają sensu fizycznego. Popraw dane i naciśnij „Oblicz”.";
inline constexpr std::string_view kGravitiesMissing =
    "Wpisz w oknie głównym gęstość początkową i końcową.";
inline constexpr std::string_view kOriginalNotPositive =
    "Gęstość początkowa musi być większa od zera.";
inline constexpr std::string_view kGravityOrder =
    "Gęstość końcowa musi być mniejsza od początkowej.";
inline constexpr std::string_view kOutsideBalling =
    "Wzór Ballinga obejmuje gęstość początkową do 45 °Blg i końcową od −3 °Blg.";
// Inline messages beside an own input.
inline constexpr std::string_view kNotANumber = "To nie jest liczba.";
inline constexpr std::string_view kEmptyRequired = "Wpisz liczbę.";
inline constexpr std::string_view kNeedsOriginalBrix = "Wpisz też odczyt dla brzeczki nastawnej.";
inline constexpr std::string_view kBrixOrder =
    "Odczyt po fermentacji musi być mniejszy od odczytu dla brzeczki nastawnej.";
inline constexpr std::string_view kRefractometerOrder =
    "Z tych odczytów gęstość końcowa nie wychodzi mniejsza od początkowej. Sprawdź odczyty.";
// "Wpisz liczbę od <low> do <high>." with the bounds in the user's separator.

// The companion's own input texts, as typed.
struct Inputs {
  std::string bottle_ml;          // BottleOwnSize
  std::string storage_c;          // StorageTemp
  std::string keg_c;              // KegTemp
  std::string gravity_sg;         // SgInput
  std::string original_brix;      // OriginalBrix
  std::string final_brix;         // FinalBrix
  std::string correction_factor;  // CorrectionFactor
};

// Each input control and the member holding its text, for front ends that
// collect the texts by the table's names.
struct InputMember {
  std::string_view control;
  std::string Inputs::*text;
};

inline constexpr std::array<InputMember, 7> kInputMembers{{
    {"BottleOwnSize", &Inputs::bottle_ml},
    {"StorageTemp", &Inputs::storage_c},
    {"KegTemp", &Inputs::keg_c},
    {"SgInput", &Inputs::gravity_sg},
    {"OriginalBrix", &Inputs::original_brix},
    {"FinalBrix", &Inputs::final_brix},
    {"CorrectionFactor", &Inputs::correction_factor},
}};

// The inputs' start texts from the table, with the user's separator.
[[nodiscard]] Inputs StartInputs(char separator);

// Sets the text of the input with this control name; false for a name that
// is not one of the companion's inputs.
bool SetInput(Inputs& inputs, std::string_view control, std::string text);

// What the companion shows, by the position of each control in kControls:
// outputs, inline messages (kMessage), group status lines (kStatus) and
// warnings (kWarning) get texts, empty when there is nothing to show;
// labels, groups and inputs keep empty texts here (theirs stand in the
// table or belong to the user). Buttons are enabled when they have a value
// to write. Each output that shows a figure has its working: the formula in
// words and symbols, the numbers put in, the result and the source.
struct View {
  std::array<std::string, kControls.size()> texts{};
  std::array<bool, kControls.size()> enabled{};
  std::array<std::string, kControls.size()> working{};

  [[nodiscard]] const std::string& Text(std::string_view control) const;
  [[nodiscard]] bool Enabled(std::string_view control) const;
  [[nodiscard]] const std::string& Working(std::string_view control) const;
};

// What the working line says while no figure is chosen.
inline constexpr std::string_view kWorkingPrompt =
    "Wybierz wynik (kliknij go albo przejdź do niego klawiszem Tab), a tu pojawi się, jak go "
    "policzono.";

// The carbonation range of a style-list entry, v/v; nothing for a style the
// list gives no range for or an index past the list.
struct StyleRange {
  double low;
  double high;
};
[[nodiscard]] std::optional<StyleRange> StyleCarbonationRange(std::size_t style_index);

// The level above which the companion warns that ordinary crown-cap bottles
// are not made for the pressure, v/v, and the gauge pressure above which it
// warns too, bar.
[[nodiscard]] double BottleRatingLevel();
[[nodiscard]] double BottleRatingBar();

// Computes every text. Reads the classic fields named in kClassicFieldsRead
// through fields.ReadField and nothing else; never writes. style is the
// style list's selected entry, if any; record tells whether the last
// "Oblicz" stands for the fields as they are and gives its figures: figures
// from a run whose inputs have changed since, or that stopped, are not
// shown. Numbers are read and shown in the fields' format. Raises nothing
// of the calculator's own: each part catches its errors and says what it
// lacks.
[[nodiscard]] View ComputeView(FieldAccess& fields, std::optional<std::size_t> style,
                               const CalculationRecord& record, const Inputs& own);

// What a button writes, and from which source.
enum class WriteSource : std::uint8_t {
  kSgAsOriginal,        // the hydrometer's SG in deg Blg, into OG_BN
  kSgAsFinal,           // the same, into FG_BN
  kBrixOriginal,        // the refractometer's wort reading in deg Blg, into OG_BN
  kRefractometerFinal,  // the final gravity from both readings in deg Blg, into FG_BN
  kStyleMidpoint,       // the middle of the chosen style's range, into nb_okno
};

// The source a button's action writes, if it writes one.
constexpr std::optional<WriteSource> WriteSourceOf(Action action) {
  switch (action) {
    case Action::kWriteSgOriginal:
      return WriteSource::kSgAsOriginal;
    case Action::kWriteSgFinal:
      return WriteSource::kSgAsFinal;
    case Action::kWriteBrixOriginal:
      return WriteSource::kBrixOriginal;
    case Action::kWriteBrixFinal:
      return WriteSource::kRefractometerFinal;
    case Action::kWriteStyleMidpoint:
      return WriteSource::kStyleMidpoint;
    case Action::kRecompute:
      break;
  }
  return std::nullopt;
}

// The classic field a source writes.
[[nodiscard]] std::string_view WriteBackField(WriteSource source);

// The text a button writes, as the view shows it: a gravity in deg Blg to
// one decimal, or the style's middle level. Nothing when its source is empty
// or not valid.
[[nodiscard]] std::optional<std::string> WriteBackText(WriteSource source, const Inputs& own,
                                                       std::optional<std::size_t> style,
                                                       NumberFormat format);

// Writes WriteBackText into its classic field through fields.WriteField, so
// that the front end's change handler runs as for typing. False, and no
// write, when there is nothing to write.
bool WriteBack(FieldAccess& fields, WriteSource source, const Inputs& own,
               std::optional<std::size_t> style);

}  // namespace speise::companion
