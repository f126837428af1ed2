// SPDX-License-Identifier: GPL-3.0-or-later
// Closes every message box that opens while it lives and records what each
// showed, so a test can run a handler that shows boxes and check them after.
// A box may show a long text shortened; the text recorded is the whole one,
// as Ctrl+C in the box copies it.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <vector>

namespace speise {

struct SeenBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

class BoxRecorder {
 public:
  // A modal window other than a message box is closed after this time, and the
  // test fails instead of hanging.
  static constexpr int kTimeoutMs = 5000;
  static constexpr int kPollMs = 5;

  BoxRecorder() {
    poll_.setInterval(kPollMs);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
    since_.start();
  }

  [[nodiscard]] const std::vector<SeenBox>& Seen() const { return seen_; }
  [[nodiscard]] bool TimedOut() const { return timed_out_; }

 private:
  // Ctrl+C copies the title, the text and the buttons, each followed by a rule.
  static QString WholeText(QMessageBox& box) {
    QClipboard* clipboard = QApplication::clipboard();
    const QString kept = clipboard->text();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    const QString copied = clipboard->text();
    clipboard->setText(kept);
    const QString rule = QStringLiteral("\n---------------------------\n");
    const QString head = rule.mid(1) + box.windowTitle() + rule;
    const qsizetype last = copied.lastIndexOf(rule);
    const qsizetype end = last > 0 ? copied.lastIndexOf(rule, last - 1) : -1;
    if (!copied.startsWith(head) || end < head.size()) return QStringLiteral("<nothing copied>");
    return copied.mid(head.size(), end - head.size());
  }

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      // Some other modal window: close it after a while so the test ends and fails.
      if (modal != nullptr && since_.elapsed() > kTimeoutMs) {
        timed_out_ = true;
        modal->close();
      }
      if (modal == nullptr) since_.restart();
      return;
    }
    seen_.push_back({WholeText(*box), box->windowTitle(), box->icon(), box->standardButtons()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
    since_.restart();
  }

  QTimer poll_;
  QElapsedTimer since_;
  std::vector<SeenBox> seen_;
  bool timed_out_ = false;
};

}  // namespace speise
