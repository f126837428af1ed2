// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/classic/accessible_names.h"
#include "core/classic/control_names.h"
#include "core/classic/run_binding.h"
#include "core/classic/style_list.h"
#include "core/classic/window_behaviour.h"
#include "core/companion/companion_table.h"
#include "core/log/log_texts.h"
#include "core/number/errors.h"
#include "core/recipe/recipe_texts.h"
#include "ui/appearance.h"
#include "ui/companion_window.h"
#include "ui/event_connection.h"
#include "ui/extras/extras.h"
#include "ui/extras/sheet_actions.h"
#include "ui/form_fields.h"
#include "ui/kept_settings.h"
#include "ui/label_fit.h"
#include "ui/locale_separator.h"
#include "ui/message_boxes.h"
#include "ui/spin_button.h"
#include "ui/switch_action.h"
#include "ui/utf8_text.h"
#include "ui/window_placement.h"

namespace speise {

static_assert(std::is_same_v<WidgetOf<window::ControlKind::kLabel>, QLabel> &&
                  std::is_same_v<WidgetOf<window::ControlKind::kEdit>, QLineEdit> &&
                  std::is_same_v<WidgetOf<window::ControlKind::kSpinButton>, SpinButton>,
              "WidgetOf follows the order of ControlKind");

namespace {

namespace window = speise::window;
namespace behaviour = speise::behaviour;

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
  {
    const ApplicationFontWhileMaking window_font(font());
    BuildControls(client_);
  }
  FitLabelsToTheirRoom(*this, *client_);
  // Scroll bars appear only once the window is smaller than its controls.
  const QRect extent = client_->childrenRect();
  client_->resize(extent.right() + 1, extent.bottom() + 1);
  setWidget(client_);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);

  SetTabOrder();
  // Connected only now, so that the start texts run no handler.
  ConnectHandlers();
  ConnectCompanionOpeners();
  // Ctrl+P and Ctrl+Shift+S: the bottling sheet, as from the companion.
  AddSheetShortcuts(*this, *this);

  placed_ = PlaceOnScreen();
  move(placed_.topLeft());
  resize(placed_.size());
  KeepPlace(*this, kClassicPlace);
}

// Where the brewer left it, else at its own place; exactly there where the
// screen has room for it, and a small screen keeps all of it reachable.
QRect TForm1::PlaceOnScreen() const {
  const QRect wanted = KeptPlace(kClassicPlace).value_or(QRect(kPosition, kOuterSize));
  const QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (screen == nullptr) screen = QGuiApplication::screenAt(wanted.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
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
    if (entry.parent != window::kClientArea) {
      parent = controls_.at(window::Table::IndexOf(entry.parent));
    }
    QWidget* control = MakeControl(parent, entry);
    control->setObjectName(FromUtf8(entry.name));
    control->setGeometry(entry.rect.left, entry.rect.top, entry.rect.width, entry.rect.height);
    if (auto* label = qobject_cast<QLabel*>(control); label && entry.wrap == window::Wrap::kNo) {
      // Sized to its text like the classic label, never clipped.
      label->resize(std::max(entry.rect.width, OneLineTextWidth(*label)), entry.rect.height);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) fields_.at(field++) = {entry.name, edit};
    controls_.at(i) = control;
  }
}

void TForm1::SetTabOrder() {
  for (std::size_t i = 0; i + 1 < window::kTabOrder.size(); ++i) {
    setTabOrder(controls_.at(window::kTabOrder.at(i)), controls_.at(window::kTabOrder.at(i + 1)));
  }
}

// Each event of the behaviour table to its handler.
void TForm1::ConnectHandlers() {
  for (std::size_t i = 0; i < behaviour::kBindings.size(); ++i) {
    const behaviour::Binding& row = behaviour::kBindings[i];
    QWidget* control = controls_.at(window::Table::IndexOf(row.control));
    ConnectEvent(control, row.event, this, [this, i] { RunBinding(i); });
  }
}

TForm1::~TForm1() = default;

