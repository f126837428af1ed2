// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/sheet_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "core/sheet/sheet_texts.h"
#include "ui/sheet/sheet_output.h"
#include "ui/utf8_text.h"

namespace speise {

QString PrintSheetWithDialog(const sheet::Sheet& sheet, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  return PrintSheetOn(printer, sheet) ? QString() : FromUtf8(sheet::kPrintFailed);
}

QString SaveSheetPdfWithDialog(const sheet::Sheet& sheet, const QString& stem, QWidget* parent) {
  QString path = QFileDialog::getSaveFileName(parent, FromUtf8(sheet::kSavePdfCommand).chopped(1),
                                              QDir::home().filePath(stem + QStringLiteral(".pdf")),
                                              FromUtf8(sheet::kPdfFilter));
  if (path.isEmpty()) return {};
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  return WriteSheetPdf(sheet, path);
}

}  // namespace speise
