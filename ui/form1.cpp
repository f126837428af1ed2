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

#include "core/errors.h"
#include "core/formulas.h"
#include "core/number_text.h"
#include "core/power_of_ten.h"
#include "core/reserve_calculation.h"
#include "core/style_list.h"
#include "ui/appearance.h"
#include "ui/form_fields.h"
#include "ui/label_fit.h"
#include "ui/locale_separator.h"
#include "ui/message_boxes.h"
#include "ui/spin_button.h"
#include "ui/window_placement.h"

namespace {

constexpr int kFontPixels = 11;
constexpr int kLargeFontPixels = 13;
constexpr int kComboVisibleEntries = 8;

enum class FontSize { kWindow, kLarge };
enum class LabelWrap { kNo, kYes };

// System colours of the classic window, as palette roles.
enum class Colour { kWindow, k3DLight, kMenu };

QPalette::ColorRole RoleOf(Colour colour) {
  switch (colour) {
    case Colour::k3DLight:
      return QPalette::Midlight;
    case Colour::kMenu:
      return QPalette::Window;
    case Colour::kWindow:
      break;
  }
  return QPalette::Base;
}

enum class Access { kEditable, kReadOnly };

QLabel* MakeLabel(QWidget* parent, const char* name, QRect rect, const char* text,
                  FontSize size = FontSize::kWindow, LabelWrap wrap = LabelWrap::kNo) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (size == FontSize::kLarge) label->setFont(WindowFont(kLargeFontPixels));
  label->setGeometry(rect);
  if (wrap == LabelWrap::kYes) {
    label->setWordWrap(true);
  } else {
    // Sized to its text like the classic label, never clipped.
    label->resize(std::max(rect.width(), label->sizeHint().width()), rect.height());
  }
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect rect, const char* text,
                    Colour colour = Colour::kWindow, Access access = Access::kEditable) {
  auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(rect);
  edit->setReadOnly(access == Access::kReadOnly);
  // A field takes whatever is typed or pasted, however long; Qt cuts at 32767.
  edit->setMaxLength(std::numeric_limits<int>::max());
  if (colour != Colour::kWindow) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(RoleOf(colour)));
    edit->setPalette(palette);
  }
  return edit;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect rect, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(rect);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect rect, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(rect);
  // Enter presses a button only while it has the focus; none is the default.
  button->setAutoDefault(true);
  return button;
}

