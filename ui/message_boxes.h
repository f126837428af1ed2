// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes of the window: the calculation's notices and the report of
// an error that escaped a handler.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "core/form/handler_outcome.h"

class QWidget;

namespace speise {

// The boxes' font: the window's, in pixels, so that a box follows the screen's scale as the window
// does; shaped, unlike the window's, since only a shaped layout breaks a word wider than the box at
// the zero-width spaces the shortening puts in, and a report may quote a whole field.
[[nodiscard]] QFont MessageBoxFont();

// A modal box with the text, the caption, a single OK button and no icon.
void ShowNoticeBox(QWidget* parent, const QString& text, const QString& caption);

// Cancels any held mouse press, then shows the message under the application
// title with the error icon.
void ReportError(QWidget* parent, std::string_view message);

}  // namespace speise
