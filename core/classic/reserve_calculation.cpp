// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classic/reserve_calculation.h"

#include <array>
#include <string>

#include "core/classic/control_names.h"
#include "core/classic/formulas.h"
#include "core/number/detail/x87_fast_paths.h"
#include "core/number/number_text.h"
#include "core/number/power_of_ten.h"

namespace speise {
namespace {

using detail::ReservePassState;
#if !defined(SPEISE_SOFT_EXTENDED)
using detail::ReservePassAhead;
using detail::ReservePassUnchecked;
#endif

// The separator is asked for on each read, after the text, so a change of format during a run
// applies from the next field on.
double Read(FieldAccess& fields, std::string_view control) {
  const std::string text = fields.ReadField(control);
  return ReadDouble(text, fields.Format().decimal_separator);
}

void Show(FieldAccess& fields, std::string_view control, Extended value) {
  std::array<char, kShowNumberMaxLength> text{};
  const std::size_t length = ShowNumber(value, fields.Format().decimal_separator, text.data());
  fields.WriteField(control, std::string_view(text.data(), length));
}

// Later steps go on with the rounded double that the field shows, not with the full result: a
// residual of 4.70144 enters the attenuation as 4.7.
double RoundAndStore(double value, int decimals) {
  return RoundTo(Extended(value), decimals).StoreDouble();
}

}  // namespace

void ReserveCalculation(FieldAccess& fields, std::optional<ReserveFigures>* figures) {
  const double og = Read(fields, controls::OG_BN);
  const double fg = Read(fields, controls::FG_BN);
  const double level = Read(fields, controls::nb_okno);
  const double temperature = Read(fields, controls::tp_okno);
  const double volume = Read(fields, controls::vp_okno);
  // Worked out before the gravity check, so an overflow here is raised instead of the notice.
  const double increase = CarbonationIncrease(level, temperature);

  if (fg >= og) {
    fields.ShowNotice(kGravityNotice, kCorrectDataCaption);
    return;
  }
  // Only a warning: the run goes on after the notice.
  if (og > 25) fields.ShowNotice(kRangeWarning, kWarningCaption);

  const double residual = RoundAndStore(ResidualExtract(og, fg), 2);
  Show(fields, controls::RFG_BN, Extended(residual));
  // AttenuationDegree divides by og, so a zero or negative gravity stops here, with the residual
  // extract already shown.
  if (!(og > 0)) return;

  const double attenuation = RoundAndStore(AttenuationDegree(og, residual), 1);
  Show(fields, controls::RAtten, Extended(attenuation));

  if (fields.ReadField(controls::OG_R).empty()) {
    // A reserve gravity of almost nothing, written with the separator in force
    // so that the run can read its own default back.
    const std::array<char, 5> minimal = {'0', fields.Format().decimal_separator, '0', '0', '1'};
    fields.WriteField(controls::OG_R, std::string_view(minimal.data(), minimal.size()));
  }
  const double reserve_gravity = Read(fields, controls::OG_R);

  const double sugar_100g = RoundAndStore(SugarPer100g(attenuation, reserve_gravity), 1);
  Show(fields, controls::RFG_R, Extended(sugar_100g));
  const double reserve_density = BallingToDensity(reserve_gravity);
  const double sugar_litre = RoundAndStore(SugarPerLitre(sugar_100g, reserve_density), 1);
  Show(fields, controls::ZCFw1L, Extended(sugar_litre));

  // Each pass works out the sucrose for the beer plus the reserve of the
  // previous pass, and the reserve whose sugar equals it.
  static const Extended kConverged = DecimalConstant(1, 1);
  // The first pass starts from the beer volume alone, with no reserve and no increment.
  ReservePassState state{volume, 0, 0};
  double combined = 0;
  // Checked: each fault is raised at its own operation, after the fields before it.
  const auto checked_pass = [&] {
    // The names refer to the members of state, so each assignment carries over into the next pass.
    auto& [combined_for_sucrose, increment, reserve] = state;
    combined_for_sucrose = (Extended(combined_for_sucrose) + Extended(increment)).StoreDouble();
    const double sucrose = SucroseNeed(increase, combined_for_sucrose);
    Show(fields, controls::ZC, RoundTo(Extended(sucrose), 2));
    // With no sugar in the reserve the division is skipped and the increment stays as it was. From
    // the starting state that is 0, so combined equals the volume and the loop ends after one
    // pass.
    if (sugar_litre != 0) {
      // The increment is the reserve now needed less the reserve so far. In the example above the
      // passes give about 1.649, 0.136 and 0.011.
      increment = (Extended(sucrose) / Extended(sugar_litre) - Extended(reserve)).StoreDouble();
    }
    reserve = (Extended(reserve) + Extended(increment)).StoreDouble();
    combined = (Extended(combined_for_sucrose) + Extended(increment)).StoreDouble();
  };
#if !defined(SPEISE_SOFT_EXTENDED)
  static const Extended kSucroseDivisor = DecimalConstant(103, 2);
  ReservePassAhead ahead = ReservePassUnchecked(state, increase, sugar_litre, kSucroseDivisor);
#endif
  for (int pass = 1;; ++pass) {
#if !defined(SPEISE_SOFT_EXTENDED)
    // A clean result computed ahead is taken over as it is; otherwise checked_pass works the same
    // pass out from state, so an error comes at its own operation.
    if (ahead.clean) {
      state = ahead.state;
      combined = ahead.combined;
      const Extended shown = Extended::FromBits(ahead.shown);
      // The next pass's arithmetic runs while this one's number is shown.
      ahead = ReservePassUnchecked(state, increase, sugar_litre, kSucroseDivisor);
      Show(fields, controls::ZC, shown);
    } else {
      checked_pass();
      ahead = ReservePassUnchecked(state, increase, sugar_litre, kSucroseDivisor);
    }
#else
    checked_pass();
#endif
    // Tested before convergence. The reserve outputs below are not written, while the last sucrose
    // figure stays on show.
    if (pass == kMaxReservePasses) {
      fields.ShowNotice(kConvergenceNotice, kCorrectDataCaption);
      return;
    }
    // The difference is this pass's increment, so the loop ends once the reserve moves by less
    // than 0.1 dm3, in either direction.
    if ((Extended(combined) - Extended(state.combined_for_sucrose)).Abs() < kConverged) break;
  }
  const double reserve = state.reserve;

  Show(fields, controls::ObRez, RoundTo(Extended(reserve), 2));
  Show(fields, controls::mr_okno, RoundTo(ReserveMass(reserve, reserve_density), 0));
  Show(fields, controls::vps_okno, RoundTo(Extended(combined), 1));
  // Filled before the available reserve is read, so the figures are kept even if that last read
  // raises.
  if (figures != nullptr) {
    *figures = ReserveFigures{reserve, combined, SucroseNeed(increase, state.combined_for_sucrose)};
  }

  const double available = Read(fields, controls::vrdd_okno);
  // With 1 dm3 available the example gives 0.796 * 76.5, rounded to 61 g.
  const double sugar_to_add = RoundTo(SugarToAdd(reserve, available, sugar_litre), 0).StoreDouble();
  // An available reserve larger than needed makes this negative, and the field then gets "0".
  if (sugar_to_add > 0) {
    Show(fields, controls::mcdod_okno, Extended(sugar_to_add));
  } else {
    fields.WriteField(controls::mcdod_okno, "0");
  }
}

}  // namespace speise
