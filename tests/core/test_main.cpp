// SPDX-License-Identifier: GPL-3.0-or-later
// The core's tests start as every program of the core does.
#include <gtest/gtest.h>

#include "core/number/extended.h"

int main(int argc, char** argv) {
  speise::SetUpArithmetic();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
