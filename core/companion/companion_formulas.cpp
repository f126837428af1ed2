// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/companion/companion_formulas.h"

#include <cmath>

#include "core/number/errors.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

// In WebAssembly the browser compiles this file's functions at their first
// call, on the page's thread while it starts: optimised for size they
// compile in about half the time. Only the functions defined here: the
// arithmetic they inline is shared with the press and stays fast.
#if defined(__EMSCRIPTEN__)
#pragma clang attribute push(__attribute__((minsize)), apply_to = function)
#endif

namespace speise {
namespace {

struct Constants {
  Extended k1 = Extended(std::int64_t{1});
  Extended k2 = Extended(std::int64_t{2});
  Extended k4 = Extended(std::int64_t{4});
  Extended k5 = Extended(std::int64_t{5});
  Extended k9 = Extended(std::int64_t{9});
  Extended k32 = Extended(std::int64_t{32});
  Extended k100 = Extended(std::int64_t{100});
  Extended k1000 = Extended(std::int64_t{1000});
  // The window's own sucrose yield: 4 g of CO2-forming sucrose per volume and
  // litre over 1.03, as in SucroseNeed.
  Extended k1_03 = DecimalConstant(103, 2);

  // Molar masses, g/mol, from the IUPAC conventional atomic weights
  // (C 12.011, H 1.008, O 15.999): sucrose C12H22O11 342.297, glucose C6H12O6
  // 180.156, its monohydrate C6H12O6.H2O 198.171, each to two decimals.
  Extended kSucroseMolarMass = DecimalConstant(34230, 2);
  Extended kGlucoseMolarMass = DecimalConstant(18016, 2);
  Extended kMonohydrateMolarMass = DecimalConstant(19817, 2);
  // Fermentation: C12H22O11 + H2O -> 4 C2H5OH + 4 CO2 and
  // C6H12O6 -> 2 C2H5OH + 2 CO2 (Gay-Lussac's equation).
  Extended kSucroseCO2 = Extended(std::int64_t{4});
  Extended kGlucoseCO2 = Extended(std::int64_t{2});

  // Natural products: the grams of sucrose whose CO2 a gram gives, its
  // fermentable share times its sugars' CO2 per gram against sucrose's
  // (hexoses 0.950, from the molar masses above).
  // Dry malt extract: the priming table of kotmf.com ("Priming calculator",
  // tools/prime.php) gives Muntons' DME, 75 % apparent and 60 % real
  // attenuation, 6.8 g/l per volume against 3.82 g/l of sucrose: 3.82 / 6.8
  // = 0.56. Extracts ferment differently; a brewer who knows his may scale.
  Extended kMaltExtractShare = DecimalConstant(56, 2);
  // Honey: 82.12 g of sugars in 100 g (USDA National Nutrient Database,
  // "Honey", NDB 19296), nearly all fructose and glucose: 0.8212 * 0.950 =
  // 0.78. Honeys vary by a few percent with their water.
  Extended kHoneyShare = DecimalConstant(78, 2);
  // Brown sugar: 94.5 g of sucrose and 2.5 g of other sugars in 100 g (USDA,
  // "Sugars, brown", NDB 19334): 0.945 + 0.025 * 0.950 = 0.97.
  Extended kBrownSugarShare = DecimalConstant(97, 2);
  // The density of CO2 gas at 0 deg C and 101.325 kPa, g/l (CRC Handbook of
  // Chemistry and Physics): the volumes of the ASBC tables are counted at
  // that state (A. J. deLange, "CO2 Volumes in Beer", 2011).
  Extended kCarbonDioxideDensity = DecimalConstant(1977, 3);

  // Equilibrium pressure of CO2 in beer: the widely published polynomial fit
  // to the ASBC table of CO2 volumes against gauge pressure and temperature,
  // F in deg F, V in volumes, psi gauge.
  Extended kPsi0 = DecimalConstant(-166999, 4);
  Extended kPsiF = DecimalConstant(101059, 7);
  Extended kPsiF2 = DecimalConstant(116512, 8);
  Extended kPsiFV = DecimalConstant(173354, 6);
  Extended kPsiV = DecimalConstant(424267, 5);
  Extended kPsiV2 = DecimalConstant(684226, 7);
  // 1 psi = 0.45359237 kg (the international pound, exact) * 9.80665 m/s^2
  // (standard gravity, exact) / 0.0254^2 m^2 (the inch, exact)
  // = 6894.757293168361336... Pa = 0.068947572931683613... bar (1 bar = 1e5 Pa).
  Extended kBarPerPsi = DecimalConstant(68947572931683613, 18);

