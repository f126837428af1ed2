// SPDX-License-Identifier: GPL-3.0-or-later
// What the bottling log says, in both editions: the desktop shows these
// texts and the page generator writes them into the page, so the two never
// word a message differently. "{…}" marks a value put in at run time.
#pragma once

#include <cstddef>
#include <string_view>

namespace speise::log {

// The exchange format (docs/log-format.md).
inline constexpr std::string_view kFormatName = "speise-log";
inline constexpr int kFormatVersion = 1;
inline constexpr std::size_t kMaxImportBytes = std::size_t{32} * 1024 * 1024;
// Unnamed entries kept, newest first by the time they were saved.
inline constexpr std::size_t kUnnamedKept = 100;

inline constexpr std::string_view kWindowTitle = "Dziennik rozlewu";

// Import: each refusal ends in "Nic nie zmieniono." since a refused file
// changes nothing.
inline constexpr std::string_view kTooLarge =
    "Plik jest za duży na dziennik (ponad 32 MB). Nic nie zmieniono.";
inline constexpr std::string_view kNotJson =
    "Plik jest uszkodzony albo niepełny (to nie jest poprawny JSON). Nic nie zmieniono.";
inline constexpr std::string_view kNotALog =
    "Ten plik nie jest dziennikiem speise. Nic nie zmieniono.";
inline constexpr std::string_view kNewerVersion =
    "Ten dziennik zapisała nowsza wersja programu (format w wersji {version}); ta zna tylko "
    "wersję 1. Nic nie zmieniono.";
inline constexpr std::string_view kBadEntry =
    "Wpis nr {number} jest niepoprawny: brak albo zła wartość „{member}”. Nic nie zmieniono.";
inline constexpr std::string_view kImported =
    "Dodano wpisy: {added}. Zaktualizowano: {updated}. Pominięto (już są w dzienniku): "
    "{skipped}.";

// Export: a file that could not be written (a full disk, a folder without
// the right to write); the log itself is untouched.
inline constexpr std::string_view kExportFailed =
    "Nie udało się zapisać pliku „{file}”. Dziennik pozostał bez zmian.";

// Storage that cannot be used: the calculator goes on without the log.
inline constexpr std::string_view kUnavailable =
    "Dziennik jest niedostępny: {reason}. Kalkulator działa dalej bez niego.";
inline constexpr std::string_view kReasonLocked = "plik jest zablokowany przez inny program";
inline constexpr std::string_view kReasonReadOnly = "plik jest tylko do odczytu";
inline constexpr std::string_view kReasonFull = "brak miejsca na dysku";
inline constexpr std::string_view kReasonCorrupt = "plik jest uszkodzony";
inline constexpr std::string_view kReasonNewer = "zapisała go nowsza wersja programu";
inline constexpr std::string_view kReasonBrowser =
    "ta przeglądarka nie pozwala zapisywać danych (może to tryb prywatny)";

// The list.
inline constexpr std::string_view kDeleted = "Usunięto wpis „{name}”.";
inline constexpr std::string_view kUndo = "Cofnij";
inline constexpr std::string_view kUnnamed = "(bez nazwy)";

// The CSV export's first three columns; the classic fields follow under
// their accessible names.
inline constexpr std::string_view kCsvDate = "Data";
inline constexpr std::string_view kCsvName = "Nazwa";
inline constexpr std::string_view kCsvStyle = "Styl";

// When an entry was saved, as the list and the CSV show it: the reader's
// own clock, to the minute, in the order a spreadsheet reads as a date
// ("2026-12-15 19:04"). Each part is zero-padded: the year to four digits,
// the others to two.
inline constexpr std::string_view kClockTime = "{year}-{month}-{day} {hour}:{minute}";

// An entry loaded back into the window; the brewer presses "Oblicz".
inline constexpr std::string_view kLoaded =
    "Wczytano wpis „{name}” do okna. Naciśnij „Oblicz”, by policzyć.";

}  // namespace speise::log
