// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/event_connection.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/spin_button.h"

namespace speise {

void ConnectEvent(QWidget* control, behaviour::Event event, QObject* context,
                  const std::function<void()>& run) {
  switch (event) {
    case behaviour::Event::kChange:
      QObject::connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, context, run);
      break;
    case behaviour::Event::kClick:
      QObject::connect(static_cast<QPushButton*>(control), &QPushButton::clicked, context, run);
      break;
    case behaviour::Event::kUpClick:
      QObject::connect(static_cast<SpinButton*>(control), &SpinButton::UpClick, context, run);
      break;
    case behaviour::Event::kDownClick:
      QObject::connect(static_cast<SpinButton*>(control), &SpinButton::DownClick, context, run);
      break;
  }
}

}  // namespace speise
