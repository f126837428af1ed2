// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>
#include <string_view>

#include "ui/extras/extras.h"
#include "ui/message_boxes.h"
#include "ui/utf8_text.h"

namespace speise {
namespace {

constexpr std::string_view kModuleFile = "speise-extras.so";
constexpr std::string_view kEntry = "speise_extras";
constexpr std::string_view kTitle = "Dziennik, przepisy i karta rozlewu";
constexpr std::string_view kMissing =
    "Dziennik rozlewu, przepisy i karta rozlewu są niedostępne: nie można wczytać pliku %1. "
    "Kalkulator działa dalej bez nich.";

// Beside the program in the build tree, else where the installation puts it,
// relative to the program (SPEISE_EXTRAS_DIR, from the build).
QStringList Places() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(FromUtf8(kModuleFile)),
          QDir::cleanPath(
              program.filePath(QStringLiteral(SPEISE_EXTRAS_DIR "/") + FromUtf8(kModuleFile)))};
}

ExtrasFound FromModule() {
  using Entry = Extras* (*)();
  const QStringList places = Places();
  const auto found = std::find_if(places.begin(), places.end(),
                                  [](const QString& place) { return QFileInfo::exists(place); });
  // Not there at all: named where the installation puts it.
  const QString place = found != places.end() ? *found : places.back();
  QLibrary module(place);
  // Every symbol now: a module that does not fit this program fails here, not mid-command.
  module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  const auto entry =
      module.load() ? reinterpret_cast<Entry>(module.resolve(kEntry.data())) : nullptr;
  if (entry == nullptr) return {nullptr, FromUtf8(kMissing).arg(place)};
  return {entry(), {}};
}

struct Loaded {
  ExtrasSource source = &FromModule;
  bool tried = false;
  ExtrasFound found;
  bool said_on_the_way = false;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

void SetExtrasSource(ExtrasSource source) {
  Loaded& loaded = State();
  loaded = Loaded{};
  loaded.source = source;
}

Extras* ExtrasOrSay(QWidget* parent, Asked asked) {
  Loaded& loaded = State();
  if (!loaded.tried) {
    loaded.tried = true;
    loaded.found = loaded.source();
  }
  if (loaded.found.extras != nullptr) return loaded.found.extras;
  if (asked == Asked::kByTheBrewer || !loaded.said_on_the_way) {
    if (asked == Asked::kOnTheWay) loaded.said_on_the_way = true;
    ShowNoticeBox(parent, loaded.found.reason, FromUtf8(kTitle));
  }
  return nullptr;
}

}  // namespace speise
