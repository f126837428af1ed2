// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop keeps from one run to the next with QSettings: the
// companion's own inputs marked so in its table, and where each window
// stood. The classic window's fields are not kept; they start with their
// start texts every time.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace speise {

// The settings' keys of the windows' places.
inline constexpr char kClassicPlace[] = "places/classic";
inline constexpr char kCompanionPlace[] = "places/companion";
inline constexpr char kLogPlace[] = "places/log";

// Turns keeping on for this run; the program does so at its start. Until
// then nothing is read or written, so windows made elsewhere (the tests)
// start as they always did and leave the brewer's settings alone.
void KeepSettingsBetweenRuns();

// Writes the kept text of the input named name into edit as typing would,
// so the window's own checks judge it, then keeps each change from now on.
void KeepInput(QLineEdit& edit, const QString& name);

// The window's last outer rectangle (frame included), when one is kept and
// some screen shows part of it; a place off every screen is not used.
[[nodiscard]] std::optional<QRect> KeptPlace(const char* key);

// From now on keeps the window's outer rectangle under key whenever it is
// moved or resized while shown.
void KeepPlace(QWidget& window, const char* key);

}  // namespace speise
