// SPDX-License-Identifier: GPL-3.0-or-later
// What the module's exports share: the page's one field store, the input
// buffer the script writes texts into, and the event buffer a run leaves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "web/module/field_store.h"

namespace speise::web {

FieldStore& Store();
std::string& Input();
// The first length bytes of the input buffer.
std::string_view InputText(std::size_t length);
// Lays out the store's events as speise_run gives them; their length.
std::size_t LayOutEvents();

}  // namespace speise::web
