// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/companion_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "core/classic/window_table.h"
#include "core/companion/companion_run.h"
#include "core/log/log_texts.h"
#include "ui/appearance.h"
#include "ui/event_connection.h"
#include "ui/extras/sheet_actions.h"
#include "ui/form1.h"
#include "ui/form_fields.h"
#include "ui/kept_settings.h"
#include "ui/message_boxes.h"
#include "ui/reserved_line.h"
#include "ui/switch_action.h"
#include "ui/utf8_text.h"

namespace speise {

namespace {

using companion::Kind;

constexpr QColor ColourOf(companion::Colour colour) {
  return {colour.red, colour.green, colour.blue};
}

// Room for the longest number a result shows ("27,6", "146,08", "1,048")
// and a little more, so that a column does not jump as digits come and go.
constexpr std::string_view kNumberRoom = "00000,000";

QLineEdit* MakeField(QWidget* parent, const companion::Control& entry, char separator) {
  auto* edit = new QLineEdit(parent);
  if (entry.kind == Kind::kInput) {
    edit->setText(QString::fromStdString(companion::StartText(entry, separator)));
    edit->setMaxLength(std::numeric_limits<int>::max());
  } else {
    edit->setReadOnly(true);
    // The classic window's colour for its results.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
    edit->setPalette(palette);
  }
  // Plus the frame and the text margins on both sides.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(FromUtf8(kNumberRoom)) +
                        edit->fontMetrics().horizontalAdvance(QStringLiteral("00")));
  edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return edit;
}

// A line of text that wraps to its column's width and asks its layout for
// the height that takes: Qt's grids do not ask a wrapping label for it, so a
// second line would be cut off.
class WrappingLine final : public QLabel {
 public:
  explicit WrappingLine(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

  [[nodiscard]] QSize minimumSizeHint() const override {
    return TallEnough(QLabel::minimumSizeHint());
  }
  [[nodiscard]] QSize sizeHint() const override { return TallEnough(QLabel::sizeHint()); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    if (width() != laid_out_width_) {
      laid_out_width_ = width();
      updateGeometry();
    }
  }

 private:
  [[nodiscard]] QSize TallEnough(QSize size) const {
    if (width() > 0) size.setHeight(std::max(size.height(), heightForWidth(width())));
    return size;
  }

  int laid_out_width_ = 0;
};

// A line of these texts is as tall as its tallest face: the window's, or the
// one Qt falls back to for a sign the window's face lacks ("−", "₂", the word
// joiner that holds a range together).
QString TallLines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("X\u2212\u2082\u2060");
  return lines.join(u'\n');
}

// The sentences a group's status line says.
constexpr std::array kStatusTexts{
    companion::kNeedsCalculation,    companion::kInputsChanged,
    companion::kRunStopped,          companion::kClassicInputUnreadable,
    companion::kCannotCompute,       companion::kNoSugarNeeded,
    companion::kNoPressureNeeded,    companion::kLevelNotPositive,
    companion::kVolumeNotPositive,   companion::kReserveGravityNotPositive,
    companion::kResultsImpossible,   companion::kGravitiesMissing,
    companion::kOriginalNotPositive, companion::kGravityOrder,
    companion::kOutsideBalling,
};

// What a line keeps room for at its group's width: a status, the longest of
// its sentences; a message under its field, one line (its group is wide
// enough for the longest); a warning, made of the level and the style's
// range, two.
QStringList RoomFor(Kind kind) {
  if (kind == Kind::kMessage) return {TallLines(1)};
  if (kind == Kind::kWarning) return {TallLines(2)};
  QStringList texts{TallLines(1)};
  for (std::string_view text : kStatusTexts) texts << FromUtf8(text);
  return texts;
}

ReservedLine* MakeLine(QWidget* parent, Kind kind) {
  auto* label = new ReservedLine(RoomFor(kind), parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (kind != Kind::kStatus) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColourOf(companion::kAlertColour));
    label->setPalette(palette);
  }
  if (kind == Kind::kWarning) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ColourOf(companion::kWarningGround));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setMargin(3);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->hide();
  return label;
}

// The working of the figure in focus: room for five lines whatever it says,
// so that choosing a figure never resizes the window; a longer working
// scrolls. Not a tab stop: the focused figure carries the same text as its
// accessible description.
constexpr int kWorkingLines = 5;

