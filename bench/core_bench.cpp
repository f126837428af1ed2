// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the number layer and of the reserve calculation against the
// standard conversions, all on the same inputs in one run. Prints the ratios
// that the targets are stated in after the usual table.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/classic/control_names.h"
#include "core/classic/memory_fields.h"
#include "core/classic/reserve_calculation.h"
#include "core/number/number_text.h"
#include "tests/fixtures/worked_example.h"

namespace {

using speise::Extended;

// Texts a brewer types, and the values the calculation shows.
const std::array<std::string_view, 10> kTexts = {"12.5", "614.530462", "0.001", "20",  "1.5e3",
                                                 "-5",   "123456.789", "2.675", "4.7", "1882"};
const std::array<double, 10> kValues = {1.0479208, 137.42, 0.001,  60.8,   28886.14,
                                        1.8,       21.8,   126.16, 4.7e-6, 1234567.891};

void BM_ReadNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kTexts) benchmark::DoNotOptimize(speise::ReadDouble(text, '.'));
  }
}
BENCHMARK(BM_ReadNumber);

void BM_FromChars(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kTexts) {
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
}
BENCHMARK(BM_FromChars);

void BM_Strtold(benchmark::State& state) {
  std::vector<std::string> texts(kTexts.begin(), kTexts.end());
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(static_cast<double>(std::strtold(text.c_str(), nullptr)));
    }
  }
}
BENCHMARK(BM_Strtold);

void BM_ShowNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) benchmark::DoNotOptimize(speise::ShowNumber(Extended(value), '.'));
  }
}
BENCHMARK(BM_ShowNumber);

void BM_ToChars(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) {
      std::array<char, 32> buffer{};
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
      benchmark::DoNotOptimize(std::string(buffer.data(), result.ptr));
    }
  }
}
BENCHMARK(BM_ToChars);

void BM_Snprintf(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) {
      std::array<char, 32> buffer{};
      const int length = std::snprintf(buffer.data(), buffer.size(), "%.15g", value);
      benchmark::DoNotOptimize(std::string(buffer.data(), static_cast<std::size_t>(length)));
    }
  }
}
BENCHMARK(BM_Snprintf);

void BM_RoundTo(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kValues) {
      benchmark::DoNotOptimize(speise::RoundTo(Extended(value), 2).StoreDouble());
    }
  }
}
BENCHMARK(BM_RoundTo);

// The worked example in fields that only hold texts, untraced: as cheap as a
// window can be.
speise::MemoryFields::Texts ExampleTexts(std::string_view final_gravity) {
  speise::MemoryFields::Texts texts;
  for (const auto& [field, text] : speise::worked_example::kInputs) texts.emplace(field, text);
  for (const auto& [field, text] : speise::worked_example::kResults) texts.emplace(field, "");
  texts.insert_or_assign(std::string(speise::controls::FG_BN), std::string(final_gravity));
  return texts;
}

void BM_ReserveWorkedExample(benchmark::State& state) {
  speise::MemoryFields fields(ExampleTexts("3"));
  fields.Traced(false);
  for (auto _ : state) {
    speise::ReserveCalculation(fields);
  }
}
BENCHMARK(BM_ReserveWorkedExample);

void BM_Reserve201Passes(benchmark::State& state) {
  speise::MemoryFields fields(ExampleTexts("11.3"));
  fields.Traced(false);
  for (auto _ : state) {
    speise::ReserveCalculation(fields);
  }
}
BENCHMARK(BM_Reserve201Passes);

// 201 ShowNumber calls on the very values that the 201-pass run shows.
void BM_ShowNumber201(benchmark::State& state) {
  speise::MemoryFields fields(ExampleTexts("11.3"));
  speise::ReserveCalculation(fields);
  std::vector<Extended> shown;
  constexpr std::string_view kSucroseWrite = "write ZC ";
  for (const std::string& line : fields.Trace()) {
    if (line.starts_with(kSucroseWrite)) {
      shown.push_back(speise::ReadNumber(std::string_view(line).substr(kSucroseWrite.size()), '.'));
    }
  }
  for (auto _ : state) {
    for (const Extended& value : shown) benchmark::DoNotOptimize(speise::ShowNumber(value, '.'));
  }
  state.counters["calls"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_ShowNumber201);

// Keeps the time per iteration of every benchmark for the ratios: the median
// of the repetitions when there are several, else the one run.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
      const std::string& name = run.run_name.function_name;
      if (!median && !(single && !medians_.contains(name))) continue;
      if (median) medians_.insert(name);
      nanoseconds_[name] =
          run.GetAdjustedCPUTime() * (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
    }
  }
  void PrintRatios() const {
    // goal 0: no target, shown for comparison.
    const auto ratio = [&](const char* a, const char* b, double goal) {
      const auto x = nanoseconds_.find(a);
      const auto y = nanoseconds_.find(b);
      if (x == nanoseconds_.end() || y == nanoseconds_.end()) return;
      const double value = x->second / y->second;
      std::printf("%-24s / %-20s = %.2f", a, b, value);
      if (goal > 0) {
        std::printf("   (goal at most %.1f: %s)", goal, value <= goal ? "met" : "missed");
      }
      std::printf("\n");
    };
    std::printf("\nRatios (CPU time per iteration, same inputs):\n");
    ratio("BM_ReadNumber", "BM_FromChars", 1.0);
    ratio("BM_ReadNumber", "BM_Strtold", 0);
    ratio("BM_ShowNumber", "BM_ToChars", 1.0);
    ratio("BM_ShowNumber", "BM_Snprintf", 0);
    ratio("BM_Reserve201Passes", "BM_ShowNumber201", 1.5);
  }

 private:
  std::map<std::string, double> nanoseconds_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  speise::SetUpArithmetic();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
