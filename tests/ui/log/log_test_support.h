// SPDX-License-Identifier: GPL-3.0-or-later
// What the log's Qt tests share: the fixture files and entries made to order.
#pragma once

#include <QString>
#include <cstdio>
#include <string>

#include "core/log/log_entry.h"

namespace speise::log::test {

inline QString Fixture(const char* name) {
  return QStringLiteral(SPEISE_SOURCE_DIR "/tests/fixtures/log/") + name;
}

// An entry saved the given seconds after a fixed moment, with an id made
// from n.
inline Entry Made(int n, int second, std::string name = {}) {
  Entry entry;
  char id[33];
  std::snprintf(id, sizeof id, "%032x", n);
  entry.id = id;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "2026-12-%02dT%02d:%02d:%02dZ", 1 + second / 86400,
                second / 3600 % 24, second / 60 % 60, second % 60);
  entry.saved = entry.changed = stamp;
  entry.name = std::move(name);
  entry.separator = ',';
  entry.style = "Dry Stout";
  for (std::size_t i = 0; i < entry.classic.size(); ++i) {
    entry.classic[i] = std::to_string(static_cast<std::size_t>(n) + i);
  }
  entry.companion_inputs = {"", "20", "4", "", "", "", "1,04"};
  entry.companion_figures = {{"Co2Mass", "4,9"}};
  return entry;
}

}  // namespace speise::log::test
