// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/log_window.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/log/log_rules.h"
#include "core/log/log_texts.h"
#include "core/number/decimal_separator.h"
#include "core/sheet/log_entry_source.h"
#include "ui/event_connection.h"
#include "ui/log/log_exchange.h"
#include "ui/log/log_store.h"
#include "ui/sheet/sheet_dialogs.h"
#include "ui/sheet/sheet_output.h"
#include "ui/utf8_text.h"
#include "ui/window_action.h"

namespace speise::log {

namespace {

// For display only: the placeholder stands in for an empty name in the list and the status line,
// while the stored name stays empty.
QString NameShown(const std::string& name) {
  return name.empty() ? FromUtf8(kUnnamed) : QString::fromStdString(name);
}

// Gives a fixed-width UTC stamp such as "2026-12-15T18:30:00Z", so that comparing two of them as
// text compares them in time. RenameSelected() passes it to the store as the time of the change.
std::string NowUtc() {
  return QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ssZ").toStdString();
}

// The list's last two columns are the store's reserve and sugar columns.
static_assert(window::kColumnFields[0] == "ObRez" && window::kColumnFields[1] == "mcdod_okno");

}  // namespace

// The window keeps a reference to the store, so the store must outlive it. The controls are built
// before Reload(), which writes into the list and reads the search field.
LogWindow::LogWindow(LogStore& store, std::function<void(const Entry&)> load)
    : store_(store), load_(std::move(load)) {
  setObjectName(FromUtf8(window::kFormName));
  setWindowTitle(FromUtf8(kWindowTitle));
  BuildControls();
  Reload();
}

// Works in two passes over one table: the first makes every control, the second gives each its
// text and links. Handlers are connected after all of this, so setting up runs no command through
// them.
void LogWindow::BuildControls() {
  auto* grid = new QGridLayout(this);
  controls_.Build([this, grid]<class Widget>(const window::Control& entry, std::size_t) {
    auto* control = new Widget(this);
    control->setObjectName(FromUtf8(entry.name));
    control->setAccessibleName(FromUtf8(entry.accessible_name));
    grid->addWidget(control, entry.cell.row, entry.cell.column, entry.cell.row_span,
                    entry.cell.column_span);
    return control;
  });
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const window::Control& entry = window::kControls[i];
    switch (entry.kind) {
      case window::Kind::kLabel:
        controls_.As<QLabel>(i).setText(FromUtf8(entry.text));
        // The buddy may stand later in the table than its label, so it can be looked up only once
        // the first pass has made them all.
        controls_.As<QLabel>(i).setBuddy(&controls_.At(window::Table::IndexOf(entry.related)));
        break;
      case window::Kind::kButton:
        controls_.As<QPushButton>(i).setText(FromUtf8(entry.text));
        break;
      case window::Kind::kStatus:
        controls_.As<QLabel>(i).setWordWrap(true);
        // Hidden until ShowStatus() has a text to show.
        controls_.As<QLabel>(i).hide();
        break;
      case window::Kind::kSearch:
      case window::Kind::kList:
        break;
    }
  }
  controls_.Get<"Search">()->setClearButtonEnabled(true);
  QTreeWidget* list = List();
  QStringList headings;
  for (std::string_view heading : window::kColumns) headings << FromUtf8(heading);
  list->setHeaderLabels(headings);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Widths from the headings, not from every row: a long log opens fast.
  list->setUniformRowHeights(true);
  list->header()->setSectionResizeMode(QHeaderView::Interactive);
  list->header()->resizeSection(0, 130);
  list->header()->resizeSection(1, 220);
  list->header()->resizeSection(2, 180);
  // Activating a row, by a double click or Enter depending on the platform, does the same as the
  // load command. The lambda drops the signal's item and column, since LoadSelected() asks for the
  // selection itself.
  connect(list, &QTreeWidget::itemActivated, this, [this] { LoadSelected(); });
  AddSheetActions();
  controls_.Get<"Undo">()->hide();
  SetTabOrder();
  ConnectHandlers();
  resize(760, 420);
}

// Both sheet commands in the list's context menu, with the keys the
// calculator's sheet answers to, here for the selected entry.
void LogWindow::AddSheetActions() {
  QTreeWidget* list = List();
  // With this policy Qt builds the context menu from the list's own actions, so no menu handler is
  // needed.
  list->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto add = [this, list](std::string_view text, const char* name, const QKeySequence& keys,
                                void (LogWindow::*command)()) {
    QAction* action = AddWindowAction(*list, FromUtf8(text), keys);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, command);
  };
  add(window::kPrintEntry, "PrintEntryAction", SheetPrintKeys(), &LogWindow::PrintSelected);
  add(window::kSaveEntryPdf, "SaveEntryPdfAction", SheetSavePdfKeys(),
      &LogWindow::SaveSelectedAsPdf);
}

