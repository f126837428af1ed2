// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/switch_action.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "core/companion/companion_table.h"
#include "ui/window_action.h"

namespace speise {

QAction* AddSwitchAction(QWidget& window, const QString& text) {
  const std::string_view key = companion::kSwitchKey;
  QAction* action = AddWindowAction(
      window, text,
      QKeySequence::fromString(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                               QKeySequence::PortableText));
  // A context menu shows the key beside the item, as the window's own
  // menus do, whatever the desktop's habit.
  action->setShortcutVisibleInContextMenu(true);
  return action;
}

}  // namespace speise
