// SPDX-License-Identifier: GPL-3.0-or-later
// The command line read before the application object exists: the help and
// version texts, which need no display, and what Qt's own options say about
// the display the window will open on.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace speise {

// The program's own options. Everything else, Qt's options among it, is left
// to Qt or ignored.
enum class CommandLineRequest { kStart, kHelp, kVersion };

// The first "--help" or "--version" decides; a value given to one of Qt's
// options (as in "-title --help") is not an option of ours.
[[nodiscard]] CommandLineRequest ReadCommandLineRequest(std::span<const char* const> arguments);

// Whether "--companion" asks for the companion window beside the classic one
// at start; as with the others, a value given to one of Qt's options is not it.
[[nodiscard]] bool WantsCompanion(std::span<const char* const> arguments);
// Whether "--log" asks for the bottling log's window at start.
[[nodiscard]] bool WantsLog(std::span<const char* const> arguments);

[[nodiscard]] std::string_view HelpText();
[[nodiscard]] std::string VersionText();

// Prints the help or the version text to standard output when asked for and
// gives the exit code; nothing when the window is to start.
[[nodiscard]] std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

// The value of the last occurrence of one of Qt's options ("-display :1",
// "--platform xcb"), or nothing.
[[nodiscard]] std::optional<std::string_view> QtOptionValue(std::span<const char* const> arguments,
                                                            std::string_view option);

}  // namespace speise
