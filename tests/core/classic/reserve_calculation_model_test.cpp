// SPDX-License-Identifier: GPL-3.0-or-later
// The reserve calculation against a model that takes its steps one by one,
// each operation checked where it happens, on random inputs: every read,
// write, notice and error must come in the same order with the same texts.
// The calculation works its passes out ahead and unchecked where it can, so
// this is what shows that it still raises each error at its own step.
// SPEISE_MODEL_SCALE multiplies the number of runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/classic/formulas.h"
#include "core/classic/memory_fields.h"
#include "core/classic/reserve_calculation.h"
#include "core/number/errors.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

namespace speise {
namespace {

using Inputs = std::map<std::string, std::string, std::less<>>;

// The steps as written, with nothing worked out ahead.
void ModelCalculation(FieldAccess& fields) {
  const auto read = [&](const char* control) {
    const std::string text = fields.ReadField(control);
    return ReadDouble(text, fields.Format().decimal_separator);
  };
  const auto show = [&](const char* control, Extended value) {
    fields.WriteField(control, ShowNumber(value, fields.Format().decimal_separator));
  };
  const auto rounded = [](double value, int decimals) {
    return RoundTo(Extended(value), decimals).StoreDouble();
  };
  const double og = read("OG_BN");
  const double fg = read("FG_BN");
  const double level = read("nb_okno");
  const double temperature = read("tp_okno");
  const double volume = read("vp_okno");
  const double increase = CarbonationIncrease(level, temperature);
  if (fg >= og) return fields.ShowNotice(kGravityNotice, kCorrectDataCaption);
  if (og > 25) fields.ShowNotice(kRangeWarning, kWarningCaption);
  const double residual = rounded(ResidualExtract(og, fg), 2);
  show("RFG_BN", Extended(residual));
  if (!(og > 0)) return;
  const double attenuation = rounded(AttenuationDegree(og, residual), 1);
  show("RAtten", Extended(attenuation));
  if (fields.ReadField("OG_R").empty()) {
    fields.WriteField("OG_R", std::string("0") + fields.Format().decimal_separator + "001");
  }
  const double reserve_gravity = read("OG_R");
  const double sugar_100g = rounded(SugarPer100g(attenuation, reserve_gravity), 1);
  show("RFG_R", Extended(sugar_100g));
  const double density = BallingToDensity(reserve_gravity);
  const double sugar_litre = rounded(SugarPerLitre(sugar_100g, density), 1);
  show("ZCFw1L", Extended(sugar_litre));

  double w = volume;
  double d = 0;
  double vr = 0;
  double vc = 0;
  for (int k = 1;; ++k) {
    w = (Extended(w) + Extended(d)).StoreDouble();
    const double s = SucroseNeed(increase, w);
    show("ZC", RoundTo(Extended(s), 2));
    if (sugar_litre != 0) d = (Extended(s) / Extended(sugar_litre) - Extended(vr)).StoreDouble();
    vr = (Extended(vr) + Extended(d)).StoreDouble();
    vc = (Extended(w) + Extended(d)).StoreDouble();
    if (k > 200) return fields.ShowNotice(kConvergenceNotice, kCorrectDataCaption);
    if ((Extended(vc) - Extended(w)).Abs() < DecimalConstant(1, 1)) break;
  }
  show("ObRez", RoundTo(Extended(vr), 2));
  show("mr_okno", RoundTo(ReserveMass(vr, density), 0));
  show("vps_okno", RoundTo(Extended(vc), 1));
  const double available = read("vrdd_okno");
  const double sugar = RoundTo(SugarToAdd(vr, available, sugar_litre), 0).StoreDouble();
  if (sugar > 0) {
    show("mcdod_okno", Extended(sugar));
  } else {
    fields.WriteField("mcdod_okno", "0");
  }
}

template <typename Calculation>
std::vector<std::string> Trace(const Inputs& inputs, Calculation calculation) {
  MemoryFields fields(inputs);
  std::string error_line;
  try {
    calculation(fields);
  } catch (const Exception& error) {
    error_line = "error " + error.Message();
  }
  std::vector<std::string> trace = fields.Trace();
  if (!error_line.empty()) trace.push_back(error_line);
  return trace;
}

// Inputs around the regions the passes have: quick and slow convergence, no
// convergence, fast growth into the rounding error, and far out of range.
class InputDrawer {
 public:
  explicit InputDrawer(std::uint64_t seed) : random_(seed) {}

