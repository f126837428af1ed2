// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/accessible_names.h"
#include "core/errors.h"
#include "core/live_handlers.h"
#include "core/reserve_calculation.h"
#include "core/style_list.h"
#include "ui/appearance.h"
#include "ui/form_fields.h"
#include "ui/label_fit.h"
#include "ui/locale_separator.h"
#include "ui/message_boxes.h"
#include "ui/spin_button.h"
#include "ui/window_placement.h"

namespace speise {

namespace {

namespace window = speise::window;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The system colours of the classic window, as palette roles.
QPalette::ColorRole RoleOf(window::Colour colour) {
  switch (colour) {
    case window::Colour::k3DLight:
      return QPalette::Midlight;
    case window::Colour::kMenu:
      return QPalette::Window;
    case window::Colour::kBtnFace:
      return QPalette::Button;
    case window::Colour::kWindow:
      break;
  }
  return QPalette::Base;
}

QLabel* MakeLabel(QWidget* parent, const window::Control& entry) {
  auto* label = new QLabel(FromUtf8(entry.text), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (entry.font_pixels != window::kForm.font_pixels) label->setFont(WindowFont(entry.font_pixels));
  if (entry.wrap == window::Wrap::kYes) label->setWordWrap(true);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const window::Control& entry) {
  auto* edit = new QLineEdit(FromUtf8(entry.text), parent);
  edit->setReadOnly(entry.access == window::Access::kReadOnly);
  // Named for screen readers by the label beside it, with its unit.
  edit->setAccessibleName(QString::fromStdString(window::AccessibleName(entry)));
  // A field takes whatever is typed or pasted, however long; Qt cuts at 32767.
  edit->setMaxLength(std::numeric_limits<int>::max());
  if (entry.colour != window::Colour::kWindow) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(RoleOf(entry.colour)));
    edit->setPalette(palette);
  }
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const window::Control& entry) {
  auto* button = new QPushButton(FromUtf8(entry.text), parent);
  // Enter presses a button only while it has the focus; none is the default.
  button->setAutoDefault(true);
  return button;
}

QComboBox* MakeStyleList(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setMaxVisibleItems(window::kForm.combo_visible_entries);
  QStringList styles;
  for (const std::string& entry : speise::StyleCarbonationList()) {
    styles.append(QString::fromStdString(entry));
  }
  combo->addItems(styles);
  combo->setCurrentIndex(0);
  return combo;
}

SpinButton* MakeSpinButton(QWidget* parent, const window::Control& entry) {
  auto* spin = new SpinButton(parent);
  spin->SetArrowNames(QString::fromStdString(window::SpinArrowName(entry, true)),
                      QString::fromStdString(window::SpinArrowName(entry, false)));
  return spin;
}

QWidget* MakeControl(QWidget* parent, const window::Control& entry) {
  switch (entry.kind) {
    case window::ControlKind::kLabel:
      return MakeLabel(parent, entry);
    case window::ControlKind::kEdit:
      return MakeEdit(parent, entry);
    case window::ControlKind::kGroupBox:
      return new QGroupBox(FromUtf8(entry.text), parent);
    case window::ControlKind::kButton:
      return MakeButton(parent, entry);
    case window::ControlKind::kComboBox:
      return MakeStyleList(parent);
    case window::ControlKind::kSpinButton:
      break;
  }
  return MakeSpinButton(parent, entry);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QScrollArea(parent) {
  setObjectName(FromUtf8(window::kForm.name));
  setWindowTitle(FromUtf8(window::kForm.caption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(window::kForm.font_pixels));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  viewport()->setBackgroundRole(QPalette::Window);

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  BuildControls(client_);
  BindControls();
  FitLabelsToTheirRoom(*this, *client_);
  // Scroll bars appear only once the window is smaller than its controls.
  const QRect extent = client_->childrenRect();
  client_->resize(extent.right() + 1, extent.bottom() + 1);
  setWidget(client_);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);

  SetTabOrder();
  // Connected only now, so that the start texts run no handler.
  ConnectHandlers();

  placed_ = PlaceOnScreen();
  move(placed_.topLeft());
  resize(placed_.size());
}

// Exactly at its place where the screen has room for it; a small screen keeps all of it reachable.
QRect TForm1::PlaceOnScreen() const {
  const QScreen* screen = QGuiApplication::screenAt(kPosition);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect wanted(kPosition, kOuterSize);
  return screen != nullptr ? PlaceWindow(wanted, screen->availableGeometry()) : wanted;
}

// In table order: Qt stacks a later sibling above an earlier one, so the
// fields within a group box's frame lie above the frame, and a group box
// exists before its children.
void TForm1::BuildControls(QWidget* client) {
  std::size_t field = 0;
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const window::Control& entry = window::kControls[i];
    QWidget* parent = client;
    if (entry.parent != window::kClientArea) parent = controls_.at(window::IndexOf(entry.parent));
    QWidget* control = MakeControl(parent, entry);
    control->setObjectName(FromUtf8(entry.name));
    control->setGeometry(entry.rect.left, entry.rect.top, entry.rect.width, entry.rect.height);
    if (auto* label = qobject_cast<QLabel*>(control); label && entry.wrap == window::Wrap::kNo) {
      // Sized to its text like the classic label, never clipped.
      label->resize(std::max(entry.rect.width, label->sizeHint().width()), entry.rect.height);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) fields_.at(field++) = {entry.name, edit};
    controls_.at(i) = control;
  }
}

template <typename Widget>
void TForm1::Bind(Widget*& member, std::size_t index) {
  member = qobject_cast<Widget*>(controls_.at(index));
  // The table and the members are both ours: a mismatch is a build fault.
  Q_ASSERT(member != nullptr);
}

void TForm1::BindControls() {
  using window::ControlIndex;
  Bind(OG_BN, ControlIndex("OG_BN"));
  Bind(FG_BN, ControlIndex("FG_BN"));
  Bind(OG_R, ControlIndex("OG_R"));
  Bind(RFG_R, ControlIndex("RFG_R"));
  Bind(RFG_BN, ControlIndex("RFG_BN"));
  Bind(RAtten, ControlIndex("RAtten"));
  Bind(ZC, ControlIndex("ZC"));
  Bind(FG_BN_G, ControlIndex("FG_BN_G"));
  Bind(OG_BN_G, ControlIndex("OG_BN_G"));
  Bind(GroupBox1, ControlIndex("GroupBox1"));
  Bind(Label1, ControlIndex("Label1"));
  Bind(Label2, ControlIndex("Label2"));
  Bind(GroupBox2, ControlIndex("GroupBox2"));
  Bind(Label5, ControlIndex("Label5"));
  Bind(Label6, ControlIndex("Label6"));
  Bind(Button1, ControlIndex("Button1"));
  Bind(Label3, ControlIndex("Label3"));
  Bind(Label4, ControlIndex("Label4"));
  Bind(GroupBox3, ControlIndex("GroupBox3"));
  Bind(Label7, ControlIndex("Label7"));
  Bind(ZCFw1L, ControlIndex("ZCFw1L"));
  Bind(Label8, ControlIndex("Label8"));
  Bind(Label9, ControlIndex("Label9"));
  Bind(GroupBox4, ControlIndex("GroupBox4"));
  Bind(Label10, ControlIndex("Label10"));
  Bind(Label11, ControlIndex("Label11"));
  Bind(ObRez, ControlIndex("ObRez"));
  Bind(Label12, ControlIndex("Label12"));
  Bind(Label13, ControlIndex("Label13"));
  Bind(Label14, ControlIndex("Label14"));
  Bind(Label15, ControlIndex("Label15"));
  Bind(Label16, ControlIndex("Label16"));
  Bind(Button2, ControlIndex("Button2"));
  Bind(Label17, ControlIndex("Label17"));
  Bind(ComboBox1, ControlIndex("ComboBox1"));
  Bind(Label18, ControlIndex("Label18"));
  Bind(SpinButton1, ControlIndex("SpinButton1"));
  Bind(nb_okno, ControlIndex("nb_okno"));
  Bind(GroupBox5, ControlIndex("GroupBox5"));
  Bind(Label19, ControlIndex("Label19"));
  Bind(SpinButton2, ControlIndex("SpinButton2"));
  Bind(tp_okno, ControlIndex("tp_okno"));
  Bind(SpinButton3, ControlIndex("SpinButton3"));
  Bind(vp_okno, ControlIndex("vp_okno"));
  Bind(Label20, ControlIndex("Label20"));
  Bind(Label21, ControlIndex("Label21"));
  Bind(Label22, ControlIndex("Label22"));
  Bind(Label23, ControlIndex("Label23"));
  Bind(mr_okno, ControlIndex("mr_okno"));
  Bind(Label24, ControlIndex("Label24"));
  Bind(Label25, ControlIndex("Label25"));
  Bind(vps_okno, ControlIndex("vps_okno"));
  Bind(Label26, ControlIndex("Label26"));
  Bind(Label27, ControlIndex("Label27"));
  Bind(vrdd_okno, ControlIndex("vrdd_okno"));
  Bind(mcdod_okno, ControlIndex("mcdod_okno"));
  Bind(GroupBox6, ControlIndex("GroupBox6"));
  Bind(Label28, ControlIndex("Label28"));
  Bind(Label29, ControlIndex("Label29"));
  Bind(Label30, ControlIndex("Label30"));
  Bind(Label31, ControlIndex("Label31"));
  Bind(Label32, ControlIndex("Label32"));
}

void TForm1::SetTabOrder() {
  for (std::size_t i = 0; i + 1 < window::kTabOrder.size(); ++i) {
    setTabOrder(controls_.at(window::kTabOrder.at(i)), controls_.at(window::kTabOrder.at(i + 1)));
  }
}

void TForm1::ConnectHandlers() {
  connect(OG_BN, &QLineEdit::textChanged, this, &TForm1::OG_BNChange);
  connect(FG_BN, &QLineEdit::textChanged, this, &TForm1::FG_BNChange);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(SpinButton1, &SpinButton::DownClick, this, &TForm1::SpinButton1DownClick);
  connect(SpinButton1, &SpinButton::UpClick, this, &TForm1::SpinButton1UpClick);
  connect(SpinButton2, &SpinButton::DownClick, this, &TForm1::SpinButton2DownClick);
  connect(SpinButton2, &SpinButton::UpClick, this, &TForm1::SpinButton2UpClick);
  connect(SpinButton3, &SpinButton::DownClick, this, &TForm1::SpinButton3DownClick);
  connect(SpinButton3, &SpinButton::UpClick, this, &TForm1::SpinButton3UpClick);
}

QLineEdit* TForm1::Field(std::string_view control) const {
  for (const auto& [name, field] : fields_) {
    if (name == control) return field;
  }
  return nullptr;
}

template <typename Handler>
void TForm1::RunHandler(Handler&& handler) {
  try {
    FormFields fields(*this);
    std::forward<Handler>(handler)(fields);
  } catch (const speise::Exception& error) {
    ReportError(this, error.Message());
  }
}

void TForm1::OG_BNChange() {
  RunHandler([](FormFields& f) { speise::GravityChanged(f, speise::kOriginalGravity); });
}
void TForm1::FG_BNChange() {
  RunHandler([](FormFields& f) { speise::GravityChanged(f, speise::kFinalGravity); });
}
void TForm1::Button1Click() {
  RunHandler([](FormFields& f) { speise::ReserveCalculation(f); });
}
void TForm1::Button2Click() { QCoreApplication::exit(0); }

void TForm1::SpinButton1DownClick() {
  RunHandler(
      [](FormFields& f) { speise::StepField(f, speise::kCarbonationRange, speise::Step::kDown); });
}
void TForm1::SpinButton1UpClick() {
  RunHandler(
      [](FormFields& f) { speise::StepField(f, speise::kCarbonationRange, speise::Step::kUp); });
}
void TForm1::SpinButton2DownClick() {
  RunHandler(
      [](FormFields& f) { speise::StepField(f, speise::kTemperatureRange, speise::Step::kDown); });
}
void TForm1::SpinButton2UpClick() {
  RunHandler(
      [](FormFields& f) { speise::StepField(f, speise::kTemperatureRange, speise::Step::kUp); });
}
void TForm1::SpinButton3DownClick() {
  RunHandler(
      [](FormFields& f) { speise::StepField(f, speise::kVolumeRange, speise::Step::kDown); });
}
void TForm1::SpinButton3UpClick() {
  RunHandler([](FormFields& f) { speise::StepField(f, speise::kVolumeRange, speise::Step::kUp); });
}

bool TForm1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (!activated_once_) {
        activated_once_ = true;
        // What the user types first replaces the "0", unless a click got in
        // before the window manager's activation arrived.
        if (focusWidget() == nullptr || focusWidget() == OG_BN) {
          OG_BN->setFocus(Qt::ActiveWindowFocusReason);
          OG_BN->selectAll();
        }
      }
      break;
    case QEvent::WindowBlocked:
      // A modal box took over: no held arrow may go on stepping behind it.
      for (SpinButton* spin : {SpinButton1, SpinButton2, SpinButton3}) spin->CancelPress();
      break;
    default:
      break;
  }
  return QScrollArea::event(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparatorFromSystemLocale();
  QScrollArea::changeEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event) {
  QScrollArea::moveEvent(event);
  KeepOuterSizeOnceFramed();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  KeepOuterSizeOnceFramed();
}

// A window manager adds its frame after the window is shown; the outer size
// and the frame's corner must stay where the window was placed.
void TForm1::KeepOuterSizeOnceFramed() {
  if (!isVisible()) return;
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame == frame_) return;
  frame_ = frame;
  resize(placed_.width() - frame.left() - frame.right(),
         placed_.height() - frame.top() - frame.bottom());
  move(placed_.topLeft());
}

}  // namespace speise
