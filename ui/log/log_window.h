// SPDX-License-Identifier: GPL-3.0-or-later
// The log window, "Dziennik rozlewu", built from core/log/log_window_table.h:
// the entries newest first, a search by name, rename, delete with undo, the
// log's files, and loading an entry back into the calculator.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/log/log_entry.h"
#include "core/log/log_window_table.h"
#include "ui/log/log_store.h"

class QTreeWidget;

namespace speise::log {

class LogWindow : public QWidget {
  Q_OBJECT

 public:
  // load writes an entry into the calculator's windows.
  LogWindow(LogStore& store, std::function<void(const Entry&)> load);

  [[nodiscard]] QWidget* Control(std::string_view name) const;
  [[nodiscard]] QTreeWidget* List() const;

  // Reads the store again and shows what it holds.
  void Reload();
  // The entries as listed, newest first, hidden ones (by the search) too.
  [[nodiscard]] const std::vector<ListRow>& Rows() const { return rows_; }
  // The selected entry's place in Rows(), if one is selected.
  [[nodiscard]] std::optional<std::size_t> Selected() const;

  void LoadSelected();
  void RenameSelected(const QString& name);
  void DeleteSelected();
  void UndoDelete();
  // A line in the status; empty hides it.
  void ShowStatus(const QString& text, bool undo = false);

 private:
  void BuildControls();
  void Filter();
  void AskName();
  void ExportJsonFile();
  void ImportJsonFile();
  void ExportCsvFile();

  LogStore& store_;
  std::function<void(const Entry&)> load_;
  std::array<QWidget*, window::kControls.size()> controls_{};
  std::vector<ListRow> rows_;
  std::optional<Entry> deleted_;
};

}  // namespace speise::log
