#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program and its companion under openbox on screens of common
# sizes, the companion opened at start (--companion) and by F2: the classic
# window stays at 247,115 at 739x732, and the companion lies wholly on the
# screen without covering any of it, frames included.
# Usage: companion_placement_test.sh path/to/speise
set -uo pipefail
binary=$1
title='Program do obliczania ilosci rezerwy do refermentacji. 2.1'
companion_title='Dodatkowe obliczenia'
here=$(dirname "$0")
source "$here/x11_test_setup.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# screen (WxH) and how the companion is opened: "start" or "F2".
check() {
  local screen=$1 opening=$2 what classic companion cx cy cw ch x y w h
  what="$screen, opened at $opening"
  speise_x11_test_setup "${screen}x24"
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
  if [[ $opening == start ]]; then
    "$binary" --companion &
    app=$!
    classic=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
  else
    "$binary" &
    app=$!
    classic=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)
    sleep 0.5
    xdotool windowactivate --sync "$classic" key F2
  fi
  companion=$(xdotool search --sync --onlyvisible --name "^${companion_title}\$" | head -n1)
  sleep 1  # let the window manager frame both and the companion settle
  read -r cx cy cw ch <<<"$(speise_outer_geometry "$classic")"
  read -r x y w h <<<"$(speise_outer_geometry "$companion")"
  if [[ "$cx $cy $cw $ch" != "247 115 739 732" ]]; then
    fail "$what: the classic window is at '$cx $cy $cw $ch', expected '247 115 739 732'"
  fi
  local sw=${screen%x*} sh=${screen#*x}
  if ((x < 0 || y < 0 || x + w > sw || y + h > sh)); then
    fail "$what: the companion '$x $y $w $h' sticks out of the screen"
  elif ((x < cx + cw && cx < x + w && y < cy + ch && cy < y + h)); then
    fail "$what: the companion '$x $y $w $h' covers the classic window"
  else
    echo "ok: $what: the companion is at '$x $y $w $h', beside the classic window"
  fi
  kill "$app"
  wait "$app" 2>/dev/null
  app=
  kill "$wm"
  wait "$wm" 2>/dev/null
  wm=
  speise_stop_xvfb
}

for screen in 1280x1024 1400x1000 1920x1200; do
  for opening in start F2; do
    check "$screen" "$opening"
  done
done
exit $((failures > 0))
