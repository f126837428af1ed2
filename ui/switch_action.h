// SPDX-License-Identifier: GPL-3.0-or-later
// The command that goes from one window to the other: one QAction, its key
// from the companion's table, answering the key anywhere in its window and
// reused as it is by any menu that offers it.
#pragma once

#include <QString>

class QAction;
class QWidget;

namespace speise {

// A new action owned by window, with the switch key as its shortcut while
// window is active; triggering it does nothing until connected.
QAction* AddSwitchAction(QWidget& window, const QString& text);

}  // namespace speise
