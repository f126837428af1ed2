#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same digits: one case file of random and edge inputs, run by the trace
# driver built for this machine and by the same driver in WebAssembly under
# node; the two outputs must be the same bytes.
#   same_digits_test.sh MAKE_CASES NATIVE_DRIVER WASM_DRIVER_JS WORK_DIR
# SPEISE_WEB_DIFF_SEED and SPEISE_WEB_DIFF_SCALE change the cases.
set -euo pipefail
make_cases=$1 native=$2 wasm=$3 work=$4
seed="${SPEISE_WEB_DIFF_SEED:-20261215}"
scale="${SPEISE_WEB_DIFF_SCALE:-1}"
mkdir -p "$work"
"$make_cases" "$seed" "$scale" "$work/cases.txt"
"$native" "$work/cases.txt" "$work/native.txt"
node "$wasm" "$work/cases.txt" "$work/wasm.txt"
echo "seed $seed: $(grep -c . "$work/cases.txt") cases, $(grep -c . "$work/native.txt") trace lines"

# Both sides ran the cases, not an empty file: the worked example is there.
grep -q '^W mcdod_okno 137$' "$work/native.txt" || { echo "the worked example is missing from the trace"; exit 1; }
grep -q '^V Reserve500 1 41$' "$work/native.txt" || { echo "the companion's worked example is missing from the trace"; exit 1; }

if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
  echo "WebAssembly and native traces differ (seed $seed):"
  diff "$work/native.txt" "$work/wasm.txt" | head -40
  exit 1
fi
echo "identical"
