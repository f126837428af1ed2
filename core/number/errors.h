// SPDX-License-Identifier: GPL-3.0-or-later
// The failures of the calculator. Each carries the message that the error
// report shows; no part of the core catches one for the user.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace speise {

// Base of every error the calculator raises.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}

  // The message shown, whole: unlike what(), it keeps any NUL byte of a text.
  [[nodiscard]] const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A field text that is not a number (or whose value is beyond the extended range).
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  // "'<text>' is not a valid floating point value", the text exactly as given.
  [[nodiscard]] static EConvertError ForText(std::string_view text);
};

// Faults of the arithmetic itself.
class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

// A result, or a value stored as a double, beyond the range of its format.
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// A whole number outside the signed 64-bit range, or an undefined operation.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// Division of a non-zero value by zero.
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

}  // namespace speise
