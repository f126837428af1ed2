// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a user of speise::core does not reach the window.
#include "ui/form_fields.h"