// Links the controls pairwise: an order of A, B, C gives the calls (A, B) and (B, C). The first
// control has no predecessor and is only remembered.
void LogWindow::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const std::size_t index : window::kTabOrder) {
    QWidget* control = &controls_.At(index);
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

void LogWindow::ConnectHandlers() {
  for (const window::Binding& row : window::kBindings) {
    // The action is copied into the handler, which therefore keeps no reference to the loop's row.
    ConnectEvent(&controls_.At(window::Table::IndexOf(row.control)), row.event, this,
                 [this, action = row.action] { Run(action); });
  }
}

void LogWindow::Run(window::Action action) {
  switch (action) {
    case window::Action::kFilter:
      Filter();
      break;
    case window::Action::kLoad:
      LoadSelected();
      break;
    case window::Action::kRename:
      AskName();
      break;
    case window::Action::kDelete:
      DeleteSelected();
      break;
    case window::Action::kPrint:
      PrintSelected();
      break;
    case window::Action::kExportJson:
      ExportJsonFile();
      break;
    case window::Action::kImportJson:
      ImportJsonFile();
      break;
    case window::Action::kExportCsv:
      ExportCsvFile();
      break;
    case window::Action::kUndo:
      UndoDelete();
      break;
    case window::Action::kClose:
      // Only hidden, so the rows, the search text and the entry held for undo are still there when
      // the window is shown again.
      hide();
      break;
  }
}

QTreeWidget* LogWindow::List() const { return controls_.Get<"Entries">(); }

// Each item carries its index into rows_, so the rows and the items must be replaced together. An
// index or row reference taken before this call must not be used after it.
void LogWindow::Reload() {
  rows_ = store_.Rows();
  QTreeWidget* list = List();
  list->clear();
  // Numbers are shown with the separator in use now, not the one they were saved with: "2,5" saved
  // with a comma reads "2.5" when the point is in use.
  const char separator = DecimalSeparator();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const ListRow& row = rows_[i];
    const QStringList texts{
        LocalTime(row.saved), NameShown(row.name), QString::fromStdString(row.style),
        QString::fromStdString(WithSeparator(row.reserve, row.separator, separator)),
        QString::fromStdString(WithSeparator(row.sugar, row.separator, separator))};
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    items << item;
  }
  list->addTopLevelItems(items);
  // The store lists the newest entry first, so that one becomes current. The filter below may
  // still hide it, and then nothing counts as selected.
  if (!items.isEmpty()) list->setCurrentItem(items.front());
  if (!store_.IsAvailable()) ShowStatus(store_.Problem());
  // New items start out visible, so a search text already typed has to be applied again.
  Filter();
}

// Hides items without removing them, so their indexes into rows_ stay valid. The match uses the
// stored name, which is empty for an unnamed entry, not the placeholder in the list.
void LogWindow::Filter() {
  const std::string query = controls_.Get<"Search">()->text().toStdString();
  QTreeWidget* list = List();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    const auto index = item->data(0, Qt::UserRole).toULongLong();
    // Only a change: setting an item's state again costs as much as a change.
    const bool hide = !NameMatches(rows_.at(index).name, query);
    if (item->isHidden() != hide) item->setHidden(hide);
  }
}

// A current item hidden by the filter counts as no selection, so no command acts on an entry the
// user cannot see. The result is an index into rows_, good until the next Reload().
std::optional<std::size_t> LogWindow::Selected() const {
  const QTreeWidgetItem* item = List()->currentItem();
  if (item == nullptr || item->isHidden()) return std::nullopt;
  return static_cast<std::size_t>(item->data(0, Qt::UserRole).toULongLong());
}

void LogWindow::LoadSelected() {
  const auto index = Selected();
  if (!index) return;
  // A row holds only the listed columns, so the whole record is read here. An entry that is gone
  // while the store still works is passed over without a message.
  if (const std::optional<Entry> entry = store_.Find(rows_.at(*index).id)) {
    load_(*entry);
  } else if (!store_.IsAvailable()) {
    ShowStatus(store_.Problem());
  }
}

// Shared by printing and both ways of saving a PDF. It returns nothing without a selection or when
// the entry cannot be read; in the second case it has already set the status, so callers need not
// report it.
std::optional<sheet::Sheet> LogWindow::SelectedSheet() {
  const auto index = Selected();
  if (!index) return std::nullopt;
  const std::optional<Entry> entry = store_.Find(rows_.at(*index).id);
  if (!entry) {
    ShowStatus(store_.Problem());
    return std::nullopt;
  }
  return sheet::MakeSheet(
      sheet::FromLogEntry(*entry, DecimalSeparator(), LocalTime(entry->saved).toStdString()));
}

void LogWindow::PrintSelected() {
  if (const std::optional<sheet::Sheet> sheet = SelectedSheet()) {
    const QString error = PrintSheetWithDialog(*sheet, this);
    if (!error.isEmpty()) ShowStatus(error);
  }
}

void LogWindow::SaveSelectedAsPdf() {
  // Needs no check of its own: SelectedSheet() asks the same Selected(), so a sheet below means
  // that this index has a value too.
  const auto index = Selected();
  if (const std::optional<sheet::Sheet> sheet = SelectedSheet()) {
    // Named by the day the entry was saved: "karta-rozlewu-2026-12-15".
    const QString stem =
        QStringLiteral("karta-rozlewu-") + LocalTime(rows_.at(*index).saved).left(10);
    const QString error = SaveSheetPdfWithDialog(*sheet, stem, this);
    if (!error.isEmpty()) ShowStatus(error);
  }
}