SpinButton* MakeSpinButton(QWidget* parent, const char* name, QRect rect) {
  auto* spin = new SpinButton(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setGeometry(rect);
  return spin;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Program do obliczania ilosci rezerwy do refermentacji. 2.1"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(kFontPixels));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  viewport()->setBackgroundRole(QPalette::Window);

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  BuildControls(client_);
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

void TForm1::BuildControls(QWidget* w) {
  Label3 = MakeLabel(w, "Label3", {418, 228, 24, 16}, "°Blg", FontSize::kLarge);
  Label4 = MakeLabel(w, "Label4", {424, 176, 65, 16}, "% masowy", FontSize::kLarge);
  Label9 = MakeLabel(w, "Label9", {247, 230, 78, 13}, "Gęstosc rezerwy");
  Label14 = MakeLabel(w, "Label14", {417, 124, 24, 16}, "°Blg", FontSize::kLarge);
  Label15 =
      MakeLabel(w, "Label15", {121, 125, 204, 13}, "Resztkowa gęstosc brzeczki po fermentacji");
  Label16 = MakeLabel(w, "Label16", {206, 179, 120, 13}, "Stopień odfermentowania");
  Label17 = MakeLabel(w, "Label17", {8, 680, 110, 13}, "speise 2.1, wolny program");
  Label18 = MakeLabel(w, "Label18", {440, 272, 225, 26},
                      "Zakres nasycenia CO2 w jednostkach objętosci v/v dla poszczególnych stylów "
                      "wg BJCP",
                      FontSize::kWindow, LabelWrap::kYes);
  Label19 = MakeLabel(w, "Label19", {440, 344, 154, 13}, "Pożądany poziom nasycenia v/v");
  GroupBox6 = MakeGroupBox(w, "GroupBox6", {16, 584, 553, 89}, "Jeżeli masz za mało rezerwy");
  GroupBox5 = MakeGroupBox(w, "GroupBox5", {24, 408, 305, 97}, "Parametry zielonego piwa");
  GroupBox4 = MakeGroupBox(w, "GroupBox4", {400, 408, 305, 161}, "zapotrzebowanie rezerwy");
  GroupBox3 =
      MakeGroupBox(w, "GroupBox3", {24, 264, 305, 129}, "Ilosc gramów cukrów fermentowalnych");
  GroupBox2 = MakeGroupBox(w, "GroupBox2", {256, 0, 217, 105}, "Gęstosci brzeczki  w g/cm3");
  GroupBox1 = MakeGroupBox(w, "GroupBox1", {24, 0, 217, 105}, "Gęstosci brzeczki  w °Blg");
  OG_BN = MakeEdit(w, "OG_BN", {112, 24, 105, 21}, "0");
  FG_BN = MakeEdit(w, "FG_BN", {112, 64, 105, 21}, "0");
  OG_R = MakeEdit(w, "OG_R", {336, 224, 73, 21}, "0", Colour::kMenu);
  RFG_R = MakeEdit(w, "RFG_R", {160, 296, 73, 21}, "", Colour::k3DLight, Access::kReadOnly);
  RFG_BN = MakeEdit(w, "RFG_BN", {336, 120, 73, 21}, "", Colour::k3DLight, Access::kReadOnly);
  RAtten = MakeEdit(w, "RAtten", {336, 176, 73, 21}, "", Colour::k3DLight, Access::kReadOnly);
  ZC = MakeEdit(w, "ZC", {576, 432, 73, 21}, "", Colour::k3DLight, Access::kReadOnly);
  FG_BN_G = MakeEdit(w, "FG_BN_G", {336, 64, 113, 21}, "1", Colour::k3DLight, Access::kReadOnly);
  OG_BN_G = MakeEdit(w, "OG_BN_G", {336, 24, 113, 21}, "1", Colour::k3DLight, Access::kReadOnly);
  Button1 = MakeButton(w, "Button1", {32, 544, 281, 25}, "Oblicz");
  Button2 = MakeButton(w, "Button2", {624, 616, 75, 25}, "Koniec");

  ComboBox1 = new QComboBox(w);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(400, 304, 305, 21);
  ComboBox1->setMaxVisibleItems(kComboVisibleEntries);
  QStringList styles;
  for (const std::string& entry : speise::StyleCarbonationList()) {
    styles.append(QString::fromStdString(entry));
  }
  ComboBox1->addItems(styles);
  ComboBox1->setCurrentIndex(0);

  SpinButton1 = MakeSpinButton(w, "SpinButton1", {632, 344, 17, 17});
  nb_okno = MakeEdit(w, "nb_okno", {600, 343, 33, 21}, "2");
  SpinButton2 = MakeSpinButton(w, "SpinButton2", {224, 440, 17, 17});
  tp_okno = MakeEdit(w, "tp_okno", {192, 439, 33, 21}, "20");
  SpinButton3 = MakeSpinButton(w, "SpinButton3", {224, 472, 17, 17});
  vp_okno = MakeEdit(w, "vp_okno", {192, 471, 33, 21}, "20");
  vrdd_okno = MakeEdit(w, "vrdd_okno", {232, 600, 57, 21}, "0");
  mcdod_okno = MakeEdit(w, "mcdod_okno", {463, 599, 42, 21}, "0", Colour::k3DLight);

  Label1 = MakeLabel(GroupBox1, "Label1", {24, 28, 48, 13}, "nastawnej");
  Label2 = MakeLabel(GroupBox1, "Label2", {28, 69, 44, 13}, "końcowa");
  Label5 = MakeLabel(GroupBox2, "Label5", {24, 28, 48, 13}, "nastawnej");
  Label6 = MakeLabel(GroupBox2, "Label6", {28, 69, 44, 13}, "końcowa");
  Label7 = MakeLabel(GroupBox3, "Label7", {54, 36, 74, 13}, "w 100g rezerwy");
  Label8 = MakeLabel(GroupBox3, "Label8", {52, 77, 80, 13}, "w 1 litrze rezerwy");
  ZCFw1L =
      MakeEdit(GroupBox3, "ZCFw1L", {136, 72, 73, 21}, "", Colour::k3DLight, Access::kReadOnly);
  Label10 = MakeLabel(GroupBox4, "Label10", {23, 28, 150, 13}, "ilosc sacharozy do refermentacji");
  Label11 = MakeLabel(GroupBox4, "Label11", {254, 28, 6, 13}, "g");
  Label12 = MakeLabel(GroupBox4, "Label12", {91, 68, 81, 13}, "Objętosc rezerwy");
  Label13 = MakeLabel(GroupBox4, "Label13", {256, 67, 20, 13}, "dm3");
  Label24 = MakeLabel(GroupBox4, "Label24", {107, 99, 65, 13}, "Masa rezerwy");
  Label25 = MakeLabel(GroupBox4, "Label25", {256, 96, 6, 13}, "g");
  Label26 = MakeLabel(GroupBox4, "Label26", {24, 124, 148, 13}, "Łączna objętosc piwa i rezerwy");
  Label27 = MakeLabel(GroupBox4, "Label27", {256, 122, 20, 13}, "dm3");
  ObRez = MakeEdit(GroupBox4, "ObRez", {176, 64, 73, 21}, "", Colour::k3DLight, Access::kReadOnly);
  mr_okno = MakeEdit(GroupBox4, "mr_okno", {176, 95, 73, 21}, "", Colour::k3DLight);
  vps_okno = MakeEdit(GroupBox4, "vps_okno", {176, 120, 73, 21}, "", Colour::k3DLight);
  Label20 = MakeLabel(GroupBox5, "Label20", {97, 34, 60, 13}, "Temperatura");
  Label21 = MakeLabel(GroupBox5, "Label21", {113, 66, 42, 13}, "Objętosc");
  Label22 = MakeLabel(GroupBox5, "Label22", {229, 34, 11, 13}, "°C");
  Label23 = MakeLabel(GroupBox5, "Label23", {230, 66, 20, 13}, "dm3");
  Label28 = MakeLabel(GroupBox6, "Label28", {61, 20, 147, 13}, "Objętosc rezerwy do dyspozycji");
  Label29 = MakeLabel(GroupBox6, "Label29", {324, 20, 118, 13}, "Do rezerwy trzeba dodac");
  Label30 = MakeLabel(GroupBox6, "Label30", {278, 20, 20, 13}, "dm3");
  Label31 = MakeLabel(GroupBox6, "Label31", {496, 19, 36, 13}, "g cukru");
  Label32 = MakeLabel(GroupBox6, "Label32", {4, 55, 505, 31},
                      "UWAGA! Wyniki będą dokładniejsze jeżeli cukier rozpusci się w wodzie tak by "
                      "uzyskac łącznie ilosc mieszaniny taką jak wyliczona wyżej objętosc rezerwy",
                      FontSize::kWindow, LabelWrap::kYes);
}

void TForm1::SetTabOrder() {
  const std::array<QWidget*, 21> order = {
      OG_BN,   FG_BN,     OG_R,    RFG_R,   RFG_BN,  RAtten,    ZC,
      FG_BN_G, OG_BN_G,   Button1, ZCFw1L,  ObRez,   mr_okno,   vps_okno,
      Button2, ComboBox1, nb_okno, tp_okno, vp_okno, vrdd_okno, mcdod_okno};
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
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
  const std::array<QLineEdit*, 18> fields = {
      OG_BN,  FG_BN, OG_R,    RFG_R,   RFG_BN,  RAtten,  ZC,       FG_BN_G,   OG_BN_G,
      ZCFw1L, ObRez, nb_okno, tp_okno, vp_okno, mr_okno, vps_okno, vrdd_okno, mcdod_okno};
  const QString name = QString::fromLatin1(control.data(), static_cast<qsizetype>(control.size()));
  for (QLineEdit* field : fields) {
    if (field->objectName() == name) return field;
  }
  return nullptr;
}

template <typename Handler>
void TForm1::RunHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const speise::Exception& error) {
    ReportError(this, error.Message());
  }
}

