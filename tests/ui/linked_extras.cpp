// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run the log, recipes and the sheet linked in, not from
// the module the program loads: from their first command on.
#include "ui/extras/linked_extras.h"

namespace {

const bool kLinked = [] {
  speise::SetExtrasSource(&speise::LinkedExtras);
  return true;
}();

}  // namespace
