# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up the real-display tests share (sourced): the tools they need, a
# virtual X display of the given size, no program or window manager left
# behind. A missing tool is a failure, never a skip: the scripts install them.
#   speise_x11_test_setup WxHxD
# Afterwards a test sets $app and $wm to the processes it starts.
#   speise_outer_geometry WINDOW   a window's outer rectangle, frame included:
#                                  x y width height
wm=
app=

speise_x11_test_cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  [[ -n $wm ]] && kill "$wm" 2>/dev/null
  speise_stop_xvfb
}

speise_x11_test_setup() {
  local tool
  for tool in Xvfb xdotool xwininfo xprop openbox; do
    if ! command -v "$tool" >/dev/null; then
      echo "FAIL: $tool is missing (scripts/deps installs it)"
      exit 1
    fi
  done
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  # The program keeps its windows' places between runs: each test starts from
  # none, whatever an earlier test or the user left.
  XDG_CONFIG_HOME=$(mktemp -d)
  export XDG_CONFIG_HOME
  source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
  speise_start_xvfb "$1" || exit 1
  trap speise_x11_test_cleanup EXIT
  export QT_QPA_PLATFORM=xcb
}

speise_outer_geometry() {
  local window=$1 x y w h extents left=0 right=0 top=0 bottom=0
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
  [[ -n $extents ]] && read -r left right top bottom <<<"$extents"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
