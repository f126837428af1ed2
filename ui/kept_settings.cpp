// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kept_settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QObject>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace speise {

namespace {

// Reads and writes input texts and window rectangles through QSettings, all gated by this one
// flag, which starts false. KeepSettingsBetweenRuns has to come before KeepInput and KeptPlace,
// because an early KeepInput returns without connecting anything. The place filter tests the flag
// at each event instead, so it may be installed earlier.
bool keeping = false;

// One file in the user's configuration folder (XDG's on Linux).
QSettings Settings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("speise"),
                   QStringLiteral("speise"));
}

QString InputKey(const QString& name) { return QStringLiteral("companion/") + name; }

// Writes the window's outer rectangle whenever it moves or changes size
// while shown; a hidden window's geometry is not where the brewer left it.
class PlaceKeeper : public QObject {
 public:
  // The window is the filter's parent, so Qt deletes the filter along with it.
  PlaceKeeper(QWidget& window, const char* key) : QObject(&window), key_(key) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (keeping && (type == QEvent::Move || type == QEvent::Resize)) {
      const auto* window = static_cast<QWidget*>(watched);
      if (window->isVisible()) Settings().setValue(key_, window->frameGeometry());
    }
    // False passes the event on; the window still handles its own moves and resizes.
    return false;
  }

 private:
  QString key_;
};

}  // namespace

void KeepSettingsBetweenRuns() { keeping = true; }

void KeepInput(QLineEdit& edit, const QString& name) {
  if (!keeping) return;
  const QVariant kept = Settings().value(InputKey(name));
  // Set before the connection below exists, so restoring does not write the text straight back.
  if (kept.isValid()) edit.setText(kept.toString());
  QObject::connect(&edit, &QLineEdit::textChanged, &edit, [name](const QString& text) {
    if (keeping) Settings().setValue(InputKey(name), text);
  });
}

std::optional<QRect> KeptPlace(const char* key) {
  if (!keeping) return std::nullopt;
  const QVariant kept = Settings().value(QString::fromLatin1(key));
  if (!kept.canConvert<QRect>()) return std::nullopt;
  const QRect place = kept.toRect();
  if (!place.isValid()) return std::nullopt;
  // Any overlap is enough: on a lone screen spanning x 0 to 1919, a place starting at 1900 is
  // used, one at 1920 is not.
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersects(place)) return place;
  }
  return std::nullopt;
}

void KeepPlace(QWidget& window, const char* key) {
  window.installEventFilter(new PlaceKeeper(window, key));
}

}  // namespace speise
