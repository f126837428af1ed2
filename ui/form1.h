// The calculator's one window, Form1 of class TForm1: every control at its
// place and start text, the handlers of the two buttons, the two gravity
// fields and the three spin buttons.
#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <optional>
#include <string_view>

#include "core/extended.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinButton;

class TForm1 : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr QPoint kPosition{247, 115};
  // Outer size, frame and title bar included.
  static constexpr QSize kOuterSize{739, 732};

  explicit TForm1(QWidget* parent = nullptr);

  // The edit field with this control name, or nullptr.
  [[nodiscard]] QLineEdit* Field(std::string_view control) const;

  // The controls, named as the window's users know them.
  QLineEdit* OG_BN;
  QLineEdit* FG_BN;
  QLineEdit* OG_R;
  QLineEdit* RFG_R;
  QLineEdit* RFG_BN;
  QLineEdit* RAtten;
  QLineEdit* ZC;
  QLineEdit* FG_BN_G;
  QLineEdit* OG_BN_G;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* Label2;
  QGroupBox* GroupBox2;
  QLabel* Label5;
  QLabel* Label6;
  QPushButton* Button1;
  QLabel* Label3;
  QLabel* Label4;
  QGroupBox* GroupBox3;
  QLabel* Label7;
  QLineEdit* ZCFw1L;
  QLabel* Label8;
  QLabel* Label9;
  QGroupBox* GroupBox4;
  QLabel* Label10;
  QLabel* Label11;
  QLineEdit* ObRez;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* Label16;
  QPushButton* Button2;
  QLabel* Label17;
  QComboBox* ComboBox1;
  QLabel* Label18;
  SpinButton* SpinButton1;
  QLineEdit* nb_okno;
  QGroupBox* GroupBox5;
  QLabel* Label19;
  SpinButton* SpinButton2;
  QLineEdit* tp_okno;
  SpinButton* SpinButton3;
  QLineEdit* vp_okno;
  QLabel* Label20;
  QLabel* Label21;
  QLabel* Label22;
  QLabel* Label23;
  QLineEdit* mr_okno;
  QLabel* Label24;
  QLabel* Label25;
  QLineEdit* vps_okno;
  QLabel* Label26;
  QLabel* Label27;
  QLineEdit* vrdd_okno;
  QLineEdit* mcdod_okno;
  QGroupBox* GroupBox6;
  QLabel* Label28;
  QLabel* Label29;
  QLabel* Label30;
  QLabel* Label31;
  QLabel* Label32;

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
  void SetTabOrder();
  void ConnectHandlers();
  void KeepOuterSizeOnceFramed();
  [[nodiscard]] QRect PlaceOnScreen() const;

  // Runs a handler; an error that escapes it is reported and the program goes on.
  template <typename Handler>
  void RunHandler(Handler&& handler);

  void GravityChanged(std::string_view gravity, std::string_view density, bool copy_to_reserve);
  void StepField(std::string_view field, bool up, std::optional<speise::Extended> limit);

  QWidget* client_ = nullptr;
  bool activated_once_ = false;
  QMargins frame_;
  // The outer rectangle the window was given on its screen.
  QRect placed_;
};
