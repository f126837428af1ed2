// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes of the window: the calculation's notices and the report of
// an error that escaped a handler.
#pragma once

#include <QString>
#include <string_view>

#include "core/form/handler_outcome.h"

class QWidget;

namespace speise {

// A modal box with the text, the caption, a single OK button and no icon.
void ShowNoticeBox(QWidget* parent, const QString& text, const QString& caption);

// Cancels any held mouse press, then shows the message under the application
// title with the error icon.
void ReportError(QWidget* parent, std::string_view message);

}  // namespace speise
