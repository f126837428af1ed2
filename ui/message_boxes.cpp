// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "ui/appearance.h"
#include "ui/application_title.h"
#include "ui/cancel_mode.h"
#include "ui/message_shortening.h"

namespace speise {

QFont MessageBoxFont() {
  constexpr int kFontPixels = 11;
  QFont font = WindowFont(kFontPixels);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

namespace {

// A box that may show its text shortened but copies all of it with Ctrl+C.
class MessageBox : public QMessageBox {
 public:
  MessageBox(Icon icon, const QString& caption, const QString& whole, QWidget* parent)
      : QMessageBox(icon, caption, QString(), QMessageBox::Ok, parent), whole_(whole) {
    setFont(MessageBoxFont());
    setTextFormat(Qt::PlainText);
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    setText(screen != nullptr ? ShortenedToFit(whole, font(), MessageTextRoom(*screen)) : whole);
  }

 protected:
  // Ctrl+C copies the box as a classic message box does, with the whole text however much of it
  // shows: title, text and buttons between rules.
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->matches(QKeySequence::Copy)) {
      QMessageBox::keyPressEvent(event);
      return;
    }
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton* button : this->buttons()) {
      buttons += button->text() + QStringLiteral("   ");
    }
    QGuiApplication::clipboard()->setText(rule + windowTitle() + u'\n' + rule + whole_ + u'\n' +
                                          rule + buttons + u'\n' + rule);
  }

 private:
  QString whole_;
};

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& caption) {
  MessageBox box(icon, caption, text, parent);
  box.exec();
}

}  // namespace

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

}  // namespace speise
