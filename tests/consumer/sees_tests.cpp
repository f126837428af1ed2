// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a user of speise::core does not reach the tests.
#include "tests/web/case_format.h"