// The same output without a dialog, for a caller that already has the path.
void LogWindow::SaveSelectedSheet(const QString& path) {
  if (const std::optional<sheet::Sheet> sheet = SelectedSheet()) {
    const QString error = WriteSheetPdf(*sheet, path);
    if (!error.isEmpty()) ShowStatus(error);
  }
}

void LogWindow::AskName() {
  const auto index = Selected();
  if (!index) return;
  // Tells a cancelled dialog from an accepted empty text. The first changes nothing; the second
  // clears the name, after which the entry counts as unnamed and a later Save() may prune it.
  bool ok = false;
  const QString name = QInputDialog::getText(this, FromUtf8(window::Table::Get<"Rename">().text),
                                             FromUtf8(kCsvName) + u':', QLineEdit::Normal,
                                             QString::fromStdString(rows_.at(*index).name), &ok);
  if (ok) RenameSelected(name);
}

void LogWindow::RenameSelected(const QString& name) {
  const auto index = Selected();
  if (!index) return;
  // A copy, because Reload() replaces rows_ and this id is needed afterwards to find the entry
  // again.
  const std::string id = rows_.at(*index).id;
  // Trimming turns a name of blanks alone into an empty one, which makes the entry unnamed.
  if (!store_.Rename(id, name.trimmed().toStdString(), NowUtc())) {
    ShowStatus(store_.Problem());
    return;
  }
  Reload();
  // Reload() made the newest entry current, so the selection is moved back to the renamed one. If
  // its new name no longer matches the search it stays hidden, and Selected() gives nothing.
  for (int i = 0; i < List()->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = List()->topLevelItem(i);
    if (rows_.at(item->data(0, Qt::UserRole).toULongLong()).id == id) List()->setCurrentItem(item);
  }
}

void LogWindow::DeleteSelected() {
  const auto index = Selected();
  if (!index) return;
  // Read whole before it goes, so that "Cofnij" puts back all of it.
  const std::optional<Entry> entry = store_.Find(rows_.at(*index).id);
  if (!entry || !store_.Remove(entry->id)) {
    ShowStatus(store_.Problem());
    return;
  }
  // Only the last deletion is held; another one replaces it. It must be set before ShowStatus(),
  // which offers the undo button only while an entry is held.
  deleted_ = entry;
  Reload();
  ShowStatus(
      QString::fromStdString(Fill(kDeleted, {{"name", NameShown(entry->name).toStdString()}})),
      true);
}

// The entry returns with its old id and times, so it takes its former place in the list. It is let
// go only after the store has accepted it, and a second call then does nothing.
void LogWindow::UndoDelete() {
  if (!deleted_) return;
  if (!store_.Restore(*deleted_)) {
    ShowStatus(store_.Problem());
    return;
  }
  deleted_.reset();
  Reload();
  ShowStatus({});
}

// An empty text hides the line. The undo button appears only when the caller asks for it and a
// deleted entry is held, so a message without that request also takes the button away.
void LogWindow::ShowStatus(const QString& text, bool undo) {
  QLabel* status = controls_.Get<"Status">();
  status->setText(text);
  status->setVisible(!text.isEmpty());
  controls_.Get<"Undo">()->setVisible(undo && deleted_.has_value());
}

void LogWindow::ExportJsonFile() {
  const QString path = QFileDialog::getSaveFileName(
      this, FromUtf8(window::Table::Get<"ExportJson">().text), "dziennik.json", "JSON (*.json)");
  if (path.isEmpty()) return;
  // Read before IsAvailable() is asked: a failed read returns an empty list and sets the problem,
  // and the check then keeps that empty list from being written over the chosen file.
  const std::vector<Entry> entries = store_.Entries();
  ShowStatus(store_.IsAvailable() ? ExportJson(entries, path) : store_.Problem());
}

void LogWindow::ImportJsonFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, FromUtf8(window::Table::Get<"ImportJson">().text), {}, "JSON (*.json)");
  if (path.isEmpty()) return;
  const QString message = ImportFile(store_, path);
  // Comes before the message, because Reload() may write to the same status line and the result of
  // the import should be what remains.
  Reload();
  ShowStatus(message);
}

void LogWindow::ExportCsvFile() {
  const QString path = QFileDialog::getSaveFileName(
      this, FromUtf8(window::Table::Get<"ExportCsv">().text), "dziennik.csv", "CSV (*.csv)");
  if (path.isEmpty()) return;
  // As with JSON, the read must come before the check. The CSV also takes the decimal separator in
  // use now.
  const std::vector<Entry> entries = store_.Entries();
  ShowStatus(store_.IsAvailable() ? ExportCsv(entries, path, DecimalSeparator())
                                  : store_.Problem());
}

}  // namespace speise::log
