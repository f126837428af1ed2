// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application_title.h"

#include <QFileInfo>

namespace speise {

namespace {

QString& StoredTitle() {
  static QString title;
  return title;
}

}  // namespace

QString ApplicationTitleFromProgramFile(const QString& program_file) {
  QString name = QFileInfo(program_file).fileName();
  // Cuts at the first dot, not the last: "/opt/SPEISE.v2.exe" becomes "SPEISE" and then "Speise".
  // A name that begins with a dot is left empty.
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() { return StoredTitle(); }

// Replaces the one title shared by the whole program; until then ApplicationTitle returns an empty
// string.
void SetApplicationTitle(const QString& title) { StoredTitle() = title; }

}  // namespace speise
