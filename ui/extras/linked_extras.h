// SPDX-License-Identifier: GPL-3.0-or-later
// The module's entry, and the same commands for a program that links them in
// (the tests): SetExtrasSource(&LinkedExtras).
#pragma once

#include <QtGlobal>

#include "ui/extras/extras.h"

extern "C" Q_DECL_EXPORT speise::Extras* speise_extras();

namespace speise {

[[nodiscard]] ExtrasFound LinkedExtras();

}  // namespace speise
