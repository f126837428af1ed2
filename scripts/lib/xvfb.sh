# SPDX-License-Identifier: GPL-3.0-or-later
# One way to start a virtual X display for the scripts and tests (sourced):
# Xvfb picks a free display itself (-displayfd), so parallel runs never
# collide.
#   speise_start_xvfb [WxHxD]   starts it and exports DISPLAY
#   speise_stop_xvfb            stops it
speise_xvfb_pid=

speise_start_xvfb() {
  local screen=${1:-1280x1024x24} display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  speise_xvfb_pid=$!
  local _
  for _ in $(seq 200); do
    [[ -s $display_file ]] && break
    sleep 0.05
  done
  if [[ ! -s $display_file ]]; then
    rm -f "$display_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=:$(head -n1 "$display_file")
  export DISPLAY
  rm -f "$display_file"
}

speise_stop_xvfb() {
  [[ -n $speise_xvfb_pid ]] && kill "$speise_xvfb_pid" 2>/dev/null
  speise_xvfb_pid=
}
