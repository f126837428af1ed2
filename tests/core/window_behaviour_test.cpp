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

// The densities start empty and OG_R starts at "0", which differs from OG_BN's "12", so a density
// written or a copy made by a handler shows up as a changed text. The spin rows step from 2.5 and
// 20.
MemoryFields::Texts StartTexts() {
  return {{"OG_BN", "12"}, {"FG_BN", "3"},     {"OG_R", "0"},     {"OG_BN_G", ""},
          {"FG_BN_G", ""}, {"nb_okno", "2.5"}, {"tp_okno", "20"}, {"vp_okno", "20"}};
}

struct HandlerRow {
  const char* control;
  Event event;
  const char* field;  // the one field this handler leaves changed
  const char* text;
};

// Takes each row through BindingOf and RunBinding, then checks three things: the named field's new
// text, no writes to the other listed fields, and OG_R.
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
    // Fresh fields for each row: the up and down steps both start from 2.5, giving 2.6 and 2.4,
    // and the trace holds no writes from an earlier row.
    MemoryFields fields(StartTexts());
    const std::size_t binding = BindingOf(row.control, row.event);
    // Ends the whole test here, so RunBinding is never called with kNoBinding.
    ASSERT_NE(binding, behaviour::kNoBinding);
    EXPECT_TRUE(RunBinding(fields, binding));
    EXPECT_EQ(fields.Text(row.field), row.text);
    // OG_R is missing from this list because the OG_BN row may write it; the check after the loop
    // covers it.
    for (const char* other : {"nb_okno", "tp_okno", "vp_okno", "OG_BN_G", "FG_BN_G"}) {
      if (std::string(other) != row.field) {
        EXPECT_EQ(fields.Count("write " + std::string(other)), 0);
      }
    }
    // The std::string makes this compare characters; two const char* would compare addresses.
    EXPECT_EQ(fields.Text("OG_R"), row.field == std::string("OG_BN_G") ? "12" : "0");
  }
}

TEST(WindowBehaviour, ObliczCalculatesAndKoniecIsLeftToTheFrontEnd) {
  MemoryFields fields(StartTexts());
  EXPECT_FALSE(RunBinding(fields, BindingOf("Button2", Event::kClick)));
  EXPECT_TRUE(fields.Trace().empty());
  // The calculation reads a field this fixture lacks: it did start.
  EXPECT_THROW(RunBinding(fields, BindingOf("Button1", Event::kClick)), std::out_of_range);
  // The exception alone could come before any field was used; the trace shows that the handler had
  // reached them.
  EXPECT_FALSE(fields.Trace().empty());
}

// Walks the window's own control table, so an edit field added there is checked too.
TEST(WindowBehaviour, OnlyTheGravityFieldsRunAHandlerWhenWritten) {
  for (const window::Control& control : window::kControls) {
    if (control.kind != window::ControlKind::kEdit) continue;
    const bool gravity = control.name == "OG_BN" || control.name == "FG_BN";
    EXPECT_EQ(behaviour::ChangeBindingOf(control.name) != behaviour::kNoBinding, gravity)
        << control.name;
  }
}

TEST(EscapedErrors, OurOwnKeepTheirMessageAnythingElseGetsOnePolishLine) {
  EXPECT_EQ(MessageOfEscapedError([] {}), std::nullopt);
  using std::string_literals::operator""s;
  // The s suffix keeps the full length. Built from a plain literal, the string would end at the
  // NUL, as "'a".
  const std::string with_nul = "'a\0b' is not a valid floating point value"s;
  EXPECT_EQ(MessageOfEscapedError([&] { throw EConvertError(with_nul); }), with_nul);
  EXPECT_EQ(MessageOfEscapedError([] { throw EOverflow(); }), "Floating point overflow");
  const std::string unexpected(kUnexpectedErrorMessage);
  EXPECT_EQ(MessageOfEscapedError([] { throw std::invalid_argument("no field named x"); }),
            unexpected);
  EXPECT_EQ(MessageOfEscapedError([] { throw std::bad_alloc(); }), unexpected);
  // An int has no what() and is no std::exception, so only a catch-all handler can turn it into
  // the message.
  EXPECT_EQ(MessageOfEscapedError([] { throw 42; }), unexpected);
}

// An escaped error undoes nothing: the "3" written before the throw remains.
TEST(EscapedErrors, WhatWasWrittenBeforeStaysWritten) {
  MemoryFields fields(StartTexts());
  const auto message = MessageOfEscapedError([&] {
    fields.WriteField("nb_okno", "3");
    throw std::logic_error("internal");
  });
  EXPECT_EQ(message, std::string(kUnexpectedErrorMessage));
  EXPECT_EQ(fields.Text("nb_okno"), "3");
  EXPECT_EQ(fields.Text("OG_BN"), "12");
}

}  // namespace
}  // namespace speise
