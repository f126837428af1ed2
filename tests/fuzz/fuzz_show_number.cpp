// SPDX-License-Identifier: GPL-3.0-or-later
// Any double bits: ShowNumber writes at most 15 significant digits in one of
// its three layouts, and the text reads back to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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
  if (size < sizeof(double)) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;
  const char separator = size > sizeof(double) && (data[sizeof(double)] & 1) != 0 ? ',' : '.';
  const std::string text = speise::ShowNumber(speise::Extended(value), separator);
  Check(!text.empty() && text.size() <= speise::kShowNumberMaxLength);
  int digits = 0;
  bool in_exponent = false;
  for (const char c : text) {
    if (c == 'E') in_exponent = true;
    if (!in_exponent && c >= '0' && c <= '9') ++digits;
  }
  Check(digits <= 15 + 4);  // 15 significant digits and up to "0.000"
  Check(text.back() != separator);
  try {
    const double back = speise::ReadNumber(text, separator).StoreDouble();
    Check(speise::ShowNumber(speise::Extended(back), separator) == text);
    Check(std::fabs(back - value) <= std::fabs(value) * 1e-14);
  } catch (const speise::EOverflow&) {
    Check(std::fabs(value) > 1.797693134862315e308);
  }
  return 0;
}
