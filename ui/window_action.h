// SPDX-License-Identifier: GPL-3.0-or-later
// A command of a window with its keys: one QAction, answering the keys
// anywhere in the window and reused as it is by any menu that offers it.
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

namespace speise {

// A new action owned by and added to owner (a window, or a widget whose
// context menu lists its actions), with keys as its shortcut while owner's
// window is active; triggering it does nothing until connected.
QAction* AddWindowAction(QWidget& owner, const QString& text, const QKeySequence& keys);

}  // namespace speise
