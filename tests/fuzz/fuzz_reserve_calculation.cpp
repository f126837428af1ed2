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
#include <utility>

#include "core/classic/control_names.h"
#include "core/classic/memory_fields.h"
#include "core/classic/reserve_calculation.h"
#include "core/number/errors.h"
#include "core/number/extended.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::array<std::string_view, 7> kInputs = {
    speise::controls::OG_BN,    speise::controls::FG_BN,   speise::controls::nb_okno,
    speise::controls::tp_okno,  speise::controls::vp_okno, speise::controls::OG_R,
    speise::controls::vrdd_okno};
constexpr std::array<std::string_view, 9> kOutputs = {
    speise::controls::RFG_BN,  speise::controls::RAtten,   speise::controls::RFG_R,
    speise::controls::ZCFw1L,  speise::controls::ZC,       speise::controls::ObRez,
    speise::controls::mr_okno, speise::controls::vps_okno, speise::controls::mcdod_okno};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  speise::SetUpArithmetic();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  speise::MemoryFields::Texts texts;
  for (const std::string_view control : kOutputs) texts.emplace(control, "");
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const std::string_view control : kInputs) {
    const std::size_t end = rest.find('\n');
    texts.insert_or_assign(std::string(control), std::string(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // A field it does not hold raises std::out_of_range, which ends the run.
  speise::MemoryFields fields(std::move(texts), (data[0] & 1) != 0 ? ',' : '.');
  try {
    speise::ReserveCalculation(fields);
  } catch (const speise::EConvertError&) {
  } catch (const speise::EMathError&) {
  }
  Check(fields.Count("write ZC ") <= speise::kMaxReservePasses);
  Check(fields.Count("notice") <= 2);
  for (const std::string_view input :
       {speise::controls::OG_BN, speise::controls::FG_BN, speise::controls::vrdd_okno}) {
    Check(fields.Count("write " + std::string(input) + " ") == 0);
  }
  return 0;
}
