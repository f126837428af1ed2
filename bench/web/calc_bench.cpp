// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one press of "Oblicz" through the page's field store: the
// worked example, with the original gravity alternating between two values
// so that every run writes its results. Built for this machine and for
// WebAssembly; run_web_bench sets the two side by side.
//
//   speise_web_calc_bench [RUNS]     prints: calc_ns <nanoseconds per run, fastest of 7 rounds>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "web/module/field_store.h"
#include "web/module/handlers.h"

namespace {

using speise::web::FieldStore;

void Set(FieldStore& store, std::string_view name, std::string_view text) {
  store.SetText(speise::web::FieldIndex(name).value(), text);
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::atol(argv[1]) : 20000;
  // As the page's module keeps it: only what the page shows is recorded.
  FieldStore store(speise::web::Recording::kShown);
  Set(store, "OG_BN", "12");
  Set(store, "FG_BN", "3");
  Set(store, "nb_okno", "2.5");
  Set(store, "OG_R", "12");
  const std::size_t calculate = speise::web::HandlerOf("Button1", speise::behaviour::Event::kClick);
  std::vector<double> rounds;
  std::size_t events = 0;
  for (int round = 0; round < 7; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < runs; ++i) {
      Set(store, "OG_BN", (i & 1) != 0 ? "12.5" : "12");
      store.ClearEvents();
      store.Run(calculate);
      events += store.Events().size();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    rounds.push_back(took.count() / static_cast<double>(runs));
  }
  std::sort(rounds.begin(), rounds.end());
  // The events keep the loop from being optimised away.
  std::printf("calc_ns %.1f events %zu\n", rounds.front(), events);
  return 0;
}
