// SPDX-License-Identifier: GPL-3.0-or-later
// Uses every public entry point of the core as an outside program would.
#include <cstdio>
#include <string>

#include "core/classic/control_names.h"
#include "core/classic/formulas.h"
#include "core/classic/memory_fields.h"
#include "core/classic/reserve_calculation.h"
#include "core/classic/style_list.h"
#include "core/number/errors.h"
#include "core/number/extended.h"
#include "core/number/number_text.h"

namespace {

int failures = 0;

void Expect(bool condition, const char* what) {
  if (!condition) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  speise::SetUpArithmetic();
  const char comma = ',';
  const double value = speise::ReadNumber("2,675", comma).StoreDouble();
  Expect(speise::ShowNumber(speise::RoundTo(speise::Extended(value), 2), comma) == "2,67",
         "RoundTo");
  Expect(speise::ShowNumber(speise::Extended(speise::BallingToDensity(12)), comma) == "1,0479208",
         "BallingToDensity");
  try {
    (void)speise::ReadNumber("2.5", comma);
    Expect(false, "EConvertError");
  } catch (const speise::EConvertError& error) {
    Expect(std::string(error.what()) == "'2.5' is not a valid floating point value", "message");
  }
  try {
    (void)speise::ReadNumber("1e400", '.').StoreDouble();
    Expect(false, "EOverflow");
  } catch (const speise::EMathError& error) {
    Expect(std::string(error.what()) == "Floating point overflow", "overflow message");
  }
  namespace controls = speise::controls;
  speise::MemoryFields fields({{std::string(controls::OG_BN), "12"},
                               {std::string(controls::FG_BN), "3"},
                               {std::string(controls::nb_okno), "2,5"},
                               {std::string(controls::tp_okno), "20"},
                               {std::string(controls::vp_okno), "20"},
                               {std::string(controls::OG_R), "12"},
                               {std::string(controls::vrdd_okno), "0"},
                               {std::string(controls::RFG_BN), ""},
                               {std::string(controls::RAtten), ""},
                               {std::string(controls::RFG_R), ""},
                               {std::string(controls::ZCFw1L), ""},
                               {std::string(controls::ZC), ""},
                               {std::string(controls::ObRez), ""},
                               {std::string(controls::mr_okno), ""},
                               {std::string(controls::vps_okno), ""},
                               {std::string(controls::mcdod_okno), ""}},
                              comma);
  speise::ReserveCalculation(fields);
  Expect(fields.Text(controls::mcdod_okno) == "137" && fields.Text(controls::ZC) == "137,42" &&
             fields.Count("notice") == 0,
         "calculation");
  Expect(speise::StyleCarbonationList().size() == 98, "style list");
  Expect(speise::ReadDouble("1.5", '.') == 1.5, "full stop");
  std::printf("%s\n", failures == 0 ? "consumer ok" : "consumer failed");
  return failures == 0 ? 0 : 1;
}
