// The modal boxes of the window: the calculation's notices and the report of
// an error that escaped a handler.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace speise {

// An error's message as the report shows it: a "." added when the last byte
// of the message is above ".".
[[nodiscard]] std::string ErrorReportText(std::string_view message);

// A modal box with the text, the caption, a single OK button and no icon.
void ShowNoticeBox(QWidget* parent, const QString& text, const QString& caption);

// Cancels any held mouse press, then shows the message under the application
// title with the error icon.
void ReportError(QWidget* parent, std::string_view message);

}  // namespace speise