void TForm1::GravityChanged(std::string_view gravity, std::string_view density,
                            bool copy_to_reserve) {
  FormFields fields(*this);
  // Setting "0" runs this handler again, nested, before the setting returns.
  if (fields.ReadField(gravity).empty()) fields.WriteField(gravity, "0");
  if (copy_to_reserve) fields.WriteField("OG_R", fields.ReadField("OG_BN"));
  const double balling = speise::ReadDouble(fields.ReadField(gravity));
  const double rho = speise::BallingToDensity(balling);
  const double rounded = speise::StoreDouble(speise::RoundTo(speise::Extended(rho), 3));
  fields.WriteField(density, speise::ShowNumber(speise::Extended(rounded)));
}

void TForm1::StepField(std::string_view field, bool up, std::optional<speise::Extended> limit) {
  FormFields fields(*this);
  double value = speise::ReadDouble(fields.ReadField(field));
  const speise::Extended read(value);
  const bool steps = !limit || (up ? read < *limit : read > *limit);
  if (steps) {
    const speise::Extended step = speise::DecimalConstant(1, 1);
    value = speise::StoreDouble(up ? read + step : read - step);
  }
  fields.WriteField(field, speise::ShowNumber(speise::Extended(value)));
}

void TForm1::OG_BNChange() {
  RunHandler([this] { GravityChanged("OG_BN", "OG_BN_G", true); });
}

void TForm1::FG_BNChange() {
  RunHandler([this] { GravityChanged("FG_BN", "FG_BN_G", false); });
}

void TForm1::Button1Click() {
  RunHandler([this] {
    FormFields fields(*this);
    speise::ReserveCalculation(fields);
  });
}

void TForm1::Button2Click() { QCoreApplication::exit(0); }

namespace {

speise::Extended Whole(std::int64_t value) { return speise::Extended(value); }

}  // namespace

void TForm1::SpinButton1DownClick() {
  RunHandler([this] { StepField("nb_okno", false, Whole(1)); });
}

void TForm1::SpinButton1UpClick() {
  RunHandler([this] { StepField("nb_okno", true, speise::DecimalConstant(47, 1)); });
}

void TForm1::SpinButton2DownClick() {
  RunHandler([this] { StepField("tp_okno", false, Whole(5)); });
}

void TForm1::SpinButton2UpClick() {
  RunHandler([this] { StepField("tp_okno", true, Whole(22)); });
}

void TForm1::SpinButton3DownClick() {
  RunHandler([this] { StepField("vp_okno", false, Whole(1)); });
}

void TForm1::SpinButton3UpClick() {
  RunHandler([this] { StepField("vp_okno", true, std::nullopt); });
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
