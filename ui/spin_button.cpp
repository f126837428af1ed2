// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spin_button.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "ui/cancel_mode.h"
#include "ui/spin_button_accessible.h"

namespace speise {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  InstallSpinButtonAccessibility();
  setFocusPolicy(Qt::NoFocus);
  // The classic timeline needs the ticks on time, not coalesced.
  repeat_timer_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_timer_, &QTimer::timeout, this, &SpinButton::RepeatTick);
}

void SpinButton::SetArrowNames(const QString& up, const QString& down) {
  up_name_ = up;
  down_name_ = down;
}

QString SpinButton::ArrowName(Arrow arrow) const {
  switch (arrow) {
    case Arrow::kUp:
      return up_name_;
    case Arrow::kDown:
      return down_name_;
    case Arrow::kNone:
      break;
  }
  return {};
}

QRect SpinButton::UpArrowRect() const {
  return {0, 0, width(), window::SpinUpArrowHeight(height())};
}

QRect SpinButton::DownArrowRect() const {
  const int top = window::SpinUpArrowHeight(height()) - 1;
  return {0, top, width(), height() - top};
}

SpinButton::Arrow SpinButton::ArrowAt(QPoint pos) const {
  if (DownArrowRect().contains(pos)) return Arrow::kDown;
  if (UpArrowRect().contains(pos)) return Arrow::kUp;
  return Arrow::kNone;
}

QRect SpinButton::RectOf(Arrow arrow) const {
  switch (arrow) {
    case Arrow::kUp:
      return UpArrowRect();
    case Arrow::kDown:
      return DownArrowRect();
    case Arrow::kNone:
      break;
  }
  return {};
}

void SpinButton::Press(QPoint pos) {
  const Arrow arrow = ArrowAt(pos);
  if (arrow == Arrow::kNone || !isEnabled()) return;
  held_ = arrow;
  grabMouse();
  SetDrawnPressed(true);
  repeat_timer_.start(kFirstRepeatMs);
}

void SpinButton::RepeatTick() {
  if (held_ == Arrow::kNone) {
    repeat_timer_.stop();
    return;
  }
  if (repeat_timer_.interval() != kRepeatMs) repeat_timer_.setInterval(kRepeatMs);
  // Off the arrow the repetition is only suspended; the timer runs on.
  if (drawn_pressed_ && QWidget::mouseGrabber() == this) Click(held_);
}

void SpinButton::CancelPress() {
  repeat_timer_.stop();
  if (QWidget::mouseGrabber() == this) releaseMouse();
  held_ = Arrow::kNone;
  SetDrawnPressed(false);
}

void SpinButton::Click(Arrow arrow) {
  if (arrow == Arrow::kUp) {
    emit UpClick();
  } else if (arrow == Arrow::kDown) {
    emit DownClick();
  }
}

void SpinButton::SetDrawnPressed(bool pressed) {
  if (drawn_pressed_ == pressed) return;
  drawn_pressed_ = pressed;
  update();
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && held_ == Arrow::kNone) {
    Press(event->position().toPoint());
  }
  event->accept();
}

// Each press of a double click is a press of its own.
void SpinButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (held_ != Arrow::kNone) SetDrawnPressed(RectOf(held_).contains(event->position().toPoint()));
  event->accept();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || held_ == Arrow::kNone) return;
  const Arrow arrow = held_;
  const bool over = RectOf(arrow).contains(event->position().toPoint());
  CancelPress();
  if (over) Click(arrow);
}

bool SpinButton::event(QEvent* event) {
  if (event->type() == CancelModeEvent()) {
    CancelPress();
    return true;
  }
  return QWidget::event(event);
}

namespace {

// A black triangle 7 pixels wide and 4 high, centred in the arrow.
void DrawArrow(QPainter& painter, const QRect& rect, bool up, bool sunken) {
  const int shift = sunken ? 1 : 0;
  const int cx = rect.left() + (rect.width() - 1) / 2 + shift;
  const int top = rect.top() + (rect.height() - 4) / 2 + shift;
  for (int row = 0; row < 4; ++row) {
    const int half = up ? row : 3 - row;
    painter.drawLine(cx - half, top + row, cx + half, top + row);
  }
}

}  // namespace

void SpinButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QBrush face = pal.brush(QPalette::Button);
  const bool up_sunken = held_ == Arrow::kUp && drawn_pressed_;
  const bool down_sunken = held_ == Arrow::kDown && drawn_pressed_;
  // The lower arrow is drawn first so the upper one keeps its bottom edge.
  qDrawWinButton(&painter, DownArrowRect(), pal, down_sunken, &face);
  qDrawWinButton(&painter, UpArrowRect(), pal, up_sunken, &face);
  painter.setPen(isEnabled() ? Qt::black : pal.color(QPalette::Disabled, QPalette::WindowText));
  DrawArrow(painter, UpArrowRect(), true, up_sunken);
  DrawArrow(painter, DownArrowRect(), false, down_sunken);
}

}  // namespace speise
