// SPDX-License-Identifier: GPL-3.0-or-later
// The brewing formulas against their worked values, evaluated in the written
// order in extended precision and stored as doubles.
#include "core/classic/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/number/errors.h"
#include "core/number/number_text.h"

namespace speise {
namespace {

struct FormulaRow {
  const char* name;
  std::function<double()> formula;
  const char* shown;
};

TEST(Formulas, GiveTheWorkedValues) {
  constexpr char separator = '.';
  const FormulaRow rows[] = {
      {"density 0", [] { return BallingToDensity(0); }, "1"},
      {"density 3", [] { return BallingToDensity(3); }, "1.01152255"},
      {"density 12", [] { return BallingToDensity(12); }, "1.0479208"},
      {"density 25", [] { return BallingToDensity(25); }, "1.10534375"},
      {"density -1", [] { return BallingToDensity(-1); }, "0.99622695"},
      {"held at 0", [] { return ResidualCarbonation(0); }, "1.711"},
      {"held at 10", [] { return ResidualCarbonation(10); }, "1.20842"},
      {"held at 20", [] { return ResidualCarbonation(20); }, "0.87568"},
      {"held at 40", [] { return ResidualCarbonation(40); }, "0.71972"},
      {"increase", [] { return CarbonationIncrease(2.5, 20); }, "1.62432"},
      {"increase below held", [] { return CarbonationIncrease(0.5, 20); }, "-0.37568"},
      {"extract 12 3", [] { return ResidualExtract(12, 3); }, "4.70144"},
      {"extract 0 0", [] { return ResidualExtract(0, 0); }, "-0.10054"},
      {"extract 12 12", [] { return ResidualExtract(12, 12); }, "11.98658"},
      {"attenuation", [] { return AttenuationDegree(12, 4.7); }, "60.8333333333333"},
      {"attenuation none", [] { return AttenuationDegree(12, 12); }, "0"},
      {"attenuation negative", [] { return AttenuationDegree(10, 11); }, "-10"},
      {"sugar 100g", [] { return SugarPer100g(60.8, 12); }, "7.296"},
      {"sugar 100g zero", [] { return SugarPer100g(60.8, 0); }, "0"},
      {"sugar litre", [] { return SugarPerLitre(7.3, 1.0479208); }, "76.4982184"},
      {"sucrose", [] { return SucroseNeed(1.62432, 20); }, "126.160776699029"},
  };
  for (const FormulaRow& row : rows) {
    EXPECT_EQ(ShowNumber(Extended(row.formula()), separator), row.shown) << row.name;
  }
}

TEST(Formulas, StoreTheDoubleOfTheExtendedEvaluation) {
  EXPECT_EQ(BallingToDensity(0), 1.0);
  EXPECT_EQ(AttenuationDegree(12, 4.7), 60.83333333333333);
  // Divided first, then multiplied: just below 7.296.
  EXPECT_EQ(SugarPer100g(60.8, 12), 7.295999999999999);
  EXPECT_LT(SugarPer100g(60.8, 12), 7.296);
  EXPECT_EQ(SucroseNeed(1.62432, 20), 126.16077669902913);
  // The parabola has its lowest point near 34.59 deg C and rises again.
  EXPECT_LT(ResidualCarbonation(34.59), ResidualCarbonation(30));
  EXPECT_LT(ResidualCarbonation(34.59), ResidualCarbonation(40));
}

TEST(Formulas, GramValuesStayExtendedForTheirRounding) {
  constexpr char separator = '.';
  EXPECT_EQ(ShowNumber(RoundTo(ReserveMass(1.796360173386107, 1.0479208), 0), separator), "1882");
  EXPECT_EQ(ShowNumber(RoundTo(SugarToAdd(1.796360173386107, 1, 76.5), 0), separator), "61");
  EXPECT_TRUE(SugarToAdd(1.796360173386107, 3, 76.5) < Extended(0.0));
}

TEST(Formulas, ResultsBeyondTheDoubleRangeOverflowAtTheirStore) {
  EXPECT_THROW((void)BallingToDensity(1e200), EOverflow);
  EXPECT_THROW((void)ResidualCarbonation(-1e200), EOverflow);
  EXPECT_THROW((void)SucroseNeed(1e300, 1e300), EOverflow);
  EXPECT_NO_THROW((void)ReserveMass(1e300, 1e300));  // not stored: extended range suffices
  EXPECT_THROW((void)BallingToDensity(1e300), EOverflow);
}

}  // namespace
}  // namespace speise
