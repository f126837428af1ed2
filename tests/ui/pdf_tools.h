// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a sheet's PDF back for the window tests: poppler's tools run as
// programs, their text flattened so that wrapped labels read whole.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace speise::pdf_test {

// A poppler tool's standard output; an empty text, and a warning, when it
// does not run.
inline QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs of blanks and line ends as single spaces.
inline QString Flattened(QString text) {
  return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

}  // namespace speise::pdf_test