  // Balling's alcohol formula: ABW = (p - n) / (2.0665 - 0.010665 p), p the
  // original and n the real extract in deg Balling, as brewing analysis texts
  // give it (2.0665 g of extract yield 1 g of ethanol, 0.9565 g of CO2 and
  // 0.11 g of yeast).
  Extended k2_0665 = DecimalConstant(20665, 4);
  Extended k0_010665 = DecimalConstant(10665, 6);
  // Specific gravity of ethanol at 20/20 deg C: 0.78924 / 0.99820 = 0.7907
  // (densities of ethanol and water at 20 deg C, CRC Handbook of Chemistry
  // and Physics), turning % by weight into % by volume.
  Extended k0_7907 = DecimalConstant(7907, 4);
  // Ethanol from sucrose by Gay-Lussac's equation: 4 * 46.07 / 342.30 = 0.538 g
  // per g (molar masses from the same atomic weights); ethanol's density
  // 0.789 g/ml at 20 deg C (CRC Handbook).
  Extended k0_538 = DecimalConstant(538, 3);
  Extended k0_789 = DecimalConstant(789, 3);

  // The window's BallingToDensity, ((0.00001695 P) P + 0.00379 P) + 1, whose
  // root DensityToBalling takes.
  Extended kDensityA = DecimalConstant(1695, 8);
  Extended kDensityB = DecimalConstant(379, 5);

  // Sean Terrill's alcohol-corrected cubic for the final gravity from
  // refractometer readings (seanterrill.com, "Refractometer FG Results",
  // 2011), fitted to paired hydrometer and refractometer readings, with both
  // readings first divided by the wort correction factor.
  Extended kTerrillOB = DecimalConstant(44993, 7);
  Extended kTerrillFB = DecimalConstant(11774, 6);
  Extended kTerrillOB2 = DecimalConstant(27581, 8);
  Extended kTerrillFB2 = DecimalConstant(12717, 7);
  Extended kTerrillOB3 = DecimalConstant(72800, 10);
  Extended kTerrillFB3 = DecimalConstant(63293, 9);