QPlainTextEdit* MakeWorkingPane(QWidget* parent) {
  auto* pane = new QPlainTextEdit(parent);
  pane->setReadOnly(true);
  pane->setFocusPolicy(Qt::NoFocus);
  pane->setFrameShape(QFrame::NoFrame);
  pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette palette = pane->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  pane->setPalette(palette);
  const int margins = 2 * static_cast<int>(pane->document()->documentMargin()) +
                      pane->contentsMargins().top() + pane->contentsMargins().bottom();
  pane->setFixedHeight(kWorkingLines * pane->fontMetrics().lineSpacing() + margins);
  pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return pane;
}

// The control of this row as the widget its kind is made as.
template <class Widget>
Widget* MakeControl(QWidget* parent, const companion::Control& entry, char separator) {
  if constexpr (std::is_same_v<Widget, QGroupBox>) {
    auto* group = new QGroupBox(FromUtf8(entry.text), parent);
    new QGridLayout(group);
    return group;
  } else if constexpr (std::is_same_v<Widget, QLabel>) {
    return new QLabel(FromUtf8(entry.text), parent);
  } else if constexpr (std::is_same_v<Widget, QLineEdit>) {
    return MakeField(parent, entry, separator);
  } else if constexpr (std::is_same_v<Widget, ReservedLine>) {
    return MakeLine(parent, entry.kind);
  } else if constexpr (std::is_same_v<Widget, QPlainTextEdit>) {
    return MakeWorkingPane(parent);
  } else {
    static_assert(std::is_same_v<Widget, QPushButton>);
    auto* button = new QPushButton(FromUtf8(entry.text), parent);
    // As in the classic window, Enter presses a button only while it has the focus.
    button->setAutoDefault(true);
    return button;
  }
}

QGridLayout& GridOf(QWidget& parent) { return *static_cast<QGridLayout*>(parent.layout()); }

}  // namespace

CompanionWindow::CompanionWindow(TForm1& classic) : classic_(classic) {
  setObjectName(FromUtf8(companion::kForm.name));
  setWindowTitle(FromUtf8(companion::kForm.caption));
  // The classic window alone decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(WindowFont(window::kForm.font_pixels));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  setAutoFillBackground(true);

  // The groups keep their size whatever the window's: a window cut by a
  // small screen scrolls, a larger one leaves room below and to the right.
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setBackgroundRole(QPalette::Window);
  frame->addWidget(scroll_);
  content_ = new QWidget(scroll_);
  content_->setObjectName(QStringLiteral("content"));
  auto* grid = new QGridLayout(content_);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  BuildControls();
  scroll_->setWidget(content_);
  SetTabOrder();
  ConnectHandlers();
  FollowClassicWindow();
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    const companion::Control& entry = companion::kControls[i];
    if (entry.kept == companion::Kept::kBetweenRuns) {
      KeepInput(static_cast<QLineEdit&>(controls_.At(i)), FromUtf8(entry.name));
    }
  }

  QAction* back = AddSwitchAction(*this, FromUtf8(window::kForm.caption));
  connect(back, &QAction::triggered, this, [this] {
    classic_.raise();
    classic_.activateWindow();
  });
  // The bottling log from the window's own context menu, so no widget moves.
  auto* log = new QAction(FromUtf8(log::kWindowTitle), content_);
  log->setObjectName(QStringLiteral("OpenLog"));
  connect(log, &QAction::triggered, &classic_, &TForm1::LogRequested);
  content_->addAction(log);
  content_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The bottling sheet in the same menu, and by its shortcuts.
  AddSheetShortcuts(*content_, classic_);
}

// In table order: a group exists before its children, and each control goes
// to its cell in its parent's grid.
void CompanionWindow::BuildControls() {
  const char separator = FormFields(classic_).Format().decimal_separator;
  controls_.Build([&]<class Widget>(const companion::Control& entry, std::size_t) {
    QWidget* parent = content_;
    if (entry.parent != companion::kTopLevel) {
      parent = &controls_.At(companion::Table::IndexOf(entry.parent));
    }
    auto* control = MakeControl<Widget>(parent, entry, separator);
    control->setObjectName(FromUtf8(entry.name));
    if (!entry.accessible_name.empty()) control->setAccessibleName(FromUtf8(entry.accessible_name));
    const companion::Cell& cell = entry.cell;
    GridOf(*parent).addWidget(
        control, cell.row, cell.column, cell.row_span, cell.column_span,
        entry.kind == Kind::kLabel ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
    return control;
  });
  // Room a larger window gives goes below and right of each group's grid,
  // so that units stay beside their fields.
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    if (companion::kControls[i].kind != Kind::kGroup) continue;
    QGridLayout& grid = GridOf(controls_.At(i));
    grid.setRowStretch(grid.rowCount(), 1);
    grid.setColumnStretch(grid.columnCount(), 1);
  }
  // The working line takes the whole width of its group.
  GridOf(*controls_.Get<"WorkingGroup">()).setColumnStretch(0, 1);
  // A label or unit is the buddy of its field, which comes after it.
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    const companion::Control& entry = companion::kControls[i];
    if (entry.kind == Kind::kLabel && !entry.related.empty()) {
      controls_.As<QLabel>(i).setBuddy(&controls_.At(companion::Table::IndexOf(entry.related)));
    }
  }
}

