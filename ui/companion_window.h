// SPDX-License-Identifier: GPL-3.0-or-later
// The companion beside the classic window: per bottle, sugar kinds,
// pressure, alcohol and gravity units, built from its own table and
// following the classic window live.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/companion/companion_table.h"
#include "core/companion/companion_view.h"
#include "ui/typed_controls.h"
#include "ui/window_placement.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace speise {

class ReservedLine;
class TForm1;

// The widget each kind of the companion's controls is made as, in the order
// of companion::Kind.
using CompanionWidgets =
    TypedControls<companion::Table,
                  std::tuple<QGroupBox, QLabel, QLineEdit, QLineEdit, ReservedLine, ReservedLine,
                             ReservedLine, QPushButton, QPlainTextEdit>>;

class CompanionWindow : public QWidget {
  Q_OBJECT

 public:
  // Reads classic only through its fields; it has no Qt parent of its own,
  // and closing it does not end the program.
  explicit CompanionWindow(TForm1& classic);

  // The companion's widgets by the names and places of its table.
  [[nodiscard]] const CompanionWidgets& Controls() const { return controls_; }

  // Computes every text again from the classic window and the own inputs.
  void Recompute();
  // The same over the classic window's fields as these give them.
  void Recompute(FieldAccess& fields);

  // Puts the window where PlaceCompanion says for the classic window's outer
  // rectangle and its screen's free area, its groups in the columns that
  // place takes; frame is the window manager's frame as far as known. Once
  // the window is framed, it is placed again with its own frame.
  void PlaceBeside(const QRect& classic, const QRect& available, const QMargins& frame);
  // Puts the window at this outer rectangle (where the brewer left it), in
  // the columns its width takes; it stays there once framed.
  void PlaceAt(const QRect& outer);
  [[nodiscard]] CompanionColumns Columns() const { return columns_; }

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void SetTabOrder();
  void ConnectHandlers();
  void FollowClassicWindow();
  void RunBinding(std::size_t binding);
  // Recomputes now when shown, else once it is shown again.
  void ClassicChanged();
  [[nodiscard]] companion::Inputs OwnInputs() const;
  [[nodiscard]] std::optional<std::size_t> StyleChoice() const;
  // Shows the working of this output in the working line.
  void ShowWorking(std::size_t output);
  void SetWorkingText(const QString& text);
  void ShowView(const companion::View& view);
  // The groups in the table's grid, or stacked in table order.
  void ArrangeGroups(CompanionColumns columns);
  // The window's inner size that shows all of it in these columns.
  [[nodiscard]] QSize WholeSize(CompanionColumns columns);
  void PlaceAgainOnceFramed();

  TForm1& classic_;
  QScrollArea* scroll_ = nullptr;
  // Holds the groups; always of the size its grid asks for.
  QWidget* content_ = nullptr;
  CompanionColumns columns_ = CompanionColumns::kTwo;
  // What the last placement went by.
  bool placed_ = false;
  QRect classic_outer_;
  QRect available_;
  QMargins frame_;
  CompanionWidgets controls_;
  bool stale_ = true;
  // The last view's workings, and the output whose working is shown.
  std::array<std::string, companion::kControls.size()> working_{};
  std::size_t shown_working_ = companion::Table::kNotFound;
};

}  // namespace speise
