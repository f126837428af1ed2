#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a Wayland session: a headless weston, Qt's wayland
# platform. The window must appear on the output, drawn (most of the window is
# its face colour), and the program must stay up until told to end.
# Usage: wayland_window_test.sh path/to/speise
set -uo pipefail
binary=$1
for tool in weston weston-screenshooter convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing (scripts/deps installs weston and imagemagick)"
    exit 1
  fi
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
# No window places kept from an earlier run.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
socket=speise-test-$$
weston=
app=
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  [[ -n $weston ]] && kill "$weston" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# --debug lets weston-screenshooter take the output's picture.
weston --backend=headless-backend.so --socket="$socket" --use-pixman --debug \
  --width=1280 --height=1024 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [[ -S $runtime/$socket ]] && break; sleep 0.05; done
if [[ ! -S $runtime/$socket ]]; then
  echo "FAIL: weston did not start"; cat "$runtime/weston.log"; exit 1
fi
export WAYLAND_DISPLAY=$socket

# Nothing but the desktop's background before the program runs.
count_face() {
  rm -f "$runtime"/wayland-screenshot-*.png
  (cd "$runtime" && weston-screenshooter >/dev/null 2>&1)
  local shot
  shot=$(ls "$runtime"/wayland-screenshot-*.png 2>/dev/null | head -n1)
  [[ -z $shot ]] && { echo 0; return; }
  # The classic window face, clBtnFace of Qt's Windows style.
  convert "$shot" -fill black +opaque '#efefef' -fill white -opaque '#efefef' \
    -format '%[fx:int(mean*w*h)]' info:
}
before=$(count_face)

QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$binary" 2>"$runtime/client.log" &
app=$!
face=0
for _ in $(seq 50); do
  sleep 0.2
  face=$(count_face)
  ((face > 300000)) && break
done

failures=0
if ! kill -0 "$app" 2>/dev/null; then
  echo "FAIL: the program ended by itself"; tail -n 20 "$runtime/client.log"; failures=1
fi
if ! grep -q 'xdg_toplevel@[0-9]*\.set_title("Program do obliczania ilosci rezerwy do refermentacji. 2.1")' \
  "$runtime/client.log"; then
  echo "FAIL: no top-level window with the window's title"; failures=1
fi
# 739 x 732 less the frame: more than 300000 pixels of the face colour.
if ((before > 100000 || face <= 300000)); then
  echo "FAIL: the window is not on the output ($before face pixels before, $face after)"
  failures=1
else
  echo "ok: the window shows on weston ($face face pixels, $before before it started)"
fi
exit "$failures"
