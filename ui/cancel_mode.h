// SPDX-License-Identifier: GPL-3.0-or-later
// The event that tells a control holding the mouse to drop its press, sent
// before an error report opens so that no held arrow goes on stepping.
#pragma once

#include <QEvent>

namespace speise {

[[nodiscard]] QEvent::Type CancelModeEvent();

}  // namespace speise