void CompanionWindow::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const std::size_t index : companion::kTabOrder) {
    QWidget* control = &controls_.At(index);
    control->setFocusPolicy(Qt::StrongFocus);
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

// Each event of the companion's behaviour table to its handler; a result
// that takes the focus shows its working below the groups.
void CompanionWindow::ConnectHandlers() {
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    if (companion::kControls[i].kind == Kind::kOutput) controls_.At(i).installEventFilter(this);
  }
  for (std::size_t i = 0; i < companion::kBindings.size(); ++i) {
    const companion::Binding& row = companion::kBindings[i];
    QWidget* control = &controls_.At(companion::Table::IndexOf(row.control));
    ConnectEvent(control, row.event, this, [this, i] { RunBinding(i); });
  }
}

// Every classic field the view reads, the style list and every "Oblicz".
// The fields change many times while "Oblicz" runs; its end computes once.
void CompanionWindow::FollowClassicWindow() {
  for (std::string_view name : companion::kClassicFieldsRead) {
    connect(classic_.Field(name), &QLineEdit::textChanged, this, [this] {
      if (!classic_.Calculating()) ClassicChanged();
    });
  }
  connect(classic_.Get<"ComboBox1">(), &QComboBox::currentIndexChanged, this,
          [this] { ClassicChanged(); });
  connect(&classic_, &TForm1::CalculationEnded, this, [this] { ClassicChanged(); });
}

void CompanionWindow::ClassicChanged() {
  if (isVisible()) {
    Recompute();
  } else {
    stale_ = true;
  }
}

void CompanionWindow::RunBinding(std::size_t binding) {
  if (companion::kBindings.at(binding).action == companion::Action::kRecompute) {
    Recompute();
    return;
  }
  // A button writes into the classic window as typing there would, and what
  // goes wrong is reported over it.
  FormFields fields(classic_);
  const companion::Inputs inputs = OwnInputs();
  std::optional<companion::View> unused;
  classic_.Report(
      companion::RunBinding(fields, binding, {inputs, StyleChoice(), classic_.Record()}, unused));
}

companion::Inputs CompanionWindow::OwnInputs() const {
  companion::Inputs inputs;
  for (const companion::InputMember& member : companion::kInputMembers) {
    const QLineEdit& edit = controls_.As<QLineEdit>(companion::Table::IndexOf(member.control));
    inputs.*member.text = edit.text().toStdString();
  }
  return inputs;
}

std::optional<std::size_t> CompanionWindow::StyleChoice() const {
  const int style = classic_.Get<"ComboBox1">()->currentIndex();
  return style >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(style)) : std::nullopt;
}

void CompanionWindow::Recompute() {
  FormFields fields(classic_);
  Recompute(fields);
}

void CompanionWindow::Recompute(FieldAccess& fields) {
  stale_ = false;
  const companion::Inputs inputs = OwnInputs();
  // The view raises none of the calculator's errors; anything else is a
  // fault of the program, reported as any handler's would be, and the view
  // keeps what it showed.
  std::optional<companion::View> view;
  const Outcome outcome = companion::RunBinding(fields, companion::RecomputeBinding(),
                                                {inputs, StyleChoice(), classic_.Record()}, view);
  if (outcome.IsError()) {
    ReportError(this, outcome.Message());
    return;
  }
  ShowView(*view);
}

void CompanionWindow::ShowWorking(std::size_t output) {
  shown_working_ = output;
  const std::string& working = working_.at(output);
  SetWorkingText(
      QString::fromStdString(working.empty() ? std::string(companion::kWorkingPrompt) : working));
}

void CompanionWindow::SetWorkingText(const QString& text) {
  QPlainTextEdit* pane = controls_.Get<"WorkingText">();
  if (pane->toPlainText() != text) pane->setPlainText(text);
  pane->setAccessibleDescription(text);
}

