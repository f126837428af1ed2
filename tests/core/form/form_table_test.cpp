// SPDX-License-Identifier: GPL-3.0-or-later
// The kit both windows are made of, on small tables of its own: each fault a
// window's table can have is caught by the check meant for it.
#include "core/form/form_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace speise::form {
namespace {

// Runs Table, Bindings and TabWalk over the small table kRows and a set of short binding lists.
// The table and the lists are constexpr, so they can be template arguments, and part of the
// checking is done by static_assert before a test runs. What a kind of control can do is told by
// the predicates IsStop, Raises and ButtonsAnswer, which the tests hand to the kit's checks. Each
// faulty table or list breaks one rule and keeps the others, so a failed expectation points at the
// check that missed it.
enum class Kind : std::uint8_t { kBox, kField, kButton, kText };

struct Row {
  std::string_view name;
  Kind kind;
  std::string_view parent;
  int tab;  // negative: not in the tab order
};

// Two boxes whose tab order differs from the creation order, a field and
// a button of the window's own, and a text that takes no turn.
inline constexpr std::array<Row, 8> kRows{{
    {"Top", Kind::kBox, kWindowItself, 2},
    {"Bottom", Kind::kBox, kWindowItself, 0},
    {"Name", Kind::kField, kWindowItself, 1},
    {"Go", Kind::kButton, kWindowItself, 3},
    {"Caption", Kind::kText, kWindowItself, -1},
    {"Depth", Kind::kField, "Bottom", 1},
    {"Width", Kind::kField, "Bottom", 0},
    {"Height", Kind::kField, "Top", 0},
}};
using Rows = Table<kRows>;

// Boxes and texts are no stops themselves, so of the eight rows Name, Go, Depth, Width and Height
// remain: the five that CountStops must give.
constexpr bool IsStop(const Row& row) {
  return row.kind == Kind::kField || row.kind == Kind::kButton;
}
constexpr bool Raises(const Row& row, Event event) {
  return (row.kind == Kind::kField && event == Event::kChange) ||
         (row.kind == Kind::kButton && event == Event::kClick);
}
// The looser demand: a button's click needs a handler, a field's change does not. Going through
// Raises keeps a button from being asked to answer kChange.
constexpr bool ButtonsAnswer(const Row& row, Event event) {
  return row.kind == Kind::kButton && Raises(row, event);
}

enum class Action : std::uint8_t { kRun, kCheck };

// The order counts: Of returns a binding's position here, 0 for Go and 1 for Name.
inline constexpr std::array<Binding<Action>, 2> kSound{{
    {"Go", Event::kClick, Action::kRun, "GoClick"},
    {"Name", Event::kChange, Action::kCheck, "NameChange"},
}};
inline constexpr std::array<Binding<Action>, 1> kWrongHandlerName{{
    {"Go", Event::kClick, Action::kRun, "GoClicked"},
}};
// Caption is in the table and the handler's name fits, so the only fault is that a text raises no
// event.
inline constexpr std::array<Binding<Action>, 1> kEventNotRaised{{
    {"Caption", Event::kClick, Action::kRun, "CaptionClick"},
}};
inline constexpr std::array<Binding<Action>, 1> kNoSuchControl{{
    {"Stop", Event::kClick, Action::kRun, "StopClick"},
}};
// Either binding would be sound alone; only the repeated pair of control and event is wrong,
// whatever the actions.
inline constexpr std::array<Binding<Action>, 2> kTwoHandlers{{
    {"Go", Event::kClick, Action::kRun, "GoClick"},
    {"Go", Event::kClick, Action::kCheck, "GoClick"},
}};
inline constexpr std::array<Binding<Action>, 1> kButtonUnanswered{{
    {"Name", Event::kChange, Action::kCheck, "NameChange"},
}};

// A name in code is checked while it compiles.
static_assert(Rows::kIndex<"Depth"> == 5);
static_assert(Rows::Get<"Go">().kind == Kind::kButton);
static_assert(Rows::IsSound());

TEST(FormTable, FindsRowsByNameAndSaysWhenThereIsNone) {
  EXPECT_EQ(Rows::IndexOf("Top"), 0U);
  EXPECT_EQ(Rows::IndexOf("Height"), 7U);
  // Compares addresses: At must hand out the row of kRows itself, not a copy.
  EXPECT_EQ(&Rows::At(Rows::IndexOf("Width")), &kRows[6]);
  // Near misses on purpose: a name matches only whole and in its own case, so a letter less, a
  // letter more or a trailing space finds nothing.
  for (const std::string_view missing : {"", "top", "Heigh", "Heights", "Go "}) {
    EXPECT_EQ(Rows::IndexOf(missing), Rows::kNotFound) << missing;
  }
}

TEST(FormTable, TableIsUnsoundWithATwinNameOrAParentMadeLater) {
  // Static, because the array is a template argument by reference and so needs static storage. The
  // rows differ in kind and tab, so the name alone makes them twins.
  static constexpr std::array<Row, 2> kTwins{{
      {"Go", Kind::kButton, kWindowItself, 0},
      {"Go", Kind::kField, kWindowItself, 1},
  }};
  // Box exists here but stands after its child; in kNoParent it is absent altogether. Both must
  // fail.
  static constexpr std::array<Row, 2> kParentLater{{
      {"Width", Kind::kField, "Box", 0},
      {"Box", Kind::kBox, kWindowItself, 0},
  }};
  static constexpr std::array<Row, 1> kNoParent{{
      {"Width", Kind::kField, "Box", 0},
  }};
  EXPECT_FALSE(Table<kTwins>::IsSound());
  EXPECT_FALSE(Table<kParentLater>::IsSound());
  EXPECT_FALSE(Table<kNoParent>::IsSound());
}

TEST(FormTable, HandlerNamesAreTheControlsNameAndTheEvent) {
  struct Case {
    std::string_view handler;
    std::string_view control;
    Event event;
    bool fits;
  };
  // The handler is exactly the control's name followed by the event's, as SpinButton1 and UpClick.
  // Matching only the beginning or only the end would let Button1Clicks or XButton1Click through.
  for (const Case& c : std::to_array<Case>({
           {"OG_BNChange", "OG_BN", Event::kChange, true},
           {"SpinButton1UpClick", "SpinButton1", Event::kUpClick, true},
           {"SpinButton1DownClick", "SpinButton1", Event::kDownClick, true},
           {"SpinButton1Click", "SpinButton1", Event::kUpClick, false},
           {"Button1Click", "Button2", Event::kClick, false},
           {"Button1Clicks", "Button1", Event::kClick, false},
           {"Button1", "Button1", Event::kClick, false},
           {"XButton1Click", "Button1", Event::kClick, false},
       })) {
    EXPECT_EQ(IsHandlerName(c.handler, c.control, c.event), c.fits) << c.handler;
  }
}

TEST(FormTable, BindingsFindTheirHandlerAndCatchEachFault) {
  using Sound = Bindings<Rows, kSound>;
  EXPECT_EQ(Sound::Of("Go", Event::kClick), 0U);
  EXPECT_EQ(Sound::Of("Name", Event::kChange), 1U);
  EXPECT_EQ(Sound::Of("Name", Event::kClick), Sound::kNone);
  EXPECT_EQ(Sound::Of("Depth", Event::kChange), Sound::kNone);
  EXPECT_TRUE(Sound::AreSound(Raises));
  EXPECT_TRUE(Sound::EveryEventIsAnswered(ButtonsAnswer));
  // A field's change may go unanswered in this window, not in a stricter one.
  EXPECT_FALSE(Sound::EveryEventIsAnswered(Raises));

  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_FALSE((Bindings<Rows, kWrongHandlerName>::AreSound(Raises)));
  EXPECT_FALSE((Bindings<Rows, kEventNotRaised>::AreSound(Raises)));
  EXPECT_FALSE((Bindings<Rows, kNoSuchControl>::AreSound(Raises)));
  EXPECT_FALSE((Bindings<Rows, kTwoHandlers>::AreSound(Raises)));
  // AreSound judges only the bindings that are listed; that Go has none shows up in
  // EveryEventIsAnswered alone.
  EXPECT_TRUE((Bindings<Rows, kButtonUnanswered>::AreSound(Raises)));
  EXPECT_FALSE((Bindings<Rows, kButtonUnanswered>::EveryEventIsAnswered(ButtonsAnswer)));
}

TEST(FormTable, TabWalksEachParentInItsOwnOrder) {
  using Walk = TabWalk<Rows>;
  // Must be a constant, since it is the template argument that sizes the result of Order.
  constexpr std::size_t kStops = Walk::CountStops(IsStop);
  static_assert(kStops == 5);
  // The window's own rows come as Bottom 0, Name 1, Top 2, Go 3. Bottom then gives way to Width 0
  // and Depth 1, and Top to Height.
  constexpr auto kByTab =
      Walk::Order<kStops>(IsStop, [](const Row& row, std::size_t) { return row.tab; });
  // With the row's index as key, Top (0) comes before Bottom (1), so Height leads, then Depth (5)
  // and Width (6).
  constexpr auto kByTable = Walk::Order<kStops>(
      IsStop, [](const Row&, std::size_t index) { return static_cast<int>(index); });
  const auto names = [](const auto& order) {
    std::vector<std::string_view> out;
    out.reserve(order.size());
    for (const std::size_t index : order) out.push_back(kRows.at(index).name);
    return out;
  };
  // A box's children take its turn, each box's by their own order.
  EXPECT_EQ(names(kByTab),
            (std::vector<std::string_view>{"Width", "Depth", "Name", "Height", "Go"}));
  EXPECT_EQ(names(kByTable),
            (std::vector<std::string_view>{"Height", "Depth", "Width", "Name", "Go"}));
}

}  // namespace
}  // namespace speise::form
