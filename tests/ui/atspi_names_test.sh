#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual display with a session bus and the
# accessibility bus: its names read from outside over AT-SPI; then again with
# the companion window open, whose fields carry their names while the classic
# window's tree stays node for node what it was.
# Usage: atspi_names_test.sh path/to/speise
set -uo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/xvfb.sh"
for tool in dbus-launch /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null && [[ ! -x $tool ]]; then
    echo "FAIL: $tool is missing (scripts/deps installs it)"
    exit 1
  fi
done

# No window places kept from an earlier run.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
speise_start_xvfb 1280x1024x24 || exit 1
eval "$(dbus-launch --sh-syntax)"
app=
tree=$(mktemp)
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -f "$tree"
  speise_stop_xvfb
}
trap cleanup EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
"$binary" &
app=$!
/usr/bin/python3 "$here/atspi_names.py" --save-classic "$tree" || exit 1
kill "$app"
wait "$app" 2>/dev/null
"$binary" --companion &
app=$!
/usr/bin/python3 "$here/atspi_names.py" --companion --classic-as "$tree"
