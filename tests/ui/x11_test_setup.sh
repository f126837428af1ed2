# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up the real-display tests share (sourced): the tools they need, a
# virtual X display of the given size, no program or window manager left
# behind. A missing tool is a failure, never a skip: the scripts install them.
#   speise_x11_test_setup WxHxD
# Afterwards a test sets $app and $wm to the processes it starts.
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
  source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
  speise_start_xvfb "$1" || exit 1
  trap speise_x11_test_cleanup EXIT
  export QT_QPA_PLATFORM=xcb
}
