// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a field text, under either separator: a value or a conversion
// error, nothing else; a value shown and read back shows the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number/errors.h"
#include "core/number/extended.h"
#include "core/number/number_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  speise::SetUpArithmetic();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  speise::Extended value;
  try {
    value = speise::ReadNumber(text, separator);
  } catch (const speise::EConvertError& error) {
    Check(error.Message() == "'" + std::string(text) + "' is not a valid floating point value");
    return 0;
  }
  double stored = 0;
  try {
    stored = value.StoreDouble();
  } catch (const speise::EOverflow&) {
    return 0;
  }
  const std::string shown = speise::ShowNumber(speise::Extended(stored), separator);
  Check(shown.size() <= speise::kShowNumberMaxLength);
  double again = 0;
  try {
    again = speise::ReadNumber(shown, separator).StoreDouble();
  } catch (const speise::EOverflow&) {
    // Only the few doubles that round up past the largest one to 15 digits.
    Check(stored > 1.797693134862315e308 || stored < -1.797693134862315e308);
    return 0;
  }
  Check(speise::ShowNumber(speise::Extended(again), separator) == shown);
  return 0;
}
