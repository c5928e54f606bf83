#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing.
#   scripts/deps.sh           what building and running the program need (./run.sh)
#   scripts/deps.sh --tests   that, and the tools of the test suite, the benchmark and the screenshots (./test.sh)
# Touches the network only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev            # Qt 6 Widgets, Gui, Test
  qt6-base-private-dev    # Qt's window-system layer: a minimised dialog mapped anew on Wayland
  qt6-wayland             # runs natively on Wayland desktops
  qt6-translations-l10n   # Qt's own words (context menus, standard buttons) in Polish
  fonts-liberation2       # metric-compatible Times New Roman and Arial faces
  libxcb1-dev             # the settings dialog's title-bar request to X11 window managers
  libfontconfig-dev       # the font configuration is read on a thread of its own while the program starts
  libpulse-dev libsndfile1-dev   # the alert sound: the sound server's client and the sound-file reader
                          # (their headers: the libraries are loaded when the first bell rings)
  sound-theme-freedesktop # the alert sound itself
)
test_packages=(
  xvfb xauth x11-utils    # a virtual display for screenshots and the real-display tests
  openbox                 # a real reparenting window manager on that display
  qt6-gtk-platformtheme gnome-themes-extra   # a dark GNOME desktop for the real-display tests
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0   # a private accessibility bus and a reader of it
  orca speech-dispatcher   # the screen reader whose speech the tests check
  pulseaudio-utils sox    # a private sound server's recorder and a measure of what it heard
  libglib2.0-bin gsettings-desktop-schemas   # GNOME's sound settings, which the program follows, in a private key file
  libxcb-xtest0-dev libxcb-damage0-dev   # the benchmark presses on the display and watches it draw
  xdotool                 # real pointer and keyboard input on that display
  weston                  # a real Wayland compositor for the Wayland tests (headless, and nested on that display)
  gnome-shell gnome-settings-daemon xwayland   # GNOME's Wayland session, headless, for the desktop tests
  kwin-x11 kwin-wayland kwin-style-breeze   # Plasma's window manager and compositor, for the desktop tests
  xdg-desktop-portal xdg-desktop-portal-gnome xdg-desktop-portal-kde   # the desktop portals of those sessions
  imagemagick             # screenshots of that display
  locales                 # the tests make the Polish and English locales in a folder of their own
  man-db groff-base       # the manual pages are rendered under any locale
  desktop-file-utils appstream   # validate the desktop entry and metainfo
  dpkg-dev file lintian reuse    # the Debian package's dependencies, checks and the licensing of every file
)

# The sound server is the one the release's desktops use. The program needs
# one where none is installed; the tests' private server is always this one.
sound_server=(pulseaudio)
. /etc/os-release 2>/dev/null || true
if [ "${ID:-}" = debian ] && [ "${VERSION_ID:-13}" -ge 13 ] 2>/dev/null; then
  sound_server=(pipewire pipewire-pulse wireplumber)
fi
test_packages+=("${sound_server[@]}")
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
installed pulseaudio || installed pipewire-pulse || packages+=("${sound_server[@]}")

case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)   # asks for a password on a terminal, fails clearly without one
else
  echo "error: missing packages (${missing[*]}) and neither root nor sudo is available." >&2
  echo "Install them as an administrator: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
