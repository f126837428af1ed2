// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the one error policy: whatever escapes a handler becomes
// an error report after what it wrote, and the fields keep their texts.
#include "web/module/field_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/number/decimal_separator.h"
#include "core/number/extended.h"

namespace speise::web {
namespace {

std::size_t Field(std::string_view name) { return FieldIndex(name).value(); }

TEST(FieldStoreErrors, ForeignErrorIsReportedInPolishAndNothingTypedIsLost) {
  FieldStore store;
  store.SetText(Field("OG_BN"), "12");
  store.SetText(Field("vrdd_okno"), "1.5");
  store.RunHandler([](FieldAccess& fields) {
    fields.WriteField("nb_okno", "3");
    (void)fields.ReadField("no_such_field");  // std::invalid_argument from the store
  });
  store.RunHandler([](FieldAccess&) { throw 42; });
  const std::string report =
      "Wystąpił nieoczekiwany błąd programu. Wpisane dane pozostały bez zmian.";
  int reports = 0;
  for (const Event& event : store.Events()) {
    if (event.kind != EventKind::kError) continue;
    ++reports;
    EXPECT_EQ(event.text, report);
    EXPECT_EQ(event.caption, "speise");
  }
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(store.Text(Field("nb_okno")), "3");
  EXPECT_EQ(store.Text(Field("OG_BN")), "12");
  EXPECT_EQ(store.Text(Field("vrdd_okno")), "1.5");
}

TEST(FieldStoreErrors, OurOwnErrorsKeepTheirExactMessage) {
  const ScopedDecimalSeparator separator('.');
  FieldStore store;
  store.SetText(Field("OG_BN"), "12x");
  store.Run(behaviour::ChangeBindingOf("OG_BN"));
  ASSERT_FALSE(store.Events().empty());
  EXPECT_EQ(store.Events().back().kind, EventKind::kError);
  EXPECT_EQ(store.Events().back().text, "'12x' is not a valid floating point value.");
  EXPECT_EQ(store.Text(Field("OG_R")), "12x");  // copied before it was read
}

// The process-wide setting lives at the front end's edge; the store hands it
// to the core at each call, so a change counts from the next number on.
TEST(FieldStoreSeparator, FollowsTheSettingAtEachCallAndIsRestoredAfterAScope) {
  const char before = speise::DecimalSeparator();
  {
    const ScopedDecimalSeparator outer(',');
    FieldStore store;
    SetDecimalSeparatorFromLocaleSymbol(",");
    EXPECT_EQ(store.Format().decimal_separator, ',');
    store.SetText(Field("OG_BN"), "12,5");
    store.Run(behaviour::ChangeBindingOf("OG_BN"));
    EXPECT_EQ(store.Text(Field("OG_BN_G")), "1,05");
    // A text shown under the old symbol cannot be read after the change.
    SetDecimalSeparatorFromLocaleSymbol(".");
    EXPECT_EQ(store.Format().decimal_separator, '.');
    store.Run(behaviour::ChangeBindingOf("OG_BN"));
    ASSERT_FALSE(store.Events().empty());
    EXPECT_EQ(store.Events().back().kind, EventKind::kError);
    EXPECT_EQ(store.Events().back().text, "'12,5' is not a valid floating point value.");
  }
  EXPECT_EQ(speise::DecimalSeparator(), before);
}

}  // namespace
}  // namespace speise::web