void CompanionWindow::ShowView(const companion::View& view) {
  working_ = view.working;
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    const QString text = QString::fromStdString(view.texts.at(i));
    switch (companion::kControls[i].kind) {
      case Kind::kOutput: {
        auto& edit = controls_.As<QLineEdit>(i);
        // Setting the same text would drop a selection the user is copying.
        if (edit.text() != text) edit.setText(text);
        const QString working = QString::fromStdString(view.working.at(i));
        edit.setToolTip(working);
        edit.setAccessibleDescription(working);
        break;
      }
      case Kind::kMessage:
      case Kind::kStatus:
      case Kind::kWarning: {
        auto& line = controls_.As<ReservedLine>(i);
        line.setText(text);
        line.setAccessibleDescription(text);
        line.setVisible(!text.isEmpty());
        break;
      }
      case Kind::kButton:
        controls_.At(i).setEnabled(view.enabled.at(i));
        break;
      case Kind::kGroup:
      case Kind::kLabel:
      case Kind::kInput:
      case Kind::kWorking:
        break;
    }
  }
  if (shown_working_ < working_.size()) {
    ShowWorking(shown_working_);
  } else {
    SetWorkingText(QString::fromStdString(view.texts.at(companion::Table::kIndex<"WorkingText">)));
  }
}

bool CompanionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::Enter) {
    const std::size_t index = controls_.IndexOf(watched);
    if (index != companion::Table::kNotFound) ShowWorking(index);
  }
  return QWidget::eventFilter(watched, event);
}

void CompanionWindow::changeEvent(QEvent* event) {
  // The separator may have changed with the user's settings.
  if (event->type() == QEvent::LocaleChange) ClassicChanged();
  QWidget::changeEvent(event);
}

void CompanionWindow::showEvent(QShowEvent* event) {
  if (stale_) Recompute();
  QWidget::showEvent(event);
}

void CompanionWindow::ArrangeGroups(CompanionColumns columns) {
  columns_ = columns;
  QGridLayout& grid = GridOf(*content_);
  int stacked = 0;
  for (std::size_t i = 0; i < companion::kControls.size(); ++i) {
    const companion::Control& entry = companion::kControls[i];
    if (entry.kind != Kind::kGroup) continue;
    QWidget* group = &controls_.At(i);
    grid.removeWidget(group);
    if (columns == CompanionColumns::kTwo) {
      const companion::Cell& cell = entry.cell;
      grid.addWidget(group, cell.row, cell.column, cell.row_span, cell.column_span);
    } else {
      // Table order is the order of Tab, so the stack reads as Tab goes.
      grid.addWidget(group, stacked++, 0);
    }
  }
}

QSize CompanionWindow::WholeSize(CompanionColumns columns) {
  ArrangeGroups(columns);
  // A wrapping line's height follows the width its group gives it, known
  // only once the grids have laid it out, which a window not yet shown leaves
  // to its first show; widths do not follow heights, so this settles.
  QSize size;
  for (int pass = 0; pass < 3 && content_->sizeHint() != size; ++pass) {
    size = content_->sizeHint();
    content_->layout()->activate();
    for (QGroupBox* group : content_->findChildren<QGroupBox*>()) group->layout()->activate();
    for (QLabel* line : content_->findChildren<QLabel*>()) {
      if (line->wordWrap()) line->updateGeometry();
    }
  }
  return content_->sizeHint();
}

void CompanionWindow::PlaceBeside(const QRect& classic, const QRect& available,
                                  const QMargins& frame) {
  placed_ = true;
  classic_outer_ = classic;
  available_ = available;
  frame_ = frame;
  // Measured with the texts, fonts and style the window will be shown with.
  if (stale_) Recompute();
  ensurePolished();
  const QSize frame_size(frame.left() + frame.right(), frame.top() + frame.bottom());
  const CompanionSizes sizes{WholeSize(CompanionColumns::kTwo) + frame_size,
                             WholeSize(CompanionColumns::kOne) + frame_size};
  const CompanionPlace place = PlaceCompanion(classic, sizes, available);
  ArrangeGroups(place.columns);
  resize(place.outer.size() - frame_size);
  move(place.outer.topLeft());
}

void CompanionWindow::PlaceAt(const QRect& outer) {
  placed_ = false;
  const QSize frame_size(frame_.left() + frame_.right(), frame_.top() + frame_.bottom());
  ArrangeGroups(outer.width() >= WholeSize(CompanionColumns::kTwo).width() + frame_size.width()
                    ? CompanionColumns::kTwo
                    : CompanionColumns::kOne);
  resize(outer.size() - frame_size);
  move(outer.topLeft());
}

// A window manager adds its frame after the window is shown; only then is
// the outer size known for certain.
void CompanionWindow::PlaceAgainOnceFramed() {
  if (!placed_ || !isVisible()) return;
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame != frame_) PlaceBeside(classic_outer_, available_, frame);
}

void CompanionWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  PlaceAgainOnceFramed();
}

void CompanionWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceAgainOnceFramed();
}

}  // namespace speise
