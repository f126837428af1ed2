#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a 640x480 virtual X display, with no window manager and
# under openbox: the window is moved and cut to the screen, frame included,
# so that its close box and every part of it can be reached.
# Usage: small_screen_test.sh path/to/speise
set -uo pipefail
binary=$1
title='Program do obliczania ilosci rezerwy do refermentacji. 2.1'
source "$(dirname "$0")/x11_test_setup.sh"
speise_x11_test_setup 640x480x24

failures=0
check() {
  local what=$1 window got
  "$binary" &
  app=$!
  window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
  sleep 0.5
  got=$(speise_outer_geometry "$window")
  if [[ $got == "0 0 640 480" ]]; then
    echo "ok: $what: the window fills the 640x480 screen, frame included"
  else
    echo "FAIL: $what: outer geometry (x y w h) is '$got', expected '0 0 640 480'"
    failures=$((failures + 1))
  fi
  kill "$app"
  wait "$app" 2>/dev/null
  app=
}

check "no window manager"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5
check "openbox"
exit $((failures > 0))
