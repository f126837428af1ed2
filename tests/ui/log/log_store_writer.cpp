// SPDX-License-Identifier: GPL-3.0-or-later
// Saves entries into a log in a loop and prints each number once its save
// has returned, for the test that kills it in the middle of a save.
// Usage: log_store_writer <file> <first number>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "tests/ui/log/log_test_support.h"
#include "ui/log/log_store.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  speise::log::LogStore store(QString::fromLocal8Bit(argv[1]));
  if (!store.IsAvailable()) {
    std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
    return 1;
  }
  // Every third entry named, so that saves both add and prune.
  for (int n = std::atoi(argv[2]);; ++n) {
    if (!store.Save(speise::log::test::Made(n, n, n % 3 == 0 ? "named" : ""))) {
      std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
      return 1;
    }
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
