// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the fields' context menu, the scroll bars' menu, the message
// boxes' buttons) in the user's language, from the system's Qt translations.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace speise {

// Loads Qt's translations for the locale and installs them in the application.
// Returns false, and leaves Qt's English texts, where the system has none for it.
bool InstallQtTranslations(QCoreApplication& application,
                           const QLocale& locale = QLocale::system());

}  // namespace speise
