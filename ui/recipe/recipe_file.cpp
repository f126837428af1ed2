// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QFileInfo>
#include <string>

#include "core/recipe/recipe_texts.h"
#include "ui/recipe/recipe_readers.h"

namespace speise::recipe {

ReadResult ReadRecipes(const QByteArray& bytes) {
  qsizetype first = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (first < bytes.size() && QChar::isSpace(static_cast<uchar>(bytes[first]))) ++first;
  if (first < bytes.size() && bytes[first] == '<') return ReadBeerXml(bytes);
  if (first < bytes.size() && bytes[first] == '{') return ReadBeerJson(bytes);
  return {{}, std::string(kUnknownFormat)};
}

ReadResult ReadRecipeFile(const QString& path) {
  auto cannot_read = [&] {
    std::string message(kCannotRead);
    message.replace(message.find("{file}"), 6, QFileInfo(path).fileName().toStdString());
    return ReadResult{{}, message};
  };
  const auto limit = static_cast<qint64>(kMaxFileBytes);
  QFile file(path);
  if (file.size() > limit) return {{}, std::string(kTooLarge)};
  if (!file.open(QIODevice::ReadOnly)) return cannot_read();
  // At most one byte past the limit: a file that grew, or a device that
  // gives no size, is refused just the same.
  const QByteArray bytes = file.read(limit + 1);
  if (bytes.size() > limit) return {{}, std::string(kTooLarge)};
  if (file.error() != QFileDevice::NoError) return cannot_read();
  return ReadRecipes(bytes);
}

}  // namespace speise::recipe
