// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/display_failure.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/command_line.h"

namespace speise {

namespace {

// A message from Qt kept until the display is open. The context's texts are
// string literals of the code that logged, so keeping the pointers is safe.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

struct Watch {
  std::mutex mutex;
  std::vector<HeldMessage> held;
  std::string failure_line;
  QtMessageHandler previous = nullptr;
};

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Watch& watch = TheWatch();
  const std::scoped_lock lock(watch.mutex);
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", watch.failure_line.c_str());
    std::fflush(stderr);
    // Nothing of the half-built application may run any more.
    std::_Exit(1);
  }
  watch.held.push_back(
      {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::string MissingDisplayLine(std::span<const char* const> arguments) {
  constexpr std::string_view kNeeds = ": the program needs a graphical session";
  std::string_view platform = Environment("QT_QPA_PLATFORM");
  if (const auto chosen = QtOptionValue(arguments, "platform")) platform = *chosen;
  // Qt tries the plugins of a list such as "wayland;xcb" in turn: name the first.
  platform = platform.substr(0, platform.find_first_of(";:"));

  if (platform.starts_with("wayland")) {
    std::string_view display = Environment("WAYLAND_DISPLAY");
    if (display.empty()) display = "wayland-0";
    return "speise: cannot open Wayland display " + Quoted(display) + std::string(kNeeds);
  }
  if (platform.empty() || platform == "xcb") {
    std::string_view display = Environment("DISPLAY");
    if (const auto chosen = QtOptionValue(arguments, "display")) display = *chosen;
    if (display.empty()) {
      return "speise: cannot open a display (DISPLAY is not set)" + std::string(kNeeds);
    }
    return "speise: cannot open display " + Quoted(display) + std::string(kNeeds);
  }
  return "speise: cannot start Qt's platform plugin " + Quoted(platform) + std::string(kNeeds);
}

void CatchMissingDisplay(int argc, const char* const* argv) {
  Watch& watch = TheWatch();
  watch.failure_line = MissingDisplayLine({argv, static_cast<std::size_t>(argc)});
  watch.previous = qInstallMessageHandler(HoldOrEnd);
}

void DisplayIsOpen() {
  std::vector<HeldMessage> held;
  {
    Watch& watch = TheWatch();
    const std::scoped_lock lock(watch.mutex);
    qInstallMessageHandler(watch.previous);
    held.swap(watch.held);
  }
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace speise
