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
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# What each kind of work needs; every script installs only its own lists.
speise_build_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev)
speise_desktop_packages=(qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n)
# The window's face: the classic font, and the scalable stand-ins.
speise_font_packages=(fonts-wine fonts-liberation fonts-dejavu-core)
# Real displays for the window's tests and screenshots: X, Wayland, AT-SPI.
speise_display_packages=(
  xvfb xauth x11-apps x11-utils xdotool openbox imagemagick
  at-spi2-core python3-pyatspi dbus-x11
  weston qt6-wayland
)
