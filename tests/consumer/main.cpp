// SPDX-License-Identifier: GPL-3.0-or-later
// Uses every public entry point of the core as an outside program would.
#include <cstdio>
#include <map>
#include <string>

#include "core/control_names.h"
#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/field_access.h"
#include "core/formulas.h"
#include "core/number_text.h"
#include "core/reserve_calculation.h"
#include "core/style_list.h"

namespace {

class Fields final : public speise::FieldAccess {
 public:
  std::string ReadField(std::string_view control) override { return texts[std::string(control)]; }
  void WriteField(std::string_view control, std::string_view text) override {
    texts[std::string(control)] = text;
  }
  void ShowNotice(std::string_view, std::string_view) override { ++notices; }
  std::map<std::string, std::string> texts = {{std::string(speise::controls::OG_BN), "12"},
                                              {std::string(speise::controls::FG_BN), "3"},
                                              {std::string(speise::controls::nb_okno), "2,5"},
                                              {std::string(speise::controls::tp_okno), "20"},
                                              {std::string(speise::controls::vp_okno), "20"},
                                              {std::string(speise::controls::OG_R), "12"},
                                              {std::string(speise::controls::vrdd_okno), "0"}};
  int notices = 0;
};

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
  speise::SetDecimalSeparatorFromLocaleSymbol(",");
  const double value = speise::StoreDouble(speise::ReadNumber("2,675"));
  Expect(speise::ShowNumber(speise::RoundTo(speise::Extended(value), 2)) == "2,67", "RoundTo");
  Expect(speise::ShowNumber(speise::Extended(speise::BallingToDensity(12))) == "1,0479208",
         "BallingToDensity");
  try {
    (void)speise::ReadNumber("2.5");
    Expect(false, "EConvertError");
  } catch (const speise::EConvertError& error) {
    Expect(std::string(error.what()) == "'2.5' is not a valid floating point value", "message");
  }
  try {
    (void)speise::StoreDouble(speise::ReadNumber("1e400"));
    Expect(false, "EOverflow");
  } catch (const speise::EMathError& error) {
    Expect(std::string(error.what()) == "Floating point overflow", "overflow message");
  }
  Fields fields;
  speise::ReserveCalculation(fields);
  Expect(fields.texts[std::string(speise::controls::mcdod_okno)] == "137" &&
             fields.texts[std::string(speise::controls::ZC)] == "137,42",
         "calculation");
  Expect(speise::StyleCarbonationList().size() == 98, "style list");
  {
    const speise::ScopedDecimalSeparator separator('.');
    Expect(speise::ReadDouble("1.5") == 1.5, "scoped separator");
  }
  Expect(speise::DecimalSeparator() == ',', "separator restored");
  std::printf("%s\n", failures == 0 ? "consumer ok" : "consumer failed");
  return failures == 0 ? 0 : 1;
}
