#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program and its module of extras (the log, recipes, the sheet):
# it starts without the module and the two Qt libraries only the module
# needs, loads them when the log is asked for, and without the module it
# says so in a box and goes on calculating.
# Usage: extras_module_test.sh path/to/speise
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
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME

# What of the extras the running program has mapped.
extras_mapped() {
  grep -oE 'speise-extras\.so|libQt6Sql|libQt6PrintSupport' "/proc/$app/maps" | sort -u | tr '\n' ' '
}

# 1. At start: the window, and none of the extras.
"$binary" &
app=$!
xdotool search --sync --onlyvisible --name "^${title}\$" >/dev/null
mapped=$(extras_mapped)
if [[ -z $mapped ]]; then
  echo "ok: the program starts without the extras"
else
  fail "mapped at start: $mapped"
fi
kill "$app"
wait "$app" 2>/dev/null

# 2. The log asked for: its window, from the module and Qt SQL.
"$binary" --log &
app=$!
if timeout 20 xdotool search --sync --onlyvisible --name '^Dziennik rozlewu$' >/dev/null; then
  echo "ok: the log window opens"
else
  fail "no log window"
fi
mapped=$(extras_mapped)
for wanted in speise-extras.so libQt6Sql; do
  [[ $mapped == *"$wanted"* ]] || fail "$wanted is not loaded with the log ($mapped)"
done
kill "$app"
wait "$app" 2>/dev/null

# 3. The program without its module: a box names the file, and the
# calculator goes on.
alone=$(mktemp -d)
cp "$binary" "$alone/speise"
"$alone/speise" --log &
app=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dziennik, przepisy i karta rozlewu$' |
  head -n1)
if [[ -n $box ]]; then
  echo "ok: a box says the extras are missing"
  xdotool key --window "$box" Return
else
  fail "no box for the missing module"
fi
sleep 0.5
if kill -0 "$app" 2>/dev/null &&
  xdotool search --onlyvisible --name "^${title}\$" >/dev/null; then
  echo "ok: the calculator goes on without them"
else
  fail "the calculator did not go on"
fi
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
app=
rm -rf "$alone"

exit $((failures > 0))
