// SPDX-License-Identifier: GPL-3.0-or-later
// "Otwórz przepis…" in the page: its button and file picker, and every text
// the page's recipe script shows, with the size limit, from the core's
// recipe texts, so the page words nothing of its own.
#pragma once

#include <ostream>

namespace speise::web {

void WriteRecipeOpener(std::ostream& html);

}  // namespace speise::web
