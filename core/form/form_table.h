// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program is made of: a constexpr table of controls
// found by name (a name the table lacks does not compile), the events its
// controls raise, the bindings of events to handlers with their checks, and
// the order Tab follows. The classic window and the companion are each one
// instance of it, so the two cannot drift apart in how they are looked up.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace speise::form {

enum class Event : std::uint8_t {
  kChange,     // an edit field's text changed, by the user or by a handler
  kClick,      // a push button
  kUpClick,    // a spin button's upper arrow
  kDownClick,  // a spin button's lower arrow
};

// The event's part of a handler's name: OG_BN + Change = OG_BNChange.
constexpr std::string_view EventSuffix(Event event) {
  switch (event) {
    case Event::kChange:
      return "Change";
    case Event::kClick:
      return "Click";
    case Event::kUpClick:
      return "UpClick";
    case Event::kDownClick:
      break;
  }
  return "DownClick";
}

// The window class's name for the handler of this event of this control.
constexpr bool IsHandlerName(std::string_view handler, std::string_view control, Event event) {
  const std::string_view suffix = EventSuffix(event);
  return handler.size() == control.size() + suffix.size() && handler.starts_with(control) &&
         handler.ends_with(suffix);
}

// A control's name as a template argument, so that an accessor can check it
// against its table while it compiles: Get<"OG_BN">().
template <std::size_t N>
struct ControlName {
  char text[N]{};
  // NOLINTNEXTLINE(google-explicit-constructor): a name is written as its literal.
  consteval ControlName(const char (&name)[N]) { std::copy_n(name, N, text); }
  [[nodiscard]] constexpr std::string_view View() const { return {text, N - 1}; }
};

// The parent of a window's own children: the window itself.
inline constexpr std::string_view kWindowItself{};

// Lookup in a window's table of controls: rows with a name and a parent
// (kWindowItself or another row), in creation order.
template <const auto& kRows>
struct Table {
  using Row = std::remove_cvref_t<decltype(kRows[0])>;
  static constexpr std::size_t kSize = kRows.size();
  static constexpr std::size_t kNotFound = kSize;

  // The row's place in the table, or kNotFound: for names that come at run
  // time, from the page or a test.
  static constexpr std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kSize; ++i) {
      if (kRows[i].name == name) return i;
    }
    return kNotFound;
  }

  // The place of a control named in code: a misspelt name does not compile,
  // since every use is a constant expression (kIndex, or a consteval caller).
  static constexpr std::size_t Index(std::string_view name) {
    const std::size_t index = IndexOf(name);
    if (index == kNotFound) throw "no control of that name in its window's table";
    return index;
  }

  template <ControlName kName>
  static constexpr std::size_t kIndex = Index(kName.View());

  static constexpr const Row& At(std::size_t index) { return kRows[index]; }

  template <ControlName kName>
  static constexpr const Row& Get() {
    return kRows[kIndex<kName>];
  }

  // Names are unique, and every parent is a row made before its children.
  static constexpr bool IsSound() {
    for (std::size_t i = 0; i < kSize; ++i) {
      if (IndexOf(kRows[i].name) != i) return false;
      if (kRows[i].parent != kWindowItself && IndexOf(kRows[i].parent) >= i) return false;
    }
    return true;
  }
};

// Which event of which control runs which handler; Action says what it does.
template <class Action>
struct Binding {
  std::string_view control;
  Event event{};
  Action action{};
  std::string_view handler;  // the window class's name for it
};

// The bindings of one window's table. A handler is known by its place here.
template <class Controls, const auto& kRows>
struct Bindings {
  using Control = typename Controls::Row;
  // Whether a control of this row raises this event.
  using Raises = bool (*)(const Control&, Event);

  static constexpr std::size_t kSize = kRows.size();
  static constexpr std::size_t kNone = kSize;

  // The handler of this event of this control, or kNone.
  static constexpr std::size_t Of(std::string_view control, Event event) {
    for (std::size_t i = 0; i < kSize; ++i) {
      if (kRows[i].control == control && kRows[i].event == event) return i;
    }
    return kNone;
  }

  // Each row names a control of the table that raises its event, under the
  // handler name the window class gives it, and no event has two handlers.
  static constexpr bool AreSound(Raises raises) {
    for (std::size_t i = 0; i < kSize; ++i) {
      const auto& row = kRows[i];
      const std::size_t index = Controls::IndexOf(row.control);
      if (index == Controls::kNotFound || !raises(Controls::At(index), row.event)) return false;
      if (!IsHandlerName(row.handler, row.control, row.event)) return false;
      if (Of(row.control, row.event) != i) return false;
    }
    return true;
  }

  // Every event that must be answered has a handler: a control that raises
  // one nobody answers is a fault of the table.
  static constexpr bool EveryEventIsAnswered(Raises must_answer) {
    for (std::size_t c = 0; c < Controls::kSize; ++c) {
      for (const Event event :
           {Event::kChange, Event::kClick, Event::kUpClick, Event::kDownClick}) {
        if (must_answer(Controls::At(c), event) && Of(Controls::At(c).name, event) == kNone) {
          return false;
        }
      }
    }
    return true;
  }
};

// The order Tab moves the focus in (Shift+Tab backwards): a walk of the
// window's tree from the window itself, the children of each parent in the
// order PlaceOf gives them; a row without a place (negative) is skipped with
// its children, a parent's children take its place.
template <class Controls>
struct TabWalk {
  using Control = typename Controls::Row;
  using IsStop = bool (*)(const Control&);
  using PlaceOf = int (*)(const Control&, std::size_t index);

  static constexpr std::size_t CountStops(IsStop is_stop) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < Controls::kSize; ++i) {
      if (is_stop(Controls::At(i))) ++count;
    }
    return count;
  }

  template <std::size_t kStops>
  static constexpr std::array<std::size_t, kStops> Order(IsStop is_stop, PlaceOf place_of) {
    std::array<std::size_t, kStops> order{};
    std::size_t count = 0;
    Append(kWindowItself, is_stop, place_of, order, count);
    if (count != kStops) throw "a tab stop lies under a parent the walk skips";
    return order;
  }

 private:
  template <std::size_t kStops>
  static constexpr void Append(std::string_view parent, IsStop is_stop, PlaceOf place_of,
                               std::array<std::size_t, kStops>& out, std::size_t& count) {
    std::array<std::size_t, Controls::kSize> children{};
    std::size_t child_count = 0;
    for (std::size_t i = 0; i < Controls::kSize; ++i) {
      if (Controls::At(i).parent == parent && place_of(Controls::At(i), i) >= 0) {
        children[child_count++] = i;
      }
    }
    std::sort(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(child_count),
              [place_of](std::size_t a, std::size_t b) {
                return place_of(Controls::At(a), a) < place_of(Controls::At(b), b);
              });
    for (std::size_t k = 0; k < child_count; ++k) {
      const Control& child = Controls::At(children[k]);
      if (is_stop(child)) out[count++] = children[k];
      Append(child.name, is_stop, place_of, out, count);
    }
  }
};

}  // namespace speise::form
