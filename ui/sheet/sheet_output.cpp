// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet/sheet_output.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "core/sheet/sheet_texts.h"
#include "ui/sheet/sheet_painter.h"

namespace speise {
namespace {

QString NotWritten(const QString& reason) {
  QString text = QString::fromUtf8(sheet::kPdfNotWritten.data(),
                                   static_cast<qsizetype>(sheet::kPdfNotWritten.size()));
  return text.replace(QStringLiteral("{reason}"), reason);
}

}  // namespace

QString WriteSheetPdf(const sheet::Sheet& sheet, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return NotWritten(file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setTitle(QString::fromStdString(std::string(sheet::kTitle)));
    writer.setCreator(QStringLiteral("speise"));
    UseSheetPageLayout(writer);
    if (!PaintSheet(writer, sheet)) {
      file.cancelWriting();
      return NotWritten(QStringLiteral("nie udało się utworzyć strony."));
    }
  }
  if (!file.commit()) return NotWritten(file.errorString());
  return {};
}

bool PrintSheetOn(QPrinter& printer, const sheet::Sheet& sheet) {
  UseSheetPageLayout(printer);
  return PaintSheet(printer, sheet);
}

}  // namespace speise
