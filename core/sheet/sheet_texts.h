// SPDX-License-Identifier: GPL-3.0-or-later
// What the bottling sheet and its commands say, in both editions.
#pragma once

#include <string_view>

namespace speise::sheet {

inline constexpr std::string_view kTitle = "Karta rozlewu";
inline constexpr std::string_view kPrintCommand = "Drukuj…";
inline constexpr std::string_view kSavePdfCommand = "Zapisz jako PDF…";
inline constexpr std::string_view kPrintButton = "Drukuj";
// What a screen reader says for the page's button.
inline constexpr std::string_view kPrintButtonName = "Drukuj kartę rozlewu";

inline constexpr std::string_view kNameLabel = "Nazwa";
inline constexpr std::string_view kDateLabel = "Data";
inline constexpr std::string_view kInputsHeading = "Dane";
inline constexpr std::string_view kResultsHeading = "Rezerwa i cukier";
inline constexpr std::string_view kStyleHeading = "Styl";
inline constexpr std::string_view kStyleLabel = "Styl";
inline constexpr std::string_view kStyleRangeLabel = "Zakres nasycenia";
inline constexpr std::string_view kStyleRangeUnit = "v/v";
inline constexpr std::string_view kNoStyle = "nie wybrano";
inline constexpr std::string_view kSugarKindHeading = "Cukier";
// Shown where a figure was not shown either.
inline constexpr std::string_view kNoFigure = "—";

// The PDF file could not be written: the reason follows.
inline constexpr std::string_view kPdfNotWritten = "Nie udało się zapisać pliku PDF: {reason}";
inline constexpr std::string_view kPrintFailed = "Nie udało się wydrukować karty rozlewu.";
inline constexpr std::string_view kPdfFilter = "Dokument PDF (*.pdf)";

}  // namespace speise::sheet
