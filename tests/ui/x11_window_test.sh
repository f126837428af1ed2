#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display: where its window appears and how
# big it is, with no window manager and under openbox, the icon it gives the
# desktop, and that the close box and "Koniec" (with an unreadable field) end
# it with exit code 0 and no report.
# Usage: x11_window_test.sh path/to/speise
set -uo pipefail
binary=$1
title='Program do obliczania ilosci rezerwy do refermentacji. 2.1'
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

source "$(dirname "$0")/x11_test_setup.sh"
speise_x11_test_setup 1280x1024x24

start_app() {
  "$binary" &
  app=$!
  window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
  sleep 0.5  # let the window manager frame it and the program answer
}

# Ends the program and checks that it went with exit code 0.
expect_exit_0() {
  local what=$1 code=
  for _ in $(seq 100); do
    if ! kill -0 "$app" 2>/dev/null; then
      wait "$app"
      code=$?
      break
    fi
    sleep 0.05
  done
  if [[ -z $code ]]; then
    fail "$what: the program did not end"
    kill "$app"
  elif [[ $code -ne 0 ]]; then
    fail "$what: exit code $code"
  else
    echo "ok: $what ends with exit code 0"
  fi
  app=
}

check_geometry() {
  local what=$1 got
  got=$(speise_outer_geometry "$window")
  if [[ $got == "247 115 739 732" ]]; then
    echo "ok: $what: window at 247,115, outer size 739x732"
  else
    fail "$what: outer geometry (x y w h) is '$got', expected '247 115 739 732'"
  fi
}

# 1. No window manager; then "Koniec" with letters in nb_okno.
start_app
check_geometry "no window manager"
# The window carries the icon drawn for each small size, so that a panel or a
# switcher need not scale one.
icon_sizes=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x \n' |
  awk '{print $1 "x" $3}' | sort -n | paste -sd' ')
if [[ $icon_sizes == "16x16 24x24 32x32 48x48" ]]; then
  echo "ok: the window's icon at 16, 24, 32 and 48 px"
else
  fail "the window's icon sizes are '$icon_sizes', expected '16x16 24x24 32x32 48x48'"
fi
xdotool windowfocus --sync "$window"
sleep 0.2
xdotool mousemove 862 463 click 1   # into nb_okno (600,343 in the window)
xdotool key ctrl+a type abc
sleep 0.2
if xdotool search --onlyvisible --name '^speise$' >/dev/null 2>&1; then fail "typing into nb_okno was reported"; fi
xdotool mousemove 908 743 click 1   # "Koniec" (624,616 in the window)
expect_exit_0 "Koniec with an unreadable field"

# 2. Under openbox: the frame is part of the outer size; then the close box.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5
start_app
check_geometry "openbox"
xdotool windowactivate --sync "$window" key alt+F4
expect_exit_0 "closing the window"

exit $((failures > 0))
