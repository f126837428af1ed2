// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log beside the calculator, made at its first need: the first
// "Oblicz" that ends cleanly, or the brewer asking for its window.
#pragma once

#include <QObject>
#include <memory>

#include "ui/extras/extras.h"

namespace speise {

class LogOnFirstUse : public QObject {
 public:
  explicit LogOnFirstUse(TForm1& form);
  ~LogOnFirstUse() override;
  LogOnFirstUse(const LogOnFirstUse&) = delete;
  LogOnFirstUse& operator=(const LogOnFirstUse&) = delete;

  void Open();

 private:
  [[nodiscard]] LogKeeping* Keeping(Asked asked);

  TForm1& form_;
  std::unique_ptr<LogKeeping> keeping_;
};

}  // namespace speise