  // Rounding of the bottle count: the quotient to thousandths.
  int bottle_count_decimals = 3;
};

const Constants& K() {
  static const Constants constants;
  return constants;
}

// The largest whole number not above x.
Extended Floor(Extended x) {
  const Extended whole = x.RoundedToWhole();
  return whole > x ? whole - K().k1 : whole;
}

}  // namespace

Extended SquareRoot(Extended x) {
  if (x.IsZero()) return x;
  if (x.IsNegative()) throw EInvalidOp();
  // The double's root is correctly rounded on every platform, so the start,
  // and with it the result, is the same for either extended type.
  const Extended start(std::sqrt(x.StoreDouble()));
  return (start + x / start) / K().k2;
}

double ReservePerBottle(double bottle_ml, double reserve_dm3, double combined_dm3) {
  const Extended a = Extended(bottle_ml) * Extended(reserve_dm3);
  return (a / Extended(combined_dm3)).StoreDouble();
}

double SucrosePerBottle(double bottle_ml, double increase_vv) {
  const Constants& k = K();
  Extended a = Extended(bottle_ml) / k.k1000;
  a = a * k.k4;
  a = a * Extended(increase_vv);
  return (a / k.k1_03).StoreDouble();
}

double FullBottles(double combined_dm3, double bottle_ml) {
  const Constants& k = K();
  const Extended millilitres = Extended(combined_dm3) * k.k1000;
  const Extended quotient = millilitres / Extended(bottle_ml);
  return Floor(RoundTo(quotient, k.bottle_count_decimals)).StoreDouble();
}

namespace {

// A natural product's share, or nothing for a pure sugar.
const Extended* ShareOf(PrimingSugar sugar) {
  const Constants& k = K();
  switch (sugar) {
    case PrimingSugar::kMaltExtract:
      return &k.kMaltExtractShare;
    case PrimingSugar::kHoney:
      return &k.kHoneyShare;
    case PrimingSugar::kBrownSugar:
      return &k.kBrownSugarShare;
    case PrimingSugar::kSucrose:
    case PrimingSugar::kGlucose:
    case PrimingSugar::kDextroseMonohydrate:
      break;
  }
  return nullptr;
}

}  // namespace

double SucroseShare(PrimingSugar sugar) {
  const Extended* share = ShareOf(sugar);
  return share != nullptr ? share->StoreDouble() : 1;
}

double PerLitre(double grams, double litres) {
  return (Extended(grams) / Extended(litres)).StoreDouble();
}

double CarbonDioxideGramsPerLitre(double level_vv) {
  return (Extended(level_vv) * K().kCarbonDioxideDensity).StoreDouble();
}

double SameCarbonDioxideFrom(PrimingSugar sugar, double sucrose_g) {
  const Constants& k = K();
  if (sugar == PrimingSugar::kSucrose) return sucrose_g;
  if (const Extended* share = ShareOf(sugar)) return (Extended(sucrose_g) / *share).StoreDouble();
  const Extended molar_mass =
      sugar == PrimingSugar::kGlucose ? k.kGlucoseMolarMass : k.kMonohydrateMolarMass;
  Extended co2_mol = Extended(sucrose_g) * k.kSucroseCO2;
  co2_mol = co2_mol / k.kSucroseMolarMass;
  const Extended sugar_mol = co2_mol / k.kGlucoseCO2;
  return (sugar_mol * molar_mass).StoreDouble();
}

double EquilibriumPressurePsi(double level_vv, double temperature_c) {
  const Constants& k = K();
  Extended f = Extended(temperature_c) * k.k9;
  f = f / k.k5;
  f = f + k.k32;
  const Extended v(level_vv);
  Extended psi = k.kPsi0 - k.kPsiF * f;
  psi = psi + (k.kPsiF2 * f) * f;
  psi = psi + (k.kPsiFV * f) * v;
  psi = psi + k.kPsiV * v;
  psi = psi - (k.kPsiV2 * v) * v;
  return psi.StoreDouble();
}

double PsiToBar(double psi) { return (Extended(psi) * K().kBarPerPsi).StoreDouble(); }

double AlcoholByWeight(double original_blg, double residual_blg) {
  const Constants& k = K();
  const Extended og(original_blg);
  const Extended numerator = og - Extended(residual_blg);
  const Extended denominator = k.k2_0665 - k.k0_010665 * og;
  return (numerator / denominator).StoreDouble();
}

double AlcoholByVolume(double abw_pct, double beer_density_gcm3) {
  const Extended a = Extended(abw_pct) * Extended(beer_density_gcm3);
  return (a / K().k0_7907).StoreDouble();
}

double AlcoholAfterPriming(double abv_pct, double beer_dm3, double sucrose_g, double combined_dm3) {
  const Constants& k = K();
  // Alcohol in percent times litres: the beer's own, then the priming's.
  const Extended beer = Extended(abv_pct) * Extended(beer_dm3);
  Extended priming = k.k100 * Extended(sucrose_g);
  priming = priming * k.k0_538;  // g of ethanol
  priming = priming / k.k0_789;  // ml of ethanol
  priming = priming / k.k1000;   // litres
  return ((beer + priming) / Extended(combined_dm3)).StoreDouble();
}

double DensityToBalling(double density_gcm3) {
  const Constants& k = K();
  const Extended d = Extended(density_gcm3) - k.k1;
  Extended discriminant = k.kDensityB * k.kDensityB;
  discriminant = discriminant + (k.k4 * k.kDensityA) * d;
  const Extended denominator = k.kDensityB + SquareRoot(discriminant);
  return ((k.k2 * d) / denominator).StoreDouble();
}

double BrixToBalling(double brix, double correction_factor) {
  return (Extended(brix) / Extended(correction_factor)).StoreDouble();
}

double RefractometerFinalGravity(double original_brix, double final_brix,
                                 double correction_factor) {
  const Constants& k = K();
  const Extended ob = Extended(original_brix) / Extended(correction_factor);
  const Extended fb = Extended(final_brix) / Extended(correction_factor);
  Extended fg = k.k1 - k.kTerrillOB * ob;
  fg = fg + k.kTerrillFB * fb;
  fg = fg + (k.kTerrillOB2 * ob) * ob;
  fg = fg - (k.kTerrillFB2 * fb) * fb;
  fg = fg - ((k.kTerrillOB3 * ob) * ob) * ob;
  fg = fg + ((k.kTerrillFB3 * fb) * fb) * fb;
  return fg.StoreDouble();
}

}  // namespace speise

#if defined(__EMSCRIPTEN__)
#pragma clang attribute pop
#endif
