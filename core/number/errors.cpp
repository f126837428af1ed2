// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number/errors.h"

namespace speise {

EConvertError EConvertError::ForText(std::string_view text) {
  std::string message;
  // The quotes and fixed words add 38 bytes, so with 40 spare the appends below never reallocate.
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return EConvertError(message);
}

}  // namespace speise
