// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator taken from the user's locale.
#pragma once

namespace speise {

// Sets the process-wide separator from the system locale's decimal point.
void ReadDecimalSeparatorFromSystemLocale();

}  // namespace speise
