// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cancel_mode.h"

namespace speise {

// Registers the event type on the first call and returns that same number afterwards.
QEvent::Type CancelModeEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace speise
