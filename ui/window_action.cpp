// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_action.h"

#include <QAction>
#include <QWidget>

namespace speise {

QAction* AddWindowAction(QWidget& owner, const QString& text, const QKeySequence& keys) {
  auto* action = new QAction(text, &owner);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  owner.addAction(action);
  return action;
}

}  // namespace speise
