// SPDX-License-Identifier: GPL-3.0-or-later
// What building the window costs, part by part, in one process: the whole
// Form1, the style list alone (98 entries, as the window fills it and through
// a string list model), and a bare label for scale. Run it with
// QT_QPA_PLATFORM=offscreen; nothing is shown, so this is the construction
// share of the start-up that run_startup_bench times as a whole.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QStringListModel>
#include <string>

#include "core/classic/style_list.h"
#include "core/number/extended.h"
#include "ui/appearance.h"
#include "ui/form1.h"

namespace {

QStringList Styles() {
  QStringList styles;
  for (const std::string& entry : speise::StyleCarbonationList()) {
    styles.append(QString::fromStdString(entry));
  }
  return styles;
}

void WholeWindow(benchmark::State& state) {
  for (auto _ : state) {
    speise::TForm1 form;
    benchmark::DoNotOptimize(&form);
  }
}
BENCHMARK(WholeWindow)->Unit(benchmark::kMicrosecond);

void StyleListAsTheWindowFillsIt(benchmark::State& state) {
  for (auto _ : state) {
    QComboBox combo;
    combo.setMaxVisibleItems(8);
    combo.addItems(Styles());
    combo.setCurrentIndex(0);
    benchmark::DoNotOptimize(&combo);
  }
}
BENCHMARK(StyleListAsTheWindowFillsIt)->Unit(benchmark::kMicrosecond);

void StyleListThroughAStringListModel(benchmark::State& state) {
  for (auto _ : state) {
    QComboBox combo;
    combo.setMaxVisibleItems(8);
    auto* model = new QStringListModel(Styles(), &combo);
    combo.setModel(model);
    combo.setCurrentIndex(0);
    benchmark::DoNotOptimize(&combo);
  }
}
BENCHMARK(StyleListThroughAStringListModel)->Unit(benchmark::kMicrosecond);

void OneLabel(benchmark::State& state) {
  for (auto _ : state) {
    QLabel label(QStringLiteral("Ekstrakt brzeczki nastawnej"));
    benchmark::DoNotOptimize(&label);
  }
}
BENCHMARK(OneLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  speise::SetUpArithmetic();
  QApplication application(argc, argv);
  speise::SetUpAppearance();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
