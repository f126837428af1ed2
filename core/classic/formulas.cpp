// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/formulas.h"

#include "core/number/power_of_ten.h"

namespace speise {
namespace {

// Computes the brewing formulas one operation at a time on Extended values, so rounding follows
// the written order. Arguments are widened from double, decimal factors come from one shared table
// built on first use, and only the final value is narrowed with StoreDouble, except in the two
// mass formulas, which hand the Extended itself to the caller. CarbonationIncrease alone builds on
// another formula here.
struct Constants {
  Extended k0_00001695 = DecimalConstant(1695, 8);
  Extended k0_00379 = DecimalConstant(379, 5);
  Extended k0_0008492 = DecimalConstant(8492, 7);
  Extended k0_05875 = DecimalConstant(5875, 5);
  Extended k1_711 = DecimalConstant(1711, 3);
  Extended k0_1978 = DecimalConstant(1978, 4);
  // The sign belongs to the constant, -10054 / 10^5, so ResidualExtract adds it.
  Extended kMinus0_10054 = DecimalConstant(-10054, 5);
  Extended k0_80946 = DecimalConstant(80946, 5);
  Extended k1_03 = DecimalConstant(103, 2);
  Extended k1 = Extended(std::int64_t{1});
  Extended k4 = Extended(std::int64_t{4});
  Extended k10 = Extended(std::int64_t{10});
  Extended k100 = Extended(std::int64_t{100});
  Extended k1000 = Extended(std::int64_t{1000});
};

// Built once, on the first call, so the table does not depend on the initialization order of other
// files' globals.
const Constants& K() {
  static const Constants constants;
  return constants;
}

}  // namespace

// At 12 degrees: 0.0024408 + 0.04548 + 1, about 1.04792.
double BallingToDensity(double gravity_blg) {
  const Constants& k = K();
  const Extended p(gravity_blg);
  Extended a = k.k0_00001695 * p;
  a = a * p;
  const Extended b = k.k0_00379 * p;
  return ((a + b) + k.k1).StoreDouble();
}

double ResidualCarbonation(double temperature_c) {
  const Constants& k = K();
  const Extended t(temperature_c);
  Extended a = k.k0_0008492 * t;
  a = a * t;
  const Extended b = k.k0_05875 * t;
  return ((a - b) + k.k1_711).StoreDouble();
}

double CarbonationIncrease(double level_vv, double temperature_c) {
  // The held part is already rounded to double here; subtracting the unrounded Extended could
  // change the last bits.
  const double held = ResidualCarbonation(temperature_c);
  return (Extended(level_vv) - Extended(held)).StoreDouble();
}

double ResidualExtract(double original_blg, double final_blg) {
  const Constants& k = K();
  Extended a = k.k0_1978 * Extended(original_blg);
  a = a + k.kMinus0_10054;
  const Extended b = k.k0_80946 * Extended(final_blg);
  return (a + b).StoreDouble();
}

// OG 12 and residual 4.7 give 7.3 / 12 * 100, about 60.83.
double AttenuationDegree(double original_blg, double residual_blg) {
  const Extended og(original_blg);
  Extended a = og - Extended(residual_blg);
  a = a / og;
  return (a * K().k100).StoreDouble();
}

double SugarPer100g(double attenuation_pct, double reserve_blg) {
  const Extended a = Extended(attenuation_pct) / K().k100;
  return (a * Extended(reserve_blg)).StoreDouble();
}

double SugarPerLitre(double sugar_per_100g, double density_gcm3) {
  const Extended a = Extended(sugar_per_100g) * K().k10;
  return (a * Extended(density_gcm3)).StoreDouble();
}

double SucroseNeed(double increase_vv, double volume_dm3) {
  const Constants& k = K();
  Extended a = Extended(increase_vv) * k.k4;
  a = a * Extended(volume_dm3);
  return (a / k.k1_03).StoreDouble();
}

Extended ReserveMass(double reserve_dm3, double density_gcm3) {
  const Extended a = Extended(reserve_dm3) * Extended(density_gcm3);
  return a * K().k1000;
}

// Negative when more reserve is available than needed; the sign is left for the caller to handle.
Extended SugarToAdd(double needed_dm3, double available_dm3, double sugar_per_litre) {
  const Extended a = Extended(needed_dm3) - Extended(available_dm3);
  return a * Extended(sugar_per_litre);
}

}  // namespace speise
