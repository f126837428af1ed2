// SPDX-License-Identifier: GPL-3.0-or-later
// How a handler's run ended, as a value, and the one policy every front end
// runs handlers under: our own errors keep their exact message, anything
// else is a fault of the program reported in one Polish line, and whatever
// the handler wrote before stays written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/form/field_access.h"
#include "core/number/errors.h"

namespace speise {

// An error's message as its report shows it, the same in every front end: a
// "." added when the message is not empty and its last byte, taken as
// unsigned, lies above "." (a letter, Polish ones included, a digit, "?");
// not after ".", "!", ")", "-", ",", a blank or a quotation mark.
[[nodiscard]] inline std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  constexpr unsigned char kFullStop = '.';
  if (!text.empty() && static_cast<unsigned char>(text.back()) > kFullStop) text += '.';
  return text;
}

// The report for anything that is not one of our own errors: a fault of the
// program, not of what was typed.
inline constexpr std::string_view kUnexpectedErrorMessage =
    "Wystąpił nieoczekiwany błąd programu. Wpisane dane pozostały bez zmian";

class Outcome {
 public:
  enum class Kind : std::uint8_t {
    kClean,   // ended with no box
    kNotice,  // showed at least one notice and ended
    kError,   // an error escaped; its report is the front end's to show
  };

  [[nodiscard]] static Outcome Clean() { return Outcome(Kind::kClean, {}); }
  [[nodiscard]] static Outcome Notice() { return Outcome(Kind::kNotice, {}); }
  [[nodiscard]] static Outcome Error(std::string message) {
    return Outcome(Kind::kError, std::move(message));
  }

  [[nodiscard]] Kind What() const { return kind_; }
  [[nodiscard]] bool IsClean() const { return kind_ == Kind::kClean; }
  [[nodiscard]] bool IsError() const { return kind_ == Kind::kError; }
  // An error's message as raised; ErrorReportText gives what its box shows.
  [[nodiscard]] const std::string& Message() const { return message_; }

  friend bool operator==(const Outcome&, const Outcome&) = default;

 private:
  Outcome(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  Kind kind_;
  std::string message_;
};

namespace detail {

// The fields a handler runs on, passed through, noting whether a notice was shown.
class NoticeWatch final : public FieldAccess {
 public:
  explicit NoticeWatch(FieldAccess& fields) : fields_(fields) {}

  [[nodiscard]] std::string ReadField(std::string_view control) override {
    return fields_.ReadField(control);
  }
  void WriteField(std::string_view control, std::string_view text) override {
    fields_.WriteField(control, text);
  }
  void ShowNotice(std::string_view text, std::string_view caption) override {
    noticed_ = true;
    fields_.ShowNotice(text, caption);
  }
  [[nodiscard]] NumberFormat Format() override { return fields_.Format(); }

  [[nodiscard]] bool Noticed() const { return noticed_; }

 private:
  FieldAccess& fields_;
  bool noticed_ = false;
};

}  // namespace detail

// Runs handler(fields) under the one policy and says how it ended.
template <typename Handler>
[[nodiscard]] Outcome RunUnderPolicy(FieldAccess& fields, Handler&& handler) {
  detail::NoticeWatch watched(fields);
  try {
    static_cast<Handler&&>(handler)(static_cast<FieldAccess&>(watched));
  } catch (const Exception& error) {
    return Outcome::Error(error.Message());
  } catch (...) {
    return Outcome::Error(std::string(kUnexpectedErrorMessage));
  }
  return watched.Noticed() ? Outcome::Notice() : Outcome::Clean();
}

}  // namespace speise
