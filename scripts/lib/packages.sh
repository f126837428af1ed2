# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages given that are not installed yet; nothing when
# all are there. Sourced by the scripts that need packages (not run).
speise_install_missing() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    speise_apt_get update -q
    speise_apt_get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# apt-get (through sudo unless root) that waits up to ten minutes for another
# package manager (an automatic update, another script) instead of failing at
# once. DPkg::Lock::Timeout covers dpkg's locks; the lock of the package lists
# that apt-get update takes it does not (apt 2.6), so that one is tried again.
speise_apt_get() {
  local sudo=() errors status
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  errors=$(mktemp)
  local until=$((SECONDS + 600)) told=false
  while true; do
    status=0
    # Through env: sudo drops the caller's environment.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$errors" ||
      status=$?
    if ((status != 0 && SECONDS < until)) && grep -q '^E: Unable to lock directory' "$errors"; then
      $told || echo "Waiting for another package manager: $(grep -m1 '^E: Could not get lock' "$errors")"
      told=true
      sleep 5
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
  done
}

# What each kind of work needs; every script installs only its own lists.
speise_build_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev)
speise_desktop_packages=(qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libqt6sql6-sqlite)
# The window's face: the classic font, and the scalable stand-ins.
speise_font_packages=(fonts-wine fonts-liberation fonts-dejavu-core)
# Real displays for the window's tests and screenshots: X, Wayland, AT-SPI.
speise_display_packages=(
  xvfb xauth x11-apps x11-utils xdotool openbox imagemagick
  at-spi2-core python3-pyatspi dbus-x11
  weston qt6-wayland
  poppler-utils  # reads the printed sheet back: pdfinfo, pdftotext, pdftoppm
)
