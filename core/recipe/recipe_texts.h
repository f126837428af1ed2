// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a recipe says, in both editions: the desktop shows these
// texts and the page generator writes them into the page, so the two never
// word a message differently. "{…}" marks a value put in at run time.
#pragma once

#include <cstddef>
#include <string_view>

namespace speise::recipe {

// Larger files are refused before they are read: a recipe file is a few
// kilobytes, and a brewing program's whole database a few hundred.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} * 1024 * 1024;

inline constexpr std::string_view kOpenCommand = "Otwórz przepis…";
inline constexpr std::string_view kFileFilter = "Przepisy BeerXML i BeerJSON";
inline constexpr std::string_view kChooserTitle = "Wybierz przepis";
inline constexpr std::string_view kChooserPrompt = "W pliku jest kilka przepisów. Który wczytać?";
inline constexpr std::string_view kUnnamed = "Przepis nr {number}";
// The page's chooser buttons: the desktop's come from Qt's own translation,
// in the same words.
inline constexpr std::string_view kChooserAccept = "OK";
inline constexpr std::string_view kChooserCancel = "Anuluj";

// A file that is refused: nothing in the window changes.
inline constexpr std::string_view kTooLarge =
    "Plik jest za duży na przepis (ponad 4 MB). Nic nie zmieniono.";
inline constexpr std::string_view kCannotRead =
    "Nie można odczytać pliku „{file}”. Nic nie zmieniono.";
inline constexpr std::string_view kDeclarations =
    "Plik zawiera deklaracje DTD albo encji (<!DOCTYPE, <!ENTITY); takich plików program nie "
    "czyta. Nic nie zmieniono.";
inline constexpr std::string_view kBadXml =
    "Plik jest uszkodzony albo niepełny (to nie jest poprawny XML). Nic nie zmieniono.";
inline constexpr std::string_view kBadJson =
    "Plik jest uszkodzony albo niepełny (to nie jest poprawny JSON). Nic nie zmieniono.";
inline constexpr std::string_view kUnknownFormat =
    "To nie jest plik BeerXML 1.0 ani BeerJSON 1.0. Nic nie zmieniono.";
inline constexpr std::string_view kNoRecipes =
    "W pliku nie ma żadnego przepisu. Nic nie zmieniono.";
// The page reads recipes with a script it fetches on the first use; offline,
// before the page has kept it, there is none.
inline constexpr std::string_view kReaderUnavailable =
    "Nie udało się wczytać części strony, która czyta przepisy. Sprawdź połączenie z siecią i "
    "spróbuj ponownie. Nic nie zmieniono.";

// A recipe read only in part: one problem per value, joined by "; ".
inline constexpr std::string_view kPartial =
    "Przepis „{name}”: {problems}. Tych pól nie zmieniono; pozostałe wypełniono z przepisu.";
inline constexpr std::string_view kMissing = "brak wartości „{value}”";
inline constexpr std::string_view kUnreadableNumber = "„{value}” nie jest liczbą („{text}”)";
inline constexpr std::string_view kUnknownUnit = "„{value}” w nieznanej jednostce „{unit}”";
inline constexpr std::string_view kOutOfRange = "„{value}” poza zakresem ({text})";
inline constexpr std::string_view kStyleNotListed = "stylu „{style}” nie ma na liście stylów";

// The values by the names the messages give them.
inline constexpr std::string_view kOriginalGravity = "gęstość początkowa";
inline constexpr std::string_view kFinalGravity = "gęstość końcowa";
inline constexpr std::string_view kBatchSize = "objętość warki";
inline constexpr std::string_view kCarbonation = "nasycenie CO₂";
inline constexpr std::string_view kStyle = "styl";

}  // namespace speise::recipe
