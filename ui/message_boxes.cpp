#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "ui/application_title.h"
#include "ui/cancel_mode.h"

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& caption) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  constexpr unsigned char kFullStop = '.';
  if (!text.empty() && static_cast<unsigned char>(text.back()) > kFullStop) text += '.';
  return text;
}

void ShowNoticeBox(QWidget* parent, const QString& text, const QString& caption) {
  ShowBox(parent, QMessageBox::NoIcon, text, caption);
}

void ReportError(QWidget* parent, std::string_view message) {
  if (QWidget* holder = QWidget::mouseGrabber()) {
    QEvent cancel(CancelModeEvent());
    QCoreApplication::sendEvent(holder, &cancel);
    if (QWidget::mouseGrabber() == holder) holder->releaseMouse();
  }
  ShowBox(parent, QMessageBox::Critical, QString::fromStdString(ErrorReportText(message)),
          ApplicationTitle());
}
