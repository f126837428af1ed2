// SPDX-License-Identifier: GPL-3.0-or-later
// The brewing formulas. Each is evaluated operation by operation in the order
// written, in extended precision, with the constants as the nearest extended
// values of the decimals shown; results are stored as doubles unless noted.
// Storing a result beyond the double range raises EOverflow.
#pragma once

#include "core/number/extended.h"

namespace speise {

// Density of wort, g/cm3, from its gravity in degrees Balling:
// ((0.00001695 * P) * P + 0.00379 * P) + 1.
[[nodiscard]] double BallingToDensity(double gravity_blg);

// CO2 that green beer already holds at temperature T (deg C), v/v:
// ((0.0008492 * T) * T - 0.05875 * T) + 1.711.
[[nodiscard]] double ResidualCarbonation(double temperature_c);

// Carbonation still to be gained: level N minus ResidualCarbonation(T), v/v.
[[nodiscard]] double CarbonationIncrease(double level_vv, double temperature_c);

// Extract left after fermentation, degrees Balling:
// (0.1978 * OG + (-0.10054)) + 0.80946 * FG.
[[nodiscard]] double ResidualExtract(double original_blg, double final_blg);

// Degree of attenuation, %: ((OG - RE) / OG) * 100. OG must not be 0.
[[nodiscard]] double AttenuationDegree(double original_blg, double residual_blg);

// Fermentable sugar in 100 g of reserve, g: (A / 100) * R.
[[nodiscard]] double SugarPer100g(double attenuation_pct, double reserve_blg);

// Fermentable sugar in one litre of reserve, g: (S100 * 10) * density.
[[nodiscard]] double SugarPerLitre(double sugar_per_100g, double density_gcm3);

// Sucrose that raises V dm3 by dC volumes, g: ((dC * 4) * V) / 1.03.
[[nodiscard]] double SucroseNeed(double increase_vv, double volume_dm3);

// Mass of a reserve volume, g: (Vr * density) * 1000. Not stored: the caller
// rounds the extended value to whole grams.
[[nodiscard]] Extended ReserveMass(double reserve_dm3, double density_gcm3);

// Sugar to dissolve into the available reserve, g: (Vr - Va) * SL. Not
// stored: the caller rounds the extended value to whole grams.
[[nodiscard]] Extended SugarToAdd(double needed_dm3, double available_dm3, double sugar_per_litre);

}  // namespace speise
