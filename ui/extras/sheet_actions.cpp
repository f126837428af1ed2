// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/extras/sheet_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "core/sheet/sheet_texts.h"
#include "ui/extras/extras.h"
#include "ui/utf8_text.h"
#include "ui/window_action.h"

namespace speise {
namespace {

using Command = void (Extras::*)(TForm1&, QWidget*);

void AddAction(QWidget& window, TForm1& classic, std::string_view caption, const char* name,
               const QKeySequence& keys, Command command) {
  QAction* action = AddWindowAction(window, FromUtf8(caption), keys);
  action->setObjectName(QString::fromLatin1(name));
  QObject::connect(action, &QAction::triggered, &window, [&window, &classic, command] {
    if (Extras* extras = ExtrasOrSay(&window, Asked::kByTheBrewer)) {
      (extras->*command)(classic, &window);
    }
  });
}

}  // namespace

QKeySequence SheetPrintKeys() { return QKeySequence(QKeySequence::Print); }
QKeySequence SheetSavePdfKeys() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S); }

void AddSheetShortcuts(QWidget& window, TForm1& classic) {
  AddAction(window, classic, sheet::kPrintCommand, "PrintSheet", SheetPrintKeys(),
            &Extras::PrintSheet);
  AddAction(window, classic, sheet::kSavePdfCommand, "SaveSheetPdf", SheetSavePdfKeys(),
            &Extras::SaveSheetAsPdf);
}

}  // namespace speise
