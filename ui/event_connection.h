// SPDX-License-Identifier: GPL-3.0-or-later
// One event of a control, as a behaviour table names it, to its handler:
// shared by the classic window and the companion.
#pragma once

#include <functional>

#include "core/classic/window_behaviour.h"

class QObject;
class QWidget;

namespace speise {

// The table's own checks make the control the kind its event needs: an edit
// field for a change, a push button for a click, a spin button for an arrow.
void ConnectEvent(QWidget* control, behaviour::Event event, QObject* context,
                  const std::function<void()>& run);

}  // namespace speise
