// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/locale_separator.h"

#include <QLocale>

#include "core/number/decimal_separator.h"

namespace speise {

// Hands the locale's decimal symbol on as UTF-8 text, which can be longer than one byte.
void ReadDecimalSeparatorFromSystemLocale() {
  speise::SetDecimalSeparatorFromLocaleSymbol(
      QLocale::system().decimalPoint().toUtf8().toStdString());
}

}  // namespace speise
