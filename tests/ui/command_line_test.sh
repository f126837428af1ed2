#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line: --help and --version answer on standard
# output without a display; without a usable display one line on standard
# error names it and the exit code is 1; Qt's options and their values are
# Qt's, and other arguments are ignored.
# Usage: command_line_test.sh path/to/speise version
set -uo pipefail
binary=$1
version=$2
needs=': the program needs a graphical session'

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

out=$(mktemp)
err=$(mktemp)
# No window places kept from an earlier run.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -f "$out" "$err"' EXIT

# Runs the program with no display of any kind, plus the given environment.
# run ENV... -- ARGS...
run() {
  local environment=()
  while [[ $1 != -- ]]; do
    environment+=("$1")
    shift
  done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${environment[@]}" \
    timeout 20 "$binary" "$@" >"$out" 2>"$err"
  status=$?
}

# expect WHAT STATUS STDOUT-FIRST-LINE STDERR: STDERR is the whole of it.
expect() {
  local what=$1 want_status=$2 want_out=$3 want_err=$4
  local got_out got_err
  got_out=$(head -n1 "$out")
  got_err=$(cat "$err")
  [[ $status -eq $want_status ]] || fail "$what: exit code $status, expected $want_status"
  [[ $got_out == "$want_out" ]] || fail "$what: standard output begins '$got_out', expected '$want_out'"
  [[ $got_err == "$want_err" ]] || fail "$what: standard error is '$got_err', expected '$want_err'"
  echo "done: $what"
}

run -- --help
expect "--help" 0 "Usage: speise [--companion] [--log] [Qt options]" ""
grep -q -- '--version' "$out" || fail "--help does not mention --version"
grep -q -- '--companion' "$out" || fail "--help does not mention --companion"
grep -q '"Dodatkowe obliczenia"' "$out" || fail "--help does not name the companion window"
grep -q -- '--log' "$out" || fail "--help does not mention --log"
grep -q 'log.sqlite' "$out" || fail "--help does not say what the program keeps"

run -- --version
expect "--version" 0 "speise $version" ""
grep -q 'GPL-3.0-or-later' "$out" || fail "--version does not give the licence"

# The first of the two decides, whatever else is there; a display is not opened.
run DISPLAY=:77 -- -style fusion foo --version --help
expect "--version before --help, among other arguments" 0 "speise $version" ""

# A help text that cannot be written is a failure.
"$binary" --help >/dev/full 2>/dev/null
status=$?
[[ $status -eq 1 ]] || fail "--help into a full device: exit code $status, expected 1"
echo "done: --help into a full device"

if [[ -e /tmp/.X11-unix/X77 ]]; then
  fail "display :77 exists here; the test needs it unreachable"
fi
run DISPLAY=:77 --
expect "DISPLAY=:77, unreachable" 1 "" "speise: cannot open display \":77\"$needs"

run --
expect "no DISPLAY" 1 "" "speise: cannot open a display (DISPLAY is not set)$needs"

# Qt's -display takes the place of DISPLAY.
run DISPLAY=:77 -- -display :78
expect "-display :78" 1 "" "speise: cannot open display \":78\"$needs"

runtime=$(mktemp -d)
run QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=speise-test-nowhere XDG_RUNTIME_DIR="$runtime" --
expect "unreachable Wayland display" 1 "" "speise: cannot open Wayland display \"speise-test-nowhere\"$needs"
rmdir "$runtime"

# "--help" as the value of Qt's -title is not a request for help, "foo" is
# ignored, and -platform chooses Qt's plugin: the window starts offscreen and
# is still running when timeout ends it.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$binary" foo -title --help \
  -platform offscreen >"$out" 2>/dev/null
status=$?
[[ $status -eq 124 ]] ||
  fail "-platform offscreen among other arguments: exit code $status, expected 124 (still running)"
grep -q Usage "$out" && fail "the value of -title was taken for --help"
echo "done: Qt's options and other arguments"

# --companion opens the companion beside the window; the program runs on.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$binary" --companion \
  -platform offscreen >"$out" 2>/dev/null
status=$?
[[ $status -eq 124 ]] || fail "--companion: exit code $status, expected 124 (still running)"
echo "done: --companion"

exit $((failures > 0))
