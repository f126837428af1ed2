// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: code that names a control its window's table lacks.
// Built only by its test, which expects the table's own complaint.
#include <cstddef>

#include "core/classic/window_table.h"
#include "core/companion/companion_table.h"

#if defined(SPEISE_MISSPELT_CLASSIC)
constexpr std::size_t kIndex = speise::window::Table::kIndex<"OG_BM">;
#else
constexpr std::size_t kIndex = speise::companion::Table::kIndex<"StorageTmp">;
#endif

int main() { return static_cast<int>(kIndex); }