  Inputs Next() {
    const double og = OneIn(20) ? Uniform(-5, 1e20) : Uniform(0.5, 30);
    // The final gravity close below the original makes the reserve's sugar small.
    const double fg = OneIn(3) ? og - Uniform(0, 1.5) : Uniform(-2, og);
    return {{"OG_BN", Text(og)},
            {"FG_BN", Text(fg)},
            {"nb_okno", Text(OneIn(20) ? Uniform(-1e6, 1e6) : Uniform(0, 5))},
            {"tp_okno", Text(OneIn(20) ? Uniform(-1e5, 1e5) : Uniform(-5, 40))},
            {"vp_okno", Text(OneIn(10) ? Uniform(-1e18, 1e18) : Uniform(0, 1000))},
            {"OG_R", OneIn(20) ? "" : Text(OneIn(2) ? og : Uniform(0, 30))},
            {"vrdd_okno", OneIn(50) ? "abc" : Text(Uniform(0, 100))},
            {"RFG_BN", "old"},
            {"RAtten", "old"},
            {"RFG_R", "old"},
            {"ZCFw1L", "old"},
            {"ZC", "old"},
            {"ObRez", "old"},
            {"mr_okno", "old"},
            {"vps_okno", "old"},
            {"mcdod_okno", "0"}};
  }

 private:
  bool OneIn(int n) { return std::uniform_int_distribution<int>(1, n)(random_) == 1; }
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  // Typed with a few decimals, as a brewer would.
  std::string Text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", std::uniform_int_distribution<int>(2, 8)(random_),
                  value);
    return text;
  }

  std::mt19937_64 random_;
};

std::string Ending(const std::vector<std::string>& trace) {
  const std::string& last = trace.back();
  if (last.rfind("write mcdod_okno", 0) == 0) return "completed";
  if (last.find(kConvergenceNotice) != std::string::npos) return "no convergence";
  if (last.rfind("error Invalid", 0) == 0 && trace.size() > 1 &&
      trace[trace.size() - 2].rfind("write ZC ", 0) == 0) {
    return "rounding error in the passes";
  }
  return "other";
}

TEST(ReserveCalculationModel, EveryCallAndErrorAgreesWithTheStepByStepModel) {
  const char* scale_text = std::getenv("SPEISE_MODEL_SCALE");
  const std::uint64_t scale =
      scale_text == nullptr || *scale_text == '\0' ? 1 : std::strtoull(scale_text, nullptr, 0);
  InputDrawer drawer(20261217);
  std::map<std::string, int> endings;
  int failures = 0;
  for (std::uint64_t k = 0; k < 20'000 * scale && failures < 5; ++k) {
    const Inputs inputs = drawer.Next();
    const std::vector<std::string> expected = Trace(inputs, ModelCalculation);
    const std::vector<std::string> actual =
        Trace(inputs, [](FieldAccess& fields) { ReserveCalculation(fields); });
    if (actual != expected) {
      ++failures;
      std::string diff;
      for (const auto& [control, text] : inputs) {
        diff.append(control).append("=").append(text) += ' ';
      }
      ADD_FAILURE() << diff << "\nmodel ends " << expected.back() << " after " << expected.size()
                    << " calls, the calculation " << actual.back() << " after " << actual.size();
    }
    endings[Ending(expected)]++;
  }
  // The draws must reach every way a run of passes ends.
  for (const char* ending : {"completed", "no convergence", "rounding error in the passes"}) {
    EXPECT_GT(endings[ending], 20) << ending;
  }
}

}  // namespace
}  // namespace speise
