#include "ui/cancel_mode.h"

QEvent::Type CancelModeEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}
