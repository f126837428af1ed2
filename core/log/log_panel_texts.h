// SPDX-License-Identifier: GPL-3.0-or-later
// The captions of the bottling log's list: its search, its buttons and its
// lines, for any edition that shows the list; what the log says in messages
// is in log_texts.h. "{…}" marks a value put in at run time.
#pragma once

#include <string_view>

namespace speise::log {

inline constexpr std::string_view kSearchLabel = "Szukaj po nazwie";
inline constexpr std::string_view kNameLabel = "Nazwa wpisu";
inline constexpr std::string_view kRename = "Zapisz nazwę";
inline constexpr std::string_view kLoad = "Wczytaj do okna";
inline constexpr std::string_view kDelete = "Usuń";
inline constexpr std::string_view kExportJson = "Eksportuj (JSON)";
inline constexpr std::string_view kImportJson = "Importuj (JSON)";
inline constexpr std::string_view kExportCsv = "Eksportuj do arkusza (CSV)";
inline constexpr std::string_view kClose = "Zamknij";
inline constexpr std::string_view kEmpty =
    "Dziennik jest pusty: każde udane „Oblicz” dopisuje wpis.";
inline constexpr std::string_view kNoMatch = "Żaden wpis nie ma takiej nazwy.";
inline constexpr std::string_view kShowMore = "Pokaż więcej";
// How many entries the list shows and how many the log or the search holds.
inline constexpr std::string_view kShown = "Wpisy: {shown} z {count}.";
inline constexpr std::string_view kLoaded =
    "Wczytano wpis „{name}” do okna. Naciśnij „Oblicz”, by policzyć.";
// The figures a line of the list shows after its date and style.
inline constexpr std::string_view kReserveLine = "rezerwa {reserve} dm3, cukier {sugar} g";

}  // namespace speise::log
