// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/extras/log_on_first_use.h"

#include "ui/form1.h"

namespace speise {

LogOnFirstUse::LogOnFirstUse(TForm1& form) : form_(form) {
  connect(&form_, &TForm1::LogRequested, this, &LogOnFirstUse::Open);
  connect(&form_, &TForm1::CalculationEnded, this, [this](bool clean) {
    // Once made, the log hears each "Oblicz" itself; this one it missed.
    if (clean && !keeping_) {
      if (LogKeeping* keeping = Keeping(Asked::kOnTheWay)) keeping->CalculationEnded(clean);
    }
  });
}

LogOnFirstUse::~LogOnFirstUse() = default;

void LogOnFirstUse::Open() {
  if (LogKeeping* keeping = Keeping(Asked::kByTheBrewer)) keeping->OpenWindow();
}

LogKeeping* LogOnFirstUse::Keeping(Asked asked) {
  if (!keeping_) {
    if (Extras* extras = ExtrasOrSay(&form_, asked)) keeping_ = extras->KeepLog(form_);
  }
  return keeping_.get();
}

}  // namespace speise
