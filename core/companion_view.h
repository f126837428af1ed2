// SPDX-License-Identifier: GPL-3.0-or-later
// What the companion shows: every text of its table computed at once from
// the classic window's fields, its style choice, whether its results stand,
// and the companion's own inputs. Reads the classic fields only; the one
// write is the gravity a button sends back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/companion_table.h"
#include "core/field_access.h"

namespace speise::companion {

// Texts shown where a part cannot be computed.
inline constexpr std::string_view kNeedsCalculation = "Najpierw naciśnij „Oblicz”.";
inline constexpr std::string_view kClassicInputUnreadable = "Popraw dane w oknie głównym.";
inline constexpr std::string_view kClassicResultsUnreadable =
    "Nie da się odczytać wyników okna głównego. Naciśnij „Oblicz”.";
inline constexpr std::string_view kCannotCompute = "Z tych danych nie da się tego policzyć.";
inline constexpr std::string_view kNoSugarNeeded =
    "Piwo ma już co najmniej tyle CO2, cukier nie jest potrzebny.";
inline constexpr std::string_view kGravityOrder =
    "Gęstość końcowa musi być mniejsza od początkowej.";
// Inline messages beside an own input.
inline constexpr std::string_view kNotANumber = "To nie jest liczba.";
inline constexpr std::string_view kEmptyRequired = "Wpisz liczbę.";
inline constexpr std::string_view kNeedsOriginalBrix = "Wpisz też odczyt dla brzeczki nastawnej.";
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
// table or belong to the user). Buttons are enabled when they have a
// gravity to write.
struct View {
  std::array<std::string, kControls.size()> texts{};
  std::array<bool, kControls.size()> enabled{};

  [[nodiscard]] const std::string& Text(std::string_view control) const;
  [[nodiscard]] bool Enabled(std::string_view control) const;
};

// The carbonation range of a style-list entry, v/v, read from its text
// ("<name> <low>-<high> "); nothing for a style listed as 0,0-0,0 or an
// index past the list.
struct StyleRange {
  double low;
  double high;
};
[[nodiscard]] std::optional<StyleRange> StyleCarbonationRange(std::size_t style_index);

// The level above which the companion warns that ordinary crown-cap bottles
// are not made for the pressure, v/v.
[[nodiscard]] double BottleRatingLevel();

// Computes every text. Reads the classic fields named in kClassicFieldsRead
// through fields.ReadField and nothing else; never writes. style is the
// style list's selected entry, if any; results_valid is true after an
// "Oblicz" that ended without a notice or an error, until the next one: the
// results then stand as the classic window shows them. Numbers are read and shown with the
// separator given. Raises nothing of the calculator's own: each part catches its errors and says
// what it lacks.
[[nodiscard]] View ComputeView(FieldAccess& fields, std::optional<std::size_t> style,
                               bool results_valid, const Inputs& own, char separator);

enum class WriteTarget : std::uint8_t { kOriginal, kFinal };

// The deg Blg text a button writes into OG_BN (kOriginal) or FG_BN (kFinal),
// as the view shows it: for the original gravity the refractometer's
// original reading when one is typed, otherwise the SG; for the final
// gravity Terrill's result when a final reading is typed, otherwise the SG.
// Nothing when the source is empty or not valid.
[[nodiscard]] std::optional<std::string> WriteBackText(WriteTarget target, const Inputs& own,
                                                       char separator);

// The target a button's action writes, if it writes one.
constexpr std::optional<WriteTarget> WriteTargetOf(Action action) {
  switch (action) {
    case Action::kWriteOriginal:
      return WriteTarget::kOriginal;
    case Action::kWriteFinal:
      return WriteTarget::kFinal;
    case Action::kRecompute:
      break;
  }
  return std::nullopt;
}

// The classic field a target writes.
[[nodiscard]] std::string_view WriteBackField(WriteTarget target);

// Writes WriteBackText into its classic field through fields.WriteField, so
// that the front end's change handler runs as for typing. False, and no
// write, when there is nothing to write.
bool WriteBack(FieldAccess& fields, WriteTarget target, const Inputs& own, char separator);

}  // namespace speise::companion
