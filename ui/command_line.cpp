// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace speise {

namespace {

// Qt's options that take the next argument as their value.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue = {"platform",
                                                                  "platformpluginpath",
                                                                  "platformtheme",
                                                                  "plugin",
                                                                  "qwindowgeometry",
                                                                  "qwindowtitle",
                                                                  "qwindowicon",
                                                                  "style",
                                                                  "stylesheet",
                                                                  "session",
                                                                  "display",
                                                                  "geometry",
                                                                  "title",
                                                                  "name",
                                                                  "icon",
                                                                  "dialogs",
                                                                  "visual"};

// "-style" and "--style" are the same option to Qt.
std::string_view QtOptionName(std::string_view argument) {
  // Two dashes are tested first: "--style" also starts with one dash, and cutting only that would
  // leave "-style", which matches no table entry.
  if (argument.starts_with("--")) return argument.substr(2);
  if (argument.starts_with('-')) return argument.substr(1);
  // An argument without a dash gives an empty name, which equals no table entry, so it never
  // causes the next argument to be skipped.
  return {};
}

// Only a whole, case-sensitive match counts: "-style=fusion" gives the name "style=fusion", which
// is not in the table, so the argument after it is still read on its own.
bool TakesValue(std::string_view name) {
  return std::ranges::find(kQtOptionsWithValue, name) != kQtOptionsWithValue.end();
}

// The option names here are written out by hand and must stay in step with the strings compared in
// the functions below.
constexpr std::string_view kHelpText =
    "Usage: speise [--companion] [--log] [Qt options]\n"
    "Priming reserve calculator for home brewers, in two windows.\n"
    "\n"
    "The calculator works out how much reserve (wort kept back, or a sugar\n"
    "solution) to add to green beer before bottling for a chosen carbonation, and\n"
    "the sugar to add to a reserve that is too small.\n"
    "\n"
    "The companion window, \"Dodatkowe obliczenia\", answers what comes next: the\n"
    "reserve or sucrose per bottle and how many bottles, other priming sugars, CO2\n"
    "pressure in a bottle and a keg, alcohol before and after refermentation,\n"
    "hydrometer and refractometer readings in degrees Balling, and how each figure\n"
    "was worked out. F2 moves between the two windows.\n"
    "\n"
    "  --companion  open the companion window beside the calculator at start\n"
    "  --log        open the bottling log, \"Dziennik rozlewu\", at start\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Qt's options such as -display, -platform and -style are passed on to Qt; other\n"
    "arguments are ignored.\n"
    "\n"
    "The program keeps one thing: the bottling log. Every \"Oblicz\" that ends\n"
    "cleanly is an entry in log.sqlite in the user's data directory\n"
    "(~/.local/share/speise/ by default); the newest 100 unnamed entries are kept,\n"
    "named ones until deleted. The calculator's fields start as before.\n"
    "\n"
    "Exit status: 0 when the calculator is closed, 1 when no display can be opened.\n"
    "See speise(1) for both windows, the decimal separator and the scale factor.\n";

}  // namespace

// Starts at index 1 because the first argument is the program's name; an empty span or one with no
// match ends in kStart.
CommandLineRequest ReadCommandLineRequest(std::span<const char* const> arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") return CommandLineRequest::kHelp;
    if (argument == "--version") return CommandLineRequest::kVersion;
    // Steps over the option's value. With {"speise", "-title", "--help"}, i goes from 1 to 2 here
    // and to 3 in the loop header, so "--help" is never compared. A value missing at the end only
    // takes i past the size, which ends the loop.
    if (TakesValue(QtOptionName(argument))) ++i;
  }
  return CommandLineRequest::kStart;
}

// Makes its own pass, so "--companion" and "--log" can be given together and in either order.
bool WantsCompanion(std::span<const char* const> arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--companion") return true;
    if (TakesValue(QtOptionName(argument))) ++i;
  }
  return false;
}

bool WantsLog(std::span<const char* const> arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--log") return true;
    // The skip must match the one in the other readers, or "-name --log" would open the log here
    // while they take "--log" for a name.
    if (TakesValue(QtOptionName(argument))) ++i;
  }
  return false;
}

// The view refers to a constant with static storage, so it stays valid for the whole run.
std::string_view HelpText() { return kHelpText; }

// Beginning with a std::string makes each + append text; two string literals cannot be added.
std::string VersionText() {
  return std::string("speise ") + SPEISE_VERSION +
         "\n"
         "Copyright (C) 2026 The speise developers\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later "
         "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// An empty result means start-up goes on, while 0 and 1 are exit codes. argc must not be negative,
// since the cast would turn it into a huge length.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  std::string text;
  switch (ReadCommandLineRequest({argv, static_cast<std::size_t>(argc)})) {
    case CommandLineRequest::kStart:
      return std::nullopt;
    case CommandLineRequest::kHelp:
      text = HelpText();
      break;
    case CommandLineRequest::kVersion:
      text = VersionText();
      break;
  }
  // A closed or full standard output is a failure the caller should see.
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only fill the buffer, so a full disk can first show at the flush. A short write
  // gives 1 without flushing.
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

// The option is named without dashes and must be in the table to be found. The returned view
// points into the argument itself, so it lasts only as long as that string.
std::optional<std::string_view> QtOptionValue(std::span<const char* const> arguments,
                                              std::string_view option) {
  std::optional<std::string_view> value;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view name = QtOptionName(arguments[i]);
    if (!TakesValue(name)) continue;
    // A later occurrence overwrites an earlier one: "-display :1 --display :2" gives ":2". A final
    // "-display" with nothing after it leaves the earlier value standing.
    if (name == option && i + 1 < arguments.size()) value = arguments[i + 1];
    // Skips the value of other options too, so in "-title -display" the second word is not read as
    // an option.
    ++i;
  }
  return value;
}

}  // namespace speise
