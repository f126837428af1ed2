// SPDX-License-Identifier: GPL-3.0-or-later
// The behaviour table run through RunBinding: each handler does what its row
// says to the fields it names, and the one rule for what escapes a handler.
#include "core/classic/window_behaviour.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "core/classic/memory_fields.h"
#include "core/classic/run_binding.h"
#include "core/number/errors.h"

namespace speise {
namespace {

using behaviour::BindingOf;
using behaviour::Event;

// Runs window handlers against in-memory fields and compares the outcome, the field texts and the
// recorded trace. The table tests look a binding up from a control and an event with BindingOf and
// pass it to RunBinding. The outcome tests hand small lambdas to RunUnderPolicy instead, so each
// kind of exception can be raised at will. Every test that runs a handler starts from these texts,
// and the expected results are worked from them: 2.5 in nb_okno steps to 2.6 or 2.4.
MemoryFields::Texts StartTexts() {
  return {{"OG_BN", "12"}, {"FG_BN", "3"},     {"OG_R", "0"},     {"OG_BN_G", ""},
          {"FG_BN_G", ""}, {"nb_okno", "2.5"}, {"tp_okno", "20"}, {"vp_okno", "20"}};
}

// One expected effect: the event on the control must leave the named field holding the given text.
// OG_BN also changes OG_R, which has no place in the row and is checked separately.
struct HandlerRow {
  const char* control;
  Event event;
  const char* field;  // the one field this handler leaves changed
  const char* text;
};

TEST(WindowBehaviour, EachHandlerChangesTheFieldItsRowNames) {
  const HandlerRow rows[] = {
      {"OG_BN", Event::kChange, "OG_BN_G", "1.048"},  // and the copy into OG_R
      {"FG_BN", Event::kChange, "FG_BN_G", "1.012"},
      {"SpinButton1", Event::kUpClick, "nb_okno", "2.6"},
      {"SpinButton1", Event::kDownClick, "nb_okno", "2.4"},
      {"SpinButton2", Event::kUpClick, "tp_okno", "20.1"},
      {"SpinButton2", Event::kDownClick, "tp_okno", "19.9"},
      {"SpinButton3", Event::kUpClick, "vp_okno", "20.1"},
      {"SpinButton3", Event::kDownClick, "vp_okno", "19.9"},
  };
  for (const HandlerRow& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " " + std::string(behaviour::EventSuffix(row.event)));
    // Fresh fields for each row keep the starting texts and the write counts free of what earlier
    // rows did.
    MemoryFields fields(StartTexts());
    const std::size_t binding = BindingOf(row.control, row.event);
    ASSERT_NE(binding, behaviour::kNoBinding);
    CalculationRecord record;
    EXPECT_EQ(RunBinding(fields, binding, record), Outcome::Clean());
    EXPECT_EQ(fields.Text(row.field), row.text);
    // Counting writes, rather than comparing texts, also catches a handler that puts back the text
    // a field already had.
    for (const char* other : {"nb_okno", "tp_okno", "vp_okno", "OG_BN_G", "FG_BN_G"}) {
      // Wrapping one side in std::string compares the characters; two bare char pointers would
      // compare addresses.
      if (std::string(other) != row.field) {
        EXPECT_EQ(fields.Count("write " + std::string(other)), 0);
      }
    }
    // Only the OG_BN row, recognised by its target OG_BN_G, copies its 12 into OG_R. All other
    // rows must leave the starting 0.
    EXPECT_EQ(fields.Text("OG_R"), row.field == std::string("OG_BN_G") ? "12" : "0");
  }
}

TEST(WindowBehaviour, ObliczCalculatesAndKoniecIsLeftToTheFrontEnd) {
  MemoryFields fields(StartTexts());
  CalculationRecord record;
  const std::size_t koniec = BindingOf("Button2", Event::kClick);
  EXPECT_TRUE(EndsProgram(koniec));
  EXPECT_FALSE(EndsProgram(BindingOf("Button1", Event::kClick)));
  EXPECT_EQ(RunBinding(fields, koniec, record), Outcome::Clean());
  // An empty trace shows that running the Button2 binding touched no field; ending the program is
  // signalled through EndsProgram alone.
  EXPECT_TRUE(fields.Trace().empty());
  // The calculation reads a field this fixture lacks: it did start, and the
  // fixture's own fault is the program's, reported in one line.
  EXPECT_EQ(RunBinding(fields, BindingOf("Button1", Event::kClick), record),
            Outcome::Error(std::string(kUnexpectedErrorMessage)));
  EXPECT_FALSE(fields.Trace().empty());
  // The failed calculation must leave the record in the stopped state, although the error itself
  // was turned into an outcome.
  EXPECT_EQ(record.State(fields), ResultsState::kStopped);
}

TEST(WindowBehaviour, OnlyTheGravityFieldsRunAHandlerWhenWritten) {
  for (const window::Control& control : window::kControls) {
    if (control.kind != window::ControlKind::kEdit) continue;
    const bool gravity = control.name == "OG_BN" || control.name == "FG_BN";
    // Comparing two booleans tests both directions: the gravity fields must have a change binding,
    // and every other edit field must have none.
    EXPECT_EQ(behaviour::ChangeBindingOf(control.name) != behaviour::kNoBinding, gravity)
        << control.name;
  }
}

TEST(HandlerOutcome, OurOwnErrorsKeepTheirMessageAnythingElseGetsOnePolishLine) {
  MemoryFields fields(StartTexts());
  // The generic parameter lets each lambda below, which has a type of its own, pass through the
  // same policy call.
  const auto outcome_of = [&fields](auto handler) { return RunUnderPolicy(fields, handler); };
  using std::string_literals::operator""s;
  // The s suffix keeps the full length. Built from a plain char pointer, the string would end at
  // the NUL and the test would no longer show that the message survives whole.
  const std::string with_nul = "'a\0b' is not a valid floating point value"s;
  const Outcome unexpected = Outcome::Error(std::string(kUnexpectedErrorMessage));
  EXPECT_EQ(outcome_of([](FieldAccess&) {}), Outcome::Clean());
  EXPECT_EQ(outcome_of([&](FieldAccess&) { throw EConvertError(with_nul); }),
            Outcome::Error(with_nul));
  EXPECT_EQ(outcome_of([](FieldAccess&) { throw EOverflow(); }),
            Outcome::Error("Floating point overflow"));
  // A standard exception's own text must not reach the outcome; the fixed message replaces it.
  EXPECT_EQ(outcome_of([](FieldAccess&) { throw std::invalid_argument("no field named x"); }),
            unexpected);
  EXPECT_EQ(outcome_of([](FieldAccess&) { throw std::bad_alloc(); }), unexpected);
  // An int does not derive from std::exception, so this case needs a catch for everything.
  EXPECT_EQ(outcome_of([](FieldAccess&) { throw 42; }), unexpected);
}

TEST(HandlerOutcome, ANoticeShownOnTheWayIsTheOutcomeAndAnErrorAfterItWins) {
  MemoryFields fields(StartTexts());
  EXPECT_EQ(RunUnderPolicy(fields, [](FieldAccess& f) { f.ShowNotice("Uwaga", "speise"); }),
            Outcome::Notice());
  // The outcome reports that a notice appeared, while the trace confirms it was shown exactly
  // once.
  EXPECT_EQ(fields.Count("notice"), 1);
  EXPECT_EQ(RunUnderPolicy(fields,
                           [](FieldAccess& f) {
                             // The notice comes first and the throw second, so the error has to
                             // replace an outcome that would otherwise be a notice.
                             f.ShowNotice("Uwaga", "speise");
                             throw EOverflow();
                           }),
            Outcome::Error("Floating point overflow"));
}

// There is no rollback: a handler that fails halfway leaves its earlier writes in the fields, here
// 3 in nb_okno, and fields it never wrote keep their text.
TEST(HandlerOutcome, WhatWasWrittenBeforeAnErrorStaysWritten) {
  MemoryFields fields(StartTexts());
  const Outcome outcome = RunUnderPolicy(fields, [](FieldAccess& f) {
    f.WriteField("nb_okno", "3");
    throw std::logic_error("internal");
  });
  EXPECT_EQ(outcome, Outcome::Error(std::string(kUnexpectedErrorMessage)));
  EXPECT_EQ(fields.Text("nb_okno"), "3");
  EXPECT_EQ(fields.Text("OG_BN"), "12");
}

}  // namespace
}  // namespace speise
