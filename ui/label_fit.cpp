// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/label_fit.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/appearance.h"

namespace speise {

namespace {

// Narrower than this, letters start to run into each other.
constexpr int kNarrowestStretch = 60;
// A group box's etched frame takes this much of its inside on the right.
constexpr int kFrameWidth = 2;

QRect RectIn(const QWidget& widget, const QWidget& client) {
  return {widget.mapTo(&client, QPoint(0, 0)), widget.size()};
}

// The controls laid out by the window: its own children and those of its group boxes.
std::vector<QWidget*> Controls(const QWidget& client) {
  std::vector<QWidget*> controls;
  for (QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    controls.push_back(child);
    if (qobject_cast<const QGroupBox*>(child) == nullptr) continue;
    for (QWidget* inner : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      controls.push_back(inner);
    }
  }
  return controls;
}

QFont Stretched(QFont font, int stretch) {
  font.setStretch(stretch);
  return font;
}

bool Fits(const QLabel& label, int room, int stretch) {
  const QFont font = Stretched(label.font(), stretch);
  if (label.wordWrap()) {
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label.width(), 1 << 20),
                                                         Qt::TextWordWrap, label.text());
    return needed.height() <= label.height();
  }
  return std::ceil(QFontMetricsF(font).horizontalAdvance(label.text())) <= room;
}

}  // namespace

int OneLineTextWidth(const QLabel& label) {
  // As the hint measures: no centring, whose halving could round the size.
  const auto flags = static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
  const QMargins margins = label.contentsMargins();
  const QRect text = label.fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label.text());
  return text.width() + 2 * label.margin() + margins.left() + margins.right();
}

int LabelRoom(const QWidget& label, const QWidget& client) {
  const QRect own = RectIn(label, client);
  const QWidget* parent = label.parentWidget();
  // The client may not have its final size yet; its controls tell how far it reaches.
  const int client_right = std::max(client.width(), client.childrenRect().right() + 1);
  int limit = parent == &client ? client_right : RectIn(*parent, client).right() - kFrameWidth;
  for (const QWidget* control : Controls(client)) {
    if (control == &label || qobject_cast<const QGroupBox*>(control) != nullptr) continue;
    const QRect other = RectIn(*control, client);
    const bool same_row = other.top() <= own.bottom() && own.top() <= other.bottom();
    if (same_row && other.left() > own.left()) limit = std::min(limit, other.left());
  }
  return limit - own.left();
}

void FitLabelsToTheirRoom(QWidget& window, QWidget& client) {
  if (UsesClassicFace()) return;
  std::vector<std::pair<QLabel*, int>> labels;
  for (QWidget* control : Controls(client)) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
      labels.emplace_back(label, LabelRoom(*label, client));
    }
  }
  int stretch = 100;
  const auto all_fit = [&labels](int candidate) {
    return std::all_of(labels.begin(), labels.end(), [candidate](const auto& entry) {
      return Fits(*entry.first, entry.second, candidate);
    });
  };
  while (stretch > kNarrowestStretch && !all_fit(stretch)) --stretch;
  if (stretch == 100) return;

  SetWindowFontStretch(stretch);
  window.setFont(Stretched(window.font(), stretch));
  for (auto& [label, room] : labels) {
    if (label->testAttribute(Qt::WA_SetFont)) label->setFont(Stretched(label->font(), stretch));
    if (!label->wordWrap()) {
      label->resize(label->sizeHint().width(),
                    std::max(label->height(), label->sizeHint().height()));
    }
  }
}

}  // namespace speise
