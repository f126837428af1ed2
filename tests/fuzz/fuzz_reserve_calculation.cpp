// SPDX-License-Identifier: GPL-3.0-or-later
// Any seven field texts: the calculation ends normally (completion, a notice or
// the early stop) or with a conversion or arithmetic error, never otherwise,
// and writes only its own output fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "core/control_names.h"
#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/field_access.h"
#include "core/reserve_calculation.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::array<std::string_view, 7> kInputs = {
    speise::controls::OG_BN,    speise::controls::FG_BN,   speise::controls::nb_okno,
    speise::controls::tp_okno,  speise::controls::vp_okno, speise::controls::OG_R,
    speise::controls::vrdd_okno};

class Fields final : public speise::FieldAccess {
 public:
  std::string ReadField(std::string_view control) override {
    const auto found = texts.find(control);
    Check(found != texts.end());
    return found->second;
  }
  void WriteField(std::string_view control, std::string_view text) override {
    Check(control != speise::controls::OG_BN && control != speise::controls::FG_BN &&
          control != speise::controls::vrdd_okno);
    if (control == speise::controls::ZC) ++sucrose_writes;
    texts[std::string(control)] = text;
  }
  void ShowNotice(std::string_view, std::string_view) override { ++notices; }

  std::map<std::string, std::string, std::less<>> texts;
  int sucrose_writes = 0;
  int notices = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  speise::SetUpArithmetic();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const speise::ScopedDecimalSeparator separator((data[0] & 1) != 0 ? ',' : '.');
  Fields fields;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const std::string_view control : kInputs) {
    const std::size_t end = rest.find('\n');
    fields.texts[std::string(control)] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  try {
    speise::ReserveCalculation(fields);
  } catch (const speise::EConvertError&) {
  } catch (const speise::EMathError&) {
  }
  Check(fields.sucrose_writes <= speise::kMaxReservePasses);
  Check(fields.notices <= 2);
  return 0;
}
