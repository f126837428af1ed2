// SPDX-License-Identifier: GPL-3.0-or-later
// A window's widgets held by the places of its table, each made as the
// widget its row's kind says and handed back as that type: Get<"StorageTemp">()
// is a QLineEdit*. A name the table lacks does not compile, and a widget is
// never null once Build has run, so no caller casts or checks.
#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/form/form_table.h"

namespace speise {

// Table is a form::Table; KindWidgets a std::tuple of the widget types each
// kind of its rows is made as, in the order of the kinds.
template <class Table, class KindWidgets>
class TypedControls {
  template <auto kKind>
  using WidgetOf = std::tuple_element_t<static_cast<std::size_t>(kKind), KindWidgets>;

 public:
  // Makes every row's widget in table order, so that a parent exists before
  // its children: make.template operator()<Widget>(row, index) returns the
  // new Widget*, the type the row's kind is made as.
  template <class Make>
  void Build(Make&& make) {
    [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
      ((widgets_[kIndex] =
            make.template operator()<WidgetOf<Table::At(kIndex).kind>>(Table::At(kIndex), kIndex)),
       ...);
    }
    (std::make_index_sequence<Table::kSize>{});
  }

  template <form::ControlName kName>
  [[nodiscard]] auto* Get() const {
    constexpr std::size_t kIndex = Table::template kIndex<kName>;
    // Made by Build from this very row, so the type is the row's.
    return static_cast<WidgetOf<Table::At(kIndex).kind>*>(widgets_[kIndex]);
  }

  // The widget at a place of the table, for what every widget does alike.
  [[nodiscard]] QWidget& At(std::size_t index) const { return *widgets_.at(index); }

  // The widget at a place found at run time, as the type its row's kind is
  // made as; asking for another type is a fault of the program.
  template <class Widget>
  [[nodiscard]] Widget& As(std::size_t index) const {
    if (!kMadeAs<Widget>.at(index)) throw std::logic_error("a control asked for as another widget");
    return *static_cast<Widget*>(widgets_.at(index));
  }

  // The place of a widget of the window, or Table::kNotFound.
  [[nodiscard]] std::size_t IndexOf(const QObject* widget) const {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
      if (widgets_[i] == widget) return i;
    }
    return Table::kNotFound;
  }

 private:
  template <class Widget>
  static constexpr std::array<bool, Table::kSize> kMadeAs = [
  ]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array<bool, Table::kSize>{
        std::is_same_v<Widget, WidgetOf<Table::At(kIndex).kind>>...};
  }
  (std::make_index_sequence<Table::kSize>{});

  std::array<QWidget*, Table::kSize> widgets_{};
};

}  // namespace speise
