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
#include <string_view>
#include <utility>

#include "core/window_table.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace speise {
class SpinButton;

class TForm1 : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr QPoint kPosition{speise::window::kForm.left, speise::window::kForm.top};
  // Outer size, frame and title bar included.
  static constexpr QSize kOuterSize{speise::window::kForm.outer_width,
                                    speise::window::kForm.outer_height};

  explicit TForm1(QWidget* parent = nullptr);

  // The edit field with this control name, or nullptr.
  [[nodiscard]] QLineEdit* Field(std::string_view control) const;
  // The control at this place in the window table.
  [[nodiscard]] QWidget* Control(std::size_t index) const { return controls_.at(index); }

  // The controls, named as the window's users know them, bound from the
  // window table once it is built.
  QLineEdit* OG_BN = nullptr;
  QLineEdit* FG_BN = nullptr;
  QLineEdit* OG_R = nullptr;
  QLineEdit* RFG_R = nullptr;
  QLineEdit* RFG_BN = nullptr;
  QLineEdit* RAtten = nullptr;
  QLineEdit* ZC = nullptr;
  QLineEdit* FG_BN_G = nullptr;
  QLineEdit* OG_BN_G = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* ZCFw1L = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* ObRez = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QPushButton* Button2 = nullptr;
  QLabel* Label17 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label18 = nullptr;
  SpinButton* SpinButton1 = nullptr;
  QLineEdit* nb_okno = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QLabel* Label19 = nullptr;
  SpinButton* SpinButton2 = nullptr;
  QLineEdit* tp_okno = nullptr;
  SpinButton* SpinButton3 = nullptr;
  QLineEdit* vp_okno = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label23 = nullptr;
  QLineEdit* mr_okno = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* Label25 = nullptr;
  QLineEdit* vps_okno = nullptr;
  QLabel* Label26 = nullptr;
  QLabel* Label27 = nullptr;
  QLineEdit* vrdd_okno = nullptr;
  QLineEdit* mcdod_okno = nullptr;
  QGroupBox* GroupBox6 = nullptr;
  QLabel* Label28 = nullptr;
  QLabel* Label29 = nullptr;
  QLabel* Label30 = nullptr;
  QLabel* Label31 = nullptr;
  QLabel* Label32 = nullptr;

 public slots:
  void OG_BNChange();
  void FG_BNChange();
  void Button1Click();
  void Button2Click();
  void SpinButton1DownClick();
  void SpinButton1UpClick();
  void SpinButton2DownClick();
  void SpinButton2UpClick();
  void SpinButton3DownClick();
  void SpinButton3UpClick();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls(QWidget* client);
  void BindControls();
  void SetTabOrder();
  void ConnectHandlers();
  void KeepOuterSizeOnceFramed();
  [[nodiscard]] QRect PlaceOnScreen() const;

  // Binds a named member to the control the table places at this index.
  template <typename Widget>
  void Bind(Widget*& member, std::size_t index);

  // Runs a handler; an error that escapes it is reported and the program goes on.
  template <typename Handler>
  void RunHandler(Handler&& handler);

  std::array<QWidget*, speise::window::kControls.size()> controls_{};
  // The edit fields by name, for the calculation's FieldAccess.
  std::array<std::pair<std::string_view, QLineEdit*>, speise::window::kFieldCount> fields_{};
  QWidget* client_ = nullptr;
  bool activated_once_ = false;
  QMargins frame_;
  // The outer rectangle the window was given on its screen.
  QRect placed_;
};

}  // namespace speise
