// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's formulas: per bottle, sugar kind, pressure, alcohol and
// gravity units. Like the window's own formulas, each is evaluated operation
// by operation in the order written, in extended precision, with constants
// as the nearest extended values of the decimals shown, and stored as a
// double; storing beyond the double range raises EOverflow.
#pragma once

#include <cstdint>

#include "core/number/extended.h"

namespace speise {

// --- Per bottle ---

// Reserve for one bottle of B ml, ml: (B * reserve) / combined, the bottle's
// share of the reserve over beer plus reserve (both dm3).
[[nodiscard]] double ReservePerBottle(double bottle_ml, double reserve_dm3, double combined_dm3);

// Sucrose to prime one bottle of B ml directly, g: (((B / 1000) * 4) * dC) / 1.03,
// the window's SucroseNeed for the bottle's volume.
[[nodiscard]] double SucrosePerBottle(double bottle_ml, double increase_vv);

// Full bottles of B ml from the combined volume: floor((combined * 1000) / B),
// the quotient first rounded to thousandths so that decimal volumes which
// fill a whole number of bottles (3,3 dm3 in 330 ml) count the last one.
[[nodiscard]] double FullBottles(double combined_dm3, double bottle_ml);

// --- Sugar kind ---

enum class PrimingSugar : std::uint8_t {
  kSucrose,
  kGlucose,
  kDextroseMonohydrate,
  kMaltExtract,  // dry malt extract
  kHoney,
  kBrownSugar,
};

// The mass of a sugar giving the CO2 of the given sucrose, g: sucrose itself
// unchanged; a pure sugar by its molecules, (((S * 4) / 342.30) / n) * M,
// with n CO2 per molecule and M its molar mass; a natural product by its
// published fermentable share, S / f, f grams of sucrose per gram.
[[nodiscard]] double SameCarbonDioxideFrom(PrimingSugar sugar, double sucrose_g);

// The sucrose that a gram of a natural product stands for: its f.
[[nodiscard]] double SucroseShare(PrimingSugar sugar);

// A mass per litre, g/l: grams / litres.
[[nodiscard]] double PerLitre(double grams, double litres);

// The mass of CO2 that V volumes dissolve in a litre of beer, g/l:
// V * 1.977, the density of CO2 gas at 0 deg C and 101.325 kPa.
[[nodiscard]] double CarbonDioxideGramsPerLitre(double level_vv);

// --- Pressure ---

// Gauge pressure of beer holding V volumes at T deg C in equilibrium, psi:
// -16.6999 - 0.0101059 F + 0.00116512 F^2 + 0.173354 F V + 4.24267 V
// - 0.0684226 V^2 with F = ((T * 9) / 5) + 32.
[[nodiscard]] double EquilibriumPressurePsi(double level_vv, double temperature_c);

// The same pressure in bar: psi * 0.068947572931683613.
[[nodiscard]] double PsiToBar(double psi);

// --- Alcohol ---

// Alcohol by weight, %: (OG - RE) / (2.0665 - 0.010665 * OG).
[[nodiscard]] double AlcoholByWeight(double original_blg, double residual_blg);

// Alcohol by volume, %: (ABW * density of the beer) / 0.7907.
[[nodiscard]] double AlcoholByVolume(double abw_pct, double beer_density_gcm3);

// Alcohol by volume after refermentation, %: the beer's own alcohol diluted
// by the reserve, plus the ethanol of the priming sucrose, over the combined
// volume: ((ABV * Vbeer) + ((((100 * S) * 0.538) / 0.789) / 1000)) / Vcombined.
[[nodiscard]] double AlcoholAfterPriming(double abv_pct, double beer_dm3, double sucrose_g,
                                         double combined_dm3);

// --- Gravity units ---

// Degrees Balling whose BallingToDensity is the given density: the positive
// root of 0.00001695 P^2 + 0.00379 P + (1 - density) = 0 in the form
// (2 * d) / (0.00379 + sqrt(0.00379^2 + 4 * 0.00001695 * d)), d = density - 1,
// which subtracts nothing close. Densities below about 0.788 have no root and
// raise EInvalidOp.
[[nodiscard]] double DensityToBalling(double density_gcm3);

// Degrees Balling from a refractometer reading: Brix / WCF.
[[nodiscard]] double BrixToBalling(double brix, double correction_factor);

// Specific gravity of fermented beer from the refractometer's original and
// final readings (alcohol-corrected cubic, see the source).
[[nodiscard]] double RefractometerFinalGravity(double original_brix, double final_brix,
                                               double correction_factor);

// The square root in extended precision: one Newton step from the double's
// correctly rounded root. Raises EInvalidOp for a negative value.
[[nodiscard]] Extended SquareRoot(Extended x);

}  // namespace speise