// The switch key and an item at the end of every field's context menu open
// the companion: one action, for both. Neither adds a widget to the window:
// the action is no widget, and the menu is Qt's own, made when it is asked
// for.
void TForm1::ConnectCompanionOpeners() {
  open_companion_ = AddSwitchAction(*this, FromUtf8(companion::kForm.caption));
  open_companion_->setObjectName(QStringLiteral("OpenCompanion"));
  connect(open_companion_, &QAction::triggered, this, [this] { OpenCompanion(); });
  // The context menu's other commands: one action each, made once.
  open_recipe_ = new QAction(FromUtf8(recipe::kOpenCommand), this);
  open_recipe_->setObjectName(QStringLiteral("OpenRecipe"));
  connect(open_recipe_, &QAction::triggered, this, [this] {
    if (Extras* extras = ExtrasOrSay(this, Asked::kByTheBrewer)) extras->OpenRecipe(*this);
  });
  open_log_ = new QAction(FromUtf8(log::kWindowTitle), this);
  open_log_->setObjectName(QStringLiteral("OpenLog"));
  connect(open_log_, &QAction::triggered, this, &TForm1::LogRequested);
  for (const auto& [name, field] : fields_) field->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) return QScrollArea::eventFilter(watched, event);
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field == nullptr) return QScrollArea::eventFilter(watched, event);
  // Qt's standard menu, untouched, then a recipe and the companion below a separator.
  QMenu* menu = field->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(open_recipe_);
  menu->addAction(open_companion_);
  menu->addAction(open_log_);
  menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
  return true;
}

CompanionWindow& TForm1::OpenCompanion(bool activate) {
  if (!companion_) {
    companion_ = std::make_unique<CompanionWindow>(*this);
    const QScreen* screen = this->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const QRect outer = isVisible() ? frameGeometry() : QRect(pos(), size());
    // The same window manager frames both windows alike.
    companion_->PlaceBeside(outer, available, frame_);
    if (const std::optional<QRect> kept = KeptPlace(kCompanionPlace)) {
      const QScreen* at = QGuiApplication::screenAt(kept->center());
      companion_->PlaceAt(PlaceWindow(*kept, at != nullptr ? at->availableGeometry() : available));
    }
    KeepPlace(*companion_, kCompanionPlace);
  }
  CompanionWindow& companion = *companion_;
  if (!activate) companion.setAttribute(Qt::WA_ShowWithoutActivating, true);
  companion.show();
  companion.setAttribute(Qt::WA_ShowWithoutActivating, false);
  companion.setWindowState(companion.windowState() & ~Qt::WindowMinimized);
  if (activate) {
    companion.raise();
    companion.activateWindow();
  }
  return companion;
}

QLineEdit* TForm1::Field(std::string_view control) const {
  for (const auto& [name, field] : fields_) {
    if (name == control) return field;
  }
  return nullptr;
}

Outcome TForm1::Report(Outcome outcome) {
  if (outcome.IsError()) ReportError(this, outcome.Message());
  return outcome;
}

Outcome TForm1::RunHandler(const std::function<void(FieldAccess&)>& handler) {
  FormFields fields(*this);
  return Report(RunUnderPolicy(fields, handler));
}

void TForm1::RunBinding(std::size_t binding) {
  if (EndsProgram(binding)) {
    QCoreApplication::exit(0);
    return;
  }
  const bool calculates = behaviour::kBindings.at(binding).action == behaviour::Action::kCalculate;
  FormFields fields(*this);
  if (calculates) ++calculating_;
  const Outcome outcome = Report(speise::RunBinding(fields, binding, record_));
  if (!calculates) return;
  --calculating_;
  emit CalculationEnded(outcome.IsClean());
}

bool TForm1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (!activated_once_) {
        activated_once_ = true;
        // What the user types first replaces the "0", unless a click got in
        // before the window manager's activation arrived.
        QLineEdit* first = Field(behaviour::kFirstFocus);
        if (focusWidget() == nullptr || focusWidget() == first) {
          first->setFocus(Qt::ActiveWindowFocusReason);
          first->selectAll();
        }
      }
      break;
    case QEvent::WindowBlocked:
      // A modal box took over: no held arrow may go on stepping behind it.
      for (const behaviour::SpinBinding& spin : behaviour::kSpinRanges) {
        static_cast<SpinButton*>(controls_.at(window::Table::IndexOf(spin.spin)))->CancelPress();
      }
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
