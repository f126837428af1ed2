// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's formulas against values worked out apart from the code,
// with Python's decimal module at 40 digits from the formulas as published
// (the working is shown beside each row). The extended evaluation and the
// store to a double leave a relative error of a few units in the 16th digit.
#include "core/companion/companion_formulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "core/classic/formulas.h"
#include "core/number/errors.h"
#include "core/number/number_text.h"

namespace speise {
namespace {

struct WorkedRow {
  const char* name;
  std::function<double()> formula;
  double expected;
};

void ExpectWorked(const WorkedRow& row) {
  const double got = row.formula();
  const double tolerance = 1e-13 * std::max(1.0, std::fabs(row.expected));
  EXPECT_NEAR(got, row.expected, tolerance) << row.name;
}

TEST(CompanionFormulas, PerBottleGiveTheWorkedValues) {
  const WorkedRow rows[] = {
      // 500 * 1.8 / 21.8 = 41.284403669724770642...
      {"reserve 500 ml", [] { return ReservePerBottle(500, 1.8, 21.8); }, 41.28440366972477064},
      // 330 * 1.8 / 21.8 = 27.247706422018348623...
      {"reserve 330 ml", [] { return ReservePerBottle(330, 1.8, 21.8); }, 27.24770642201834862},
      // 750 * 2.5 / 25 = 75
      {"reserve 750 ml", [] { return ReservePerBottle(750, 2.5, 25); }, 75},
      // 0.5 * 4 * 1.62432 / 1.03 = 3.24864 / 1.03 = 3.1540194174757281553...
      {"sucrose 500 ml", [] { return SucrosePerBottle(500, 1.62432); }, 3.154019417475728155},
      // 0.33 * 4 * 1.62432 / 1.03 = 2.1440 / 1.03 = 2.0816528155339805825...
      {"sucrose 330 ml", [] { return SucrosePerBottle(330, 1.62432); }, 2.081652815533980583},
      // 0.75 * 4 * 1 / 1.03 = 3 / 1.03 = 2.9126213592233009708...
      {"sucrose 750 ml", [] { return SucrosePerBottle(750, 1); }, 2.912621359223300971},
      // 21800 / 500 = 43.6 -> 43; 21800 / 330 = 66.06 -> 66; 21800 / 750 = 29.07 -> 29
      {"bottles 500 ml", [] { return FullBottles(21.8, 500); }, 43},
      {"bottles 330 ml", [] { return FullBottles(21.8, 330); }, 66},
      {"bottles 750 ml", [] { return FullBottles(21.8, 750); }, 29},
      // Exactly whole in decimals, not in binary: 3300 / 330 = 10, 990 / 330 = 3.
      {"bottles 3.3 dm3 in 330 ml", [] { return FullBottles(3.3, 330); }, 10},
      {"bottles 0.99 dm3 in 330 ml", [] { return FullBottles(0.99, 330); }, 3},
      // 1649 / 330 = 4.99697 -> 4.997 -> 4: a bottle short by 1 ml is not full.
      {"bottles one ml short", [] { return FullBottles(1.649, 330); }, 4},
      {"no bottle", [] { return FullBottles(0.2, 330); }, 0},
  };
  for (const WorkedRow& row : rows) ExpectWorked(row);
}

TEST(CompanionFormulas, SugarKindsGiveTheSameCarbonDioxide) {
  // The sucrose for 1.62432 volumes in 20 dm3: 1.62432 * 4 * 20 / 1.03
  // = 126.16077669902912621...; the window's stored value of it.
  const double sucrose = SucroseNeed(1.62432, 20);
  const WorkedRow rows[] = {
      {"sucrose", [&] { return SameCarbonDioxideFrom(PrimingSugar::kSucrose, sucrose); },
       126.1607766990291262},
      // 126.16077669902912621 * 4 / 342.30 / 2 * 180.16 = 132.80236944257719765...
      {"glucose", [&] { return SameCarbonDioxideFrom(PrimingSugar::kGlucose, sucrose); },
       132.8023694425771977},
      // 126.16077669902912621 * 4 / 342.30 / 2 * 198.17 = 146.07818357257728274...
      {"monohydrate",
       [&] { return SameCarbonDioxideFrom(PrimingSugar::kDextroseMonohydrate, sucrose); },
       146.0781835725772827},
      // 100 g: 100 * 4 / 342.30 / 2 * 180.16 = 105.26438796377446684...
      {"glucose 100 g", [] { return SameCarbonDioxideFrom(PrimingSugar::kGlucose, 100); },
       105.2643879637744668},
  };
  for (const WorkedRow& row : rows) ExpectWorked(row);
}

TEST(CompanionFormulas, PressureGivesTheWorkedValues) {
  // F = T * 9 / 5 + 32; psi = -16.6999 - 0.0101059 F + 0.00116512 F^2
  // + 0.173354 F V + 4.24267 V - 0.0684226 V^2; bar = psi * 0.06894757293168361336...
  const WorkedRow rows[] = {
      // F 68, V 2.5: -16.6999 - 0.6872012 + 5.38751488 + 29.47018 + 10.606675
      // - 0.42764125 = 27.64962743
      {"psi 20 C 2.5", [] { return EquilibriumPressurePsi(2.5, 20); }, 27.64962743},
      // F 39.2, V 2.5: -16.6999 - 0.39615128 + 1.7903857408 + 16.988692
      // + 10.606675 - 0.42764125 = 11.8620444668
      {"psi 4 C 2.5", [] { return EquilibriumPressurePsi(2.5, 4); }, 11.8620444668},
      // F 32, V 2: -16.6999 - 0.3233888 + 1.19308288 + 11.094656 + 8.48534
      // - 0.2736904 = 3.47609968
      {"psi 0 C 2", [] { return EquilibriumPressurePsi(2, 0); }, 3.47609968},
      // F 23, V 1.5: below atmospheric, -4.12522007
      {"psi -5 C 1.5", [] { return EquilibriumPressurePsi(1.5, -5); }, -4.12522007},
      // F 104, V 4.7: 98.015553286
      {"psi 40 C 4.7", [] { return EquilibriumPressurePsi(4.7, 40); }, 98.015553286},
      // 27.64962743 * 0.06894757293168361336... = 1.90637470376380475...
      {"bar 27.6496", [] { return PsiToBar(27.64962743); }, 1.906374703763804752},
      // 11.8620444668 * 0.06894757293168361336... = 0.81785917599356706...
      {"bar 11.862", [] { return PsiToBar(11.8620444668); }, 0.8178591759935670604},
      // One psi is the factor itself.
      {"bar 1 psi", [] { return PsiToBar(1); }, 0.06894757293168361337},
  };
  for (const WorkedRow& row : rows) ExpectWorked(row);
}

TEST(CompanionFormulas, AlcoholGivesTheWorkedValues) {
  const WorkedRow rows[] = {
      // RE(12, 3) = 4.70144; (12 - 4.70144) / (2.0665 - 0.12798)
      // = 7.29856 / 1.93852 = 3.76501661061015620...
      {"abw 12 3", [] { return AlcoholByWeight(12, ResidualExtract(12, 3)); },
       3.765016610610156202},
      // RE(16, 4) = 6.3021; 9.6979 / 1.89586 = 5.11530387264882428...
      {"abw 16 4", [] { return AlcoholByWeight(16, 6.3021); }, 5.115303872648824280},
      // Nothing fermented: no alcohol.
      {"abw none", [] { return AlcoholByWeight(12, 12); }, 0},
      // 3.76501661061015620 * 1.01152255 / 0.7907 = 4.81649070792556249...
      {"abv 12 3", [] { return AlcoholByVolume(3.765016610610156202, 1.01152255); },
       4.816490707925562485},
      // 5.11530387264882428 * 1.0154312 / 0.7907 = 6.56916548598513067...
      {"abv 16 4", [] { return AlcoholByVolume(5.115303872648824280, 1.0154312); },
       6.569165485985130666},
      // (4.81649070792556249 * 20 + 100 * 137.42 * 0.538 / 0.789 / 1000) / 21.8
      // = (96.3298141585112 + 9.37054854245880862) / 21.8 = 4.84863079330852990...
      {"after priming", [] { return AlcoholAfterPriming(4.816490707925562485, 20, 137.42, 21.8); },
       4.848630793308529902},
      // No sugar and no reserve: the beer's own strength.
      {"after nothing", [] { return AlcoholAfterPriming(5, 20, 0, 20); }, 5},
  };
  for (const WorkedRow& row : rows) ExpectWorked(row);
}

TEST(CompanionFormulas, GravityUnitsGiveTheWorkedValues) {
  // P = 2d / (0.00379 + sqrt(0.00379^2 + 4 * 0.00001695 * d)), d = SG - 1,
  // the positive root of 0.00001695 P^2 + 0.00379 P - d = 0.
  const WorkedRow rows[] = {
      {"sg 1.048", [] { return DensityToBalling(1.048); }, 12.01887008302598021},
      // The density the window gives 12 deg Blg goes back to 12.
      {"sg of 12", [] { return DensityToBalling(1.0479208); }, 12},
      {"sg 1", [] { return DensityToBalling(1); }, 0},
      {"sg 0.99", [] { return DensityToBalling(0.99); }, -2.670414883987315499},
      {"sg 1.13", [] { return DensityToBalling(1.13); }, 30.21722491908056812},
      {"sg 1.2", [] { return DensityToBalling(1.2); }, 44.08040942267578515},
      // 12.5 / 1.04 = 12.019230769230769230...
      {"brix 12.5", [] { return BrixToBalling(12.5, 1.04); }, 12.01923076923076923},
      {"brix 13", [] { return BrixToBalling(13, 1.04); }, 12.5},
      // OB = 12.48 / 1.04 = 12, FB = 6.5 / 1.04 = 6.25:
      // 1 - 0.0539916 + 0.0735875 + 0.03971664 - 0.049675781 - 0.0125798400
      // + 0.0154524414 = 1.012509311328125
      {"terrill 12.48 6.5", [] { return RefractometerFinalGravity(12.48, 6.5, 1.04); },
       1.012509311328125},
      // OB 12, FB 6 (factor 1): 1.0116792880
      {"terrill 12 6", [] { return RefractometerFinalGravity(12, 6, 1); }, 1.011679288},
      // OB 20 / 1.04, FB 9 / 1.04: 1.01137339002759444697...
      {"terrill 20 9", [] { return RefractometerFinalGravity(20, 9, 1.04); }, 1.011373390027594447},
      // Unfermented (both readings 12): 1.040678704, above the wort's 1.0479.
      {"terrill unfermented", [] { return RefractometerFinalGravity(12.48, 12.48, 1.04); },
       1.040678704},
  };
  for (const WorkedRow& row : rows) ExpectWorked(row);
}

TEST(CompanionFormulas, DensityToBallingInvertsBallingToDensity) {
  for (const double balling : {-2.5, 0.0, 0.1, 3.0, 12.0, 12.3, 25.0, 44.0}) {
    const double density = BallingToDensity(balling);
    EXPECT_NEAR(DensityToBalling(density), balling, 1e-12) << balling;
  }
}

// What the window shows after the converted text is written into a gravity
// field: the density of the shown deg Blg, rounded to three decimals. Every
// typed SG of three decimals over the accepted range comes back unchanged.
TEST(CompanionFormulas, ShownBallingGivesTheTypedGravityBack) {
  for (int thousandths = 990; thousandths <= 1200; ++thousandths) {
    std::array<char, 16> typed{};
    std::snprintf(typed.data(), typed.size(), "%d.%03d", thousandths / 1000, thousandths % 1000);
    const double gravity = ReadNumber(typed.data(), '.').StoreDouble();
    const double shown = RoundTo(Extended(DensityToBalling(gravity)), 1).StoreDouble();
    const double back = RoundTo(Extended(BallingToDensity(shown)), 3).StoreDouble();
    EXPECT_EQ(back, gravity) << typed.data() << " -> " << shown;
  }
}

TEST(CompanionFormulas, SquareRootIsRoundedClosely) {
  // sqrt(2) = 1.41421356237309504880168872...; 2^-62 relative is the extended ulp.
  const Extended two(2.0);
  const Extended root = SquareRoot(two);
  const Extended error = (root * root - two).Abs();
  EXPECT_TRUE(error < Extended(1e-18)) << ShowNumber(error, '.');
  EXPECT_EQ(ShowNumber(root, '.'), "1.4142135623731");
  EXPECT_TRUE(SquareRoot(Extended(0.0)).IsZero());
  EXPECT_EQ(SquareRoot(Extended(6.25)).StoreDouble(), 2.5);
  EXPECT_THROW((void)SquareRoot(Extended(-1.0)), EInvalidOp);
}

TEST(CompanionFormulas, FaultsAreRaisedNotHidden) {
  EXPECT_THROW((void)DensityToBalling(0.5), EInvalidOp);  // no root below about 0.788
  EXPECT_THROW((void)ReservePerBottle(500, 1.8, 0), EZeroDivide);
  EXPECT_THROW((void)BrixToBalling(12, 0), EZeroDivide);
  EXPECT_THROW((void)FullBottles(1e300, 1e-300), EInvalidOp);  // beyond a 64-bit count
  EXPECT_THROW((void)EquilibriumPressurePsi(1e200, 1e200), EOverflow);
}

}  // namespace
}  // namespace speise
