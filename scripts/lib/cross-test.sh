# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/test-aarch64 and scripts/test-windows (sourced, not run):
# builds GoogleTest from Debian's sources with the cross toolchain, then the
# core and its tests with the cross preset, and runs them through CTest under
# the toolchain's emulator.

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# speise_cross_test ROOT PRESET TOOLCHAIN_FILE [ctest arguments...]
speise_cross_test() {
  local root=$1 preset=$2 toolchain=$3
  shift 3
  local build=$root/build/$preset
  local jobs=${SPEISE_JOBS:-2}
  local gtest=$build/googletest

  # Debian ships GoogleTest as source too: built once per build directory,
  # where the preset looks for it.
  if [[ ! -f $gtest/install/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
      -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest/build" --parallel "$jobs"
    cmake --install "$gtest/build" >/dev/null
  fi

  (cd "$root" && cmake --preset "$preset" >/dev/null)
  (cd "$root" && cmake --build --preset "$preset" --parallel "$jobs")
  # The preset leaves out the outside-program test: a host program, not for a cross build.
  (cd "$root" && ctest --preset "$preset" --parallel "$jobs" "$@")
}
