// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spin_button_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <array>

#include "ui/spin_button.h"

namespace speise {

namespace {

class ArrowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ArrowAccessible(SpinButton* spin, SpinButton::Arrow arrow) : spin_(spin), arrow_(arrow) {}

  [[nodiscard]] bool isValid() const override { return spin_ != nullptr; }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override { return parent()->window(); }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(spin_);
  }
  [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
    return nullptr;
  }
  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? spin_->ArrowName(arrow_) : QString();
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
  [[nodiscard]] QRect rect() const override {
    const QRect local =
        arrow_ == SpinButton::Arrow::kUp ? spin_->UpArrowRect() : spin_->DownArrowRect();
    return {spin_->mapToGlobal(local.topLeft()), local.size()};
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Button; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.disabled = !spin_->isEnabled();
    state.invisible = !spin_->isVisible();
    state.pressed = spin_->HeldArrow() == arrow_ && spin_->DrawnPressed();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && spin_->isEnabled()) spin_->ClickArrow(arrow_);
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString& /*action*/) const override {
    return {};
  }

 private:
  SpinButton* spin_;
  SpinButton::Arrow arrow_;
};

class SpinButtonAccessible final : public QAccessibleWidget {
 public:
  explicit SpinButtonAccessible(SpinButton* spin) : QAccessibleWidget(spin, QAccessible::Grouping) {
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
      auto* arrow = new ArrowAccessible(  // owned by Qt's accessibility cache from here on
          spin, i == 0 ? SpinButton::Arrow::kUp : SpinButton::Arrow::kDown);
      arrow_ids_.at(i) = QAccessible::registerAccessibleInterface(arrow);
      arrows_.at(i) = arrow;
    }
  }
  ~SpinButtonAccessible() override {
    for (QAccessible::Id id : arrow_ids_) QAccessible::deleteAccessibleInterface(id);
  }
  SpinButtonAccessible(const SpinButtonAccessible&) = delete;
  SpinButtonAccessible& operator=(const SpinButtonAccessible&) = delete;

  [[nodiscard]] int childCount() const override { return static_cast<int>(arrows_.size()); }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? arrows_.at(static_cast<std::size_t>(index))
                                              : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
      if (arrows_.at(i) == child) return static_cast<int>(i);
    }
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    for (QAccessibleInterface* arrow : arrows_) {
      if (arrow->rect().contains(x, y)) return arrow;
    }
    return nullptr;
  }

 private:
  std::array<QAccessibleInterface*, 2> arrows_{};
  std::array<QAccessible::Id, 2> arrow_ids_{};
};

QAccessibleInterface* SpinButtonFactory(const QString& /*class_name*/, QObject* object) {
  if (auto* spin = qobject_cast<SpinButton*>(object)) return new SpinButtonAccessible(spin);
  return nullptr;
}

}  // namespace

void InstallSpinButtonAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(SpinButtonFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace speise
