// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a handler of the behaviour table on the fields, and the one rule for
// what escapes a handler, shared by every front end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/classic/reserve_figures.h"
#include "core/form/field_access.h"
#include "core/number/errors.h"

namespace speise {

// Runs the handler at this place of behaviour::kBindings. Ending the program
// is the front end's own: for it nothing runs and this gives false. A run of
// "Oblicz" that reaches its results gives their figures, where asked for.
bool RunBinding(FieldAccess& fields, std::size_t binding,
                std::optional<ReserveFigures>* figures = nullptr);

// The report for anything that is not one of our own errors: a fault of the
// program, not of what was typed.
inline constexpr std::string_view kUnexpectedErrorMessage =
    "Wystąpił nieoczekiwany błąd programu. Wpisane dane pozostały bez zmian";

// Runs a handler and gives the message its error report shows, if anything
// escaped it: our own errors keep their exact message, anything else gets
// kUnexpectedErrorMessage. Whatever the handler wrote before stays written.
template <typename Handler>
[[nodiscard]] std::optional<std::string> MessageOfEscapedError(Handler&& handler) {
  try {
    static_cast<Handler&&>(handler)();
  } catch (const Exception& error) {
    return error.Message();
  } catch (...) {
    return std::string(kUnexpectedErrorMessage);
  }
  return std::nullopt;
}

}  // namespace speise
