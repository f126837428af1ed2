// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator's one window, Form1 of class TForm1: every control at its
// place and start text, the handlers of the two buttons, the two gravity
// fields and the three spin buttons.
#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/classic/calculation_record.h"
#include "core/classic/window_table.h"
#include "core/form/field_access.h"
#include "core/form/handler_outcome.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace speise {
class CompanionWindow;
class SpinButton;

// The widget each kind of control of the window table is made as, in the
// order of window::ControlKind.
template <window::ControlKind kKind>
using WidgetOf = std::tuple_element_t<
    static_cast<std::size_t>(kKind),
    std::tuple<QLabel, QLineEdit, QGroupBox, QPushButton, QComboBox, SpinButton>>;

class TForm1 : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr QPoint kPosition{speise::window::kForm.left, speise::window::kForm.top};
  // Outer size, frame and title bar included.
  static constexpr QSize kOuterSize{speise::window::kForm.outer_width,
                                    speise::window::kForm.outer_height};

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The edit field with this control name, or nullptr.
  [[nodiscard]] QLineEdit* Field(std::string_view control) const;
  // The control at this place in the window table.
  [[nodiscard]] QWidget* Control(std::size_t index) const { return controls_.at(index); }

  // The control this name gives in the window table, as the widget its kind
  // makes: Get<"OG_BN">() is a QLineEdit*. A name the table lacks, or a
  // wrong widget kind at the call, does not compile.
  template <form::ControlName kName>
  [[nodiscard]] auto* Get() const {
    constexpr std::size_t kIndex = window::Table::kIndex<kName>;
    using Widget = WidgetOf<window::Table::At(kIndex).kind>;
    // Built from this very row by BuildControls, so the kind is the table's.
    return static_cast<Widget*>(controls_[kIndex]);
  }

  // Runs a handler under the one policy on this window's fields: anything
  // that escapes it is reported in a box and the program goes on; every
  // field keeps its text.
  Outcome RunHandler(const std::function<void(FieldAccess&)>& handler);
  // Shows an outcome's error report, if it has one, over this window.
  Outcome Report(Outcome outcome);

  // Runs the handler at this place of the behaviour table, as its event does.
  void RunBinding(std::size_t binding);

  // True while "Oblicz" runs: its fields change many times on the way.
  [[nodiscard]] bool Calculating() const { return calculating_ > 0; }
  // The last "Oblicz": how it ended and the inputs it read, so that a view
  // knows whether the results still stand for the fields as they are.
  [[nodiscard]] const CalculationRecord& Record() const { return record_; }

  // The companion window, made on its first opening; it has no Qt parent,
  // so nothing of it is among this window's children. Shows, raises and
  // (when asked) activates it.
  CompanionWindow& OpenCompanion(bool activate = true);
  // The companion, or nullptr before its first opening.
  [[nodiscard]] CompanionWindow* Companion() const { return companion_.get(); }

 signals:
  // After every run of "Oblicz": clean when it showed no notice and no error.
  void CalculationEnded(bool clean);
  // The brewer asked for the bottling log (context menu, companion).
  void LogRequested();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls(QWidget* client);
  void SetTabOrder();
  void ConnectHandlers();
  void ConnectCompanionOpeners();
  void KeepOuterSizeOnceFramed();
  [[nodiscard]] QRect PlaceOnScreen() const;

  std::array<QWidget*, speise::window::kControls.size()> controls_{};
  // The edit fields by name, for the calculation's FieldAccess.
  std::array<std::pair<std::string_view, QLineEdit*>, speise::window::kFieldCount> fields_{};
  QWidget* client_ = nullptr;
  bool activated_once_ = false;
  QMargins frame_;
  // The outer rectangle the window was given on its screen.
  QRect placed_;
  int calculating_ = 0;
  CalculationRecord record_;
  std::unique_ptr<CompanionWindow> companion_;
  // Opens the companion: the switch key and every field's context menu.
  QAction* open_companion_ = nullptr;
  QAction* open_recipe_ = nullptr;
  QAction* open_log_ = nullptr;
};

}  // namespace speise
