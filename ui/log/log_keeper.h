// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the bottling log beside the calculator: every "Oblicz" that ends
// cleanly becomes an entry, the log window opens on request, and an entry
// loads back into the windows as typing would write it. When the log cannot
// be used it says so once and the calculator goes on.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/log/log_entry.h"
#include "ui/extras/extras.h"
#include "ui/log/log_store.h"

namespace speise {
class TForm1;
}

namespace speise::log {

class LogWindow;

class LogKeeper : public QObject, public LogKeeping {
  Q_OBJECT

 public:
  explicit LogKeeper(TForm1& form, QString path = LogStore::DefaultPath());
  ~LogKeeper() override;
  LogKeeper(const LogKeeper&) = delete;
  LogKeeper& operator=(const LogKeeper&) = delete;

  // Shows and raises the log window, made on its first opening.
  LogWindow& Open();
  // The store, opened at its first need (a clean "Oblicz" or the window), so
  // that the program's start does not wait for the database.
  [[nodiscard]] LogStore& Store();

  // The entry the windows show now, as a clean "Oblicz" leaves them.
  [[nodiscard]] Entry CurrentEntry() const;
  // Writes an entry's inputs into the windows; "Oblicz" stays the brewer's.
  void Load(const Entry& entry);

  // Keeps an entry after a clean "Oblicz"; every one after the keeper is made comes by itself.
  void CalculationEnded(bool clean) override;
  void OpenWindow() override { Open(); }

 private:
  void PlaceWhereLeft(QWidget& window) const;

  TForm1& form_;
  QString path_;
  std::optional<LogStore> store_;
  std::unique_ptr<LogWindow> window_;
  bool told_ = false;
};

}  // namespace speise::log
