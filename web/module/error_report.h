// SPDX-License-Identifier: GPL-3.0-or-later
// How the page reports an error that escaped a handler: the caption of its
// box; the text follows the rule every front end shares.
#pragma once

#include <string_view>

#include "core/form/handler_outcome.h"

namespace speise::web {

// The application title, the caption of every error report.
inline constexpr std::string_view kApplicationTitle = "speise";

}  // namespace speise::web
