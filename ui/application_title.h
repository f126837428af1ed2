// SPDX-License-Identifier: GPL-3.0-or-later
// The application title, the caption of every error report.
#pragma once

#include <QString>

namespace speise {

// The program file's name without its directory and without everything from
// its first "." on, every character after the first in lower case.
[[nodiscard]] QString ApplicationTitleFromProgramFile(const QString& program_file);

// The title as set once at start-up.
[[nodiscard]] QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace speise
