// SPDX-License-Identifier: GPL-3.0-or-later
// The log at its scale: 10,000 entries (a hundred unnamed, the rest named)
// in a real SQLite file, read into the window's list, filtered by a name,
// and written as JSON and as CSV.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "core/log/log_csv.h"
#include "ui/log/log_exchange.h"
#include "ui/log/log_json.h"
#include "ui/log/log_store.h"
#include "ui/log/log_window.h"

namespace {

constexpr int kEntries = 10000;

speise::log::Entry Made(int n) {
  speise::log::Entry entry;
  char id[33];
  std::snprintf(id, sizeof id, "%032x", n);
  entry.id = id;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "2026-%02d-%02dT%02d:%02d:00Z", 1 + n / 1000, 1 + n % 28,
                n % 24, n % 60);
  entry.saved = entry.changed = stamp;
  entry.name = n % 100 == 0 ? std::string()
                            : "Warka " + std::to_string(n) + (n % 7 == 0 ? " APA" : " Stout");
  entry.separator = ',';
  entry.style = "American Pale Ale";
  const char* const texts[] = {"12",   "3",   "2,5",  "20",     "20",  "12",   "0",    "4,7",
                               "60,8", "7,3", "76,5", "137,42", "1,8", "1882", "21,8", "137"};
  for (std::size_t i = 0; i < entry.classic.size(); ++i) entry.classic[i] = texts[i];
  entry.companion_inputs = {"330", "20", "4", "", "", "", "1,04"};
  entry.companion_figures = {{"Co2Mass", "4,9"}, {"Bottles500", "43"}, {"AbvBeer", "5,9"}};
  return entry;
}

struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<speise::log::LogStore> store;
  std::vector<speise::log::Entry> entries;

  Fixture() {
    store = std::make_unique<speise::log::LogStore>(dir.filePath("log.sqlite"));
    for (int n = 0; n < kEntries; ++n) entries.push_back(Made(n));
    if (!store->Import(entries)) std::abort();
    entries = store->Entries();
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void OpenIntoTheList(benchmark::State& state) {
  Fixture& fixture = Shared();
  speise::log::LogWindow window(*fixture.store, [](const speise::log::Entry&) {});
  for (auto _ : state) {
    window.Reload();
    benchmark::DoNotOptimize(window.List()->topLevelItemCount());
  }
}
BENCHMARK(OpenIntoTheList)->Unit(benchmark::kMillisecond);

void FilterByName(benchmark::State& state) {
  Fixture& fixture = Shared();
  speise::log::LogWindow window(*fixture.store, [](const speise::log::Entry&) {});
  auto* search = window.Controls().Get<"Search">();
  bool flip = false;
  for (auto _ : state) {
    search->setText(flip ? QStringLiteral("apa") : QStringLiteral("stout"));
    flip = !flip;
  }
}
BENCHMARK(FilterByName)->Unit(benchmark::kMillisecond);

void ExportJson(benchmark::State& state) {
  Fixture& fixture = Shared();
  for (auto _ : state) {
    if (!speise::log::ExportJson(fixture.entries, fixture.dir.filePath("log.json")).isEmpty()) {
      state.SkipWithError("not written");
    }
  }
}
BENCHMARK(ExportJson)->Unit(benchmark::kMillisecond);

void ExportCsv(benchmark::State& state) {
  Fixture& fixture = Shared();
  for (auto _ : state) {
    if (!speise::log::ExportCsv(fixture.entries, fixture.dir.filePath("log.csv"), ',').isEmpty()) {
      state.SkipWithError("not written");
    }
  }
}
BENCHMARK(ExportCsv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
