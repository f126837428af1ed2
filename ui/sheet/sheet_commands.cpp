// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/sheet_commands.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <optional>
#include <string_view>

#include "core/companion/companion_view.h"
#include "core/sheet/sheet_texts.h"
#include "ui/companion_window.h"
#include "ui/form1.h"
#include "ui/form_fields.h"
#include "ui/message_boxes.h"
#include "ui/sheet/sheet_dialogs.h"
#include "ui/utf8_text.h"

namespace speise {
namespace {

void Say(QWidget* parent, const QString& text) {
  ShowNoticeBox(parent, text, FromUtf8(sheet::kTitle));
}

// The sheet to print, or nothing after a box that says why there is none.
std::optional<sheet::Sheet> SheetOrSay(TForm1& classic, QWidget* parent) {
  const sheet::CurrentSheet current = CurrentSheetOf(classic);
  if (!current.source) {
    Say(parent, QString::fromStdString(current.refusal));
    return std::nullopt;
  }
  return sheet::MakeSheet(*current.source);
}

}  // namespace

void PrintSheet(TForm1& classic, QWidget* parent) {
  const std::optional<sheet::Sheet> sheet = SheetOrSay(classic, parent);
  if (!sheet) return;
  if (const QString error = PrintSheetWithDialog(*sheet, parent); !error.isEmpty()) {
    Say(parent, error);
  }
}

void SaveSheetAsPdf(TForm1& classic, QWidget* parent) {
  const std::optional<sheet::Sheet> sheet = SheetOrSay(classic, parent);
  if (!sheet) return;
  const QString stem =
      QStringLiteral("karta-rozlewu-%1").arg(QDate::currentDate().toString(Qt::ISODate));
  if (const QString error = SaveSheetPdfWithDialog(*sheet, stem, parent); !error.isEmpty()) {
    Say(parent, error);
  }
}

sheet::CurrentSheet CurrentSheetOf(TForm1& classic) {
  FormFields fields(classic);
  companion::Inputs own = companion::StartInputs(fields.Format().decimal_separator);
  if (const CompanionWindow* companion = classic.Companion()) {
    for (const companion::InputMember& member : companion::kInputMembers) {
      own.*member.text = companion->Controls()
                             .As<QLineEdit>(companion::Table::IndexOf(member.control))
                             .text()
                             .toStdString();
    }
  }
  const int chosen = classic.Get<"ComboBox1">()->currentIndex();
  const std::optional<std::size_t> style =
      chosen >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(chosen)) : std::nullopt;
  const companion::View view = companion::ComputeView(fields, style, classic.Record(), own);
  return sheet::FromCurrentCalculation(
      fields, style, classic.Record(), own, view,
      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString());
}

}  // namespace speise
