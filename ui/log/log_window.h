// SPDX-License-Identifier: GPL-3.0-or-later
// The log window, "Dziennik rozlewu", built from core/log/log_window_table.h:
// the entries newest first, a search by name, rename, delete with undo, the
// log's files, and loading an entry back into the calculator.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/log/log_entry.h"
#include "core/log/log_window_table.h"
#include "core/sheet/sheet.h"
#include "ui/log/log_store.h"
#include "ui/typed_controls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace speise::log {

// The widget each kind of the log window's controls is made as, in the
// order of window::Kind.
using LogWidgets =
    TypedControls<window::Table, std::tuple<QLabel, QLineEdit, QTreeWidget, QPushButton, QLabel>>;

class LogWindow : public QWidget {
  Q_OBJECT

 public:
  // load writes an entry into the calculator's windows.
  LogWindow(LogStore& store, std::function<void(const Entry&)> load);

  // The window's widgets by the names and places of its table.
  [[nodiscard]] const LogWidgets& Controls() const { return controls_; }
  [[nodiscard]] QTreeWidget* List() const;

  // Reads the store again and shows what it holds.
  void Reload();
  // The entries as listed, newest first, hidden ones (by the search) too.
  [[nodiscard]] const std::vector<ListRow>& Rows() const { return rows_; }
  // The selected entry's place in Rows(), if one is selected.
  [[nodiscard]] std::optional<std::size_t> Selected() const;

  void LoadSelected();
  // The selected entry's bottling sheet, dated when it was saved; nothing
  // when none is selected or the store cannot read it (the status says why).
  [[nodiscard]] std::optional<sheet::Sheet> SelectedSheet();
  // The selected entry's sheet through the print dialog, or as PDF through
  // a file dialog; a failure goes to the status line.
  void PrintSelected();
  void SaveSelectedAsPdf();
  // The selected entry's sheet written as PDF at path.
  void SaveSelectedSheet(const QString& path);
  void RenameSelected(const QString& name);
  void DeleteSelected();
  void UndoDelete();
  // A line in the status; empty hides it.
  void ShowStatus(const QString& text, bool undo = false);

 private:
  void BuildControls();
  void AddSheetActions();
  void SetTabOrder();
  void ConnectHandlers();
  void Run(window::Action action);
  void Filter();
  void AskName();
  void ExportJsonFile();
  void ImportJsonFile();
  void ExportCsvFile();

  LogStore& store_;
  std::function<void(const Entry&)> load_;
  LogWidgets controls_;
  std::vector<ListRow> rows_;
  std::optional<Entry> deleted_;
};

}  // namespace speise::log
