// SPDX-License-Identifier: GPL-3.0-or-later
// Without a usable display Qt's platform plugin cannot start, and Qt ends the
// program with an abort after lines about plugins and reinstalling. Here that
// end becomes one line that names the display, and exit code 1.
#pragma once

#include <span>
#include <string>

namespace speise {

// From this call until DisplayIsOpen(), a fatal message from Qt ends the
// program with MissingDisplayLine() on standard error and exit code 1. Qt's
// other messages of that time are held back and shown once the display is
// open, so that a failed start prints only the one line.
void CatchMissingDisplay(int argc, const char* const* argv);
void DisplayIsOpen();

// "speise: cannot open display ":1": the program needs a graphical session",
// naming the display that Qt's options and the environment choose.
[[nodiscard]] std::string MissingDisplayLine(std::span<const char* const> arguments);

}  // namespace speise
