// SPDX-License-Identifier: GPL-3.0-or-later
// An up/down arrow pair that steps a neighbouring field. Never takes the
// focus, works with the left button only, and repeats while held: first
// 400 ms after the press, then every 100 ms while the pointer stays on the
// arrow, and once more at a release over it.
#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include "core/classic/window_behaviour.h"

namespace speise {

class SpinButton : public QWidget {
  Q_OBJECT

 public:
  enum class Arrow { kNone, kUp, kDown };

  static constexpr int kFirstRepeatMs = behaviour::kSpinTiming.first_repeat_ms;
  static constexpr int kRepeatMs = behaviour::kSpinTiming.repeat_ms;

  explicit SpinButton(QWidget* parent);

  // The upper arrow is H div 2 high; the lower one starts a row above its
  // lower edge, and that shared row belongs to the lower arrow.
  [[nodiscard]] QRect UpArrowRect() const;
  [[nodiscard]] QRect DownArrowRect() const;
  [[nodiscard]] Arrow ArrowAt(QPoint pos) const;

  // The arrow being held, whether it is drawn pressed (pointer on it), and
  // the repeat timer's state, so tests can follow the press.
  [[nodiscard]] Arrow HeldArrow() const { return held_; }
  [[nodiscard]] bool DrawnPressed() const { return drawn_pressed_; }
  [[nodiscard]] bool RepeatTimerActive() const { return repeat_timer_.isActive(); }
  [[nodiscard]] int RepeatTimerInterval() const { return repeat_timer_.interval(); }

  // What a tick of the repeat timer does; tests call it instead of waiting.
  void RepeatTick();

  // Drops a held arrow without a click: the press is over.
  void CancelPress();

  // What a screen reader calls each arrow, and its press from there.
  void SetArrowNames(const QString& up, const QString& down);
  [[nodiscard]] QString ArrowName(Arrow arrow) const;
  void ClickArrow(Arrow arrow) { Click(arrow); }

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  [[nodiscard]] QRect RectOf(Arrow arrow) const;
  void Press(QPoint pos);
  void Click(Arrow arrow);
  void SetDrawnPressed(bool pressed);

  QString up_name_;
  QString down_name_;
  Arrow held_ = Arrow::kNone;
  bool drawn_pressed_ = false;
  QTimer repeat_timer_;
};

}  // namespace speise
