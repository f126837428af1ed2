// SPDX-License-Identifier: GPL-3.0-or-later
// How long a megabyte of text in OG_BN takes to be reported: from the error to
// its box on the screen, from setting the field's text to the box, and from a
// paste (Ctrl+V) to the box; each run's box is closed as soon as it shows.
// Usage: speise_long_message_bench [RUNS]   (under Xvfb or QT_QPA_PLATFORM=offscreen)
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/number/errors.h"
#include "ui/appearance.h"
#include "ui/form1.h"
#include "ui/locale_separator.h"
#include "ui/message_boxes.h"

namespace speise {

namespace {

constexpr int kMegabyte = 1 << 20;

// Notes when a message box is first shown and closes it at once.
class BoxWatch : public QObject {
 public:
  explicit BoxWatch(QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
  qint64 shown_at = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && shown_at < 0) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        shown_at = clock_.nsecsElapsed();
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
      }
    }
    return false;
  }

 private:
  QElapsedTimer& clock_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs step, returns milliseconds from its start to the box showing.
double TimeToBox(const std::function<void()>& step) {
  QElapsedTimer clock;
  BoxWatch watch(clock);
  clock.start();
  step();
  return watch.shown_at < 0 ? -1.0 : static_cast<double>(watch.shown_at) / 1e6;
}

void Report(const char* what, const std::vector<double>& ms) {
  std::printf("%-44s median %8.1f ms   min %8.1f ms   max %8.1f ms\n", what, Median(ms),
              *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
}

}  // namespace

}  // namespace speise

int main(int argc, char* argv[]) {
  using namespace speise;
  QApplication application(argc, argv);
  ReadDecimalSeparatorFromSystemLocale();
  SetUpAppearance();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  const std::string junk = "1" + std::string(kMegabyte - 2, '7') + "x";
  const QString field_text = QString::fromStdString(junk);

  std::vector<double> report;
  std::vector<double> set_text;
  std::vector<double> paste;
  for (int run = 0; run < runs; ++run) {
    const std::string message = speise::EConvertError::ForText(junk).Message();
    report.push_back(TimeToBox([&] { ReportError(&form, message); }));

    form.Get<"OG_BN">()->setText(QStringLiteral("0"));
    set_text.push_back(TimeToBox([&] { form.Get<"OG_BN">()->setText(field_text); }));

    form.Get<"OG_BN">()->setText(QStringLiteral("0"));
    QApplication::clipboard()->setText(field_text);
    form.Get<"OG_BN">()->setFocus();
    form.Get<"OG_BN">()->selectAll();
    paste.push_back(
        TimeToBox([&] { QTest::keyClick(form.Get<"OG_BN">(), Qt::Key_V, Qt::ControlModifier); }));
    QApplication::processEvents();
  }
  std::printf("1 MB in OG_BN, %d runs (%s platform)\n", runs,
              qPrintable(QGuiApplication::platformName()));
  Report("error reported -> box shown", report);
  Report("setText on OG_BN -> box shown", set_text);
  Report("Ctrl+V into OG_BN -> box shown", paste);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
