#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows benchmark, under Wine: the deployed program against a bare Qt
# window built the same way (start to a mapped window, peak memory), and the
# setup's and the installed folder's sizes. After ./test.sh --windows, which
# leaves build-windows/ with its deployed folder and setup. Prints the rows of
# the table. Everything runs in the Debian 13 root, on a private X display in
# a private Wine prefix, both ended here.
#   bench/windows.sh [STARTS]
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-21}
if [ "${TAMBUREK_INSIDE_ROOT:-}" != 1 ]; then
  exec scripts/cross-root --packages "wine wine64 xvfb xauth python3 python3-xlib python3-fonttools fonts-wine" -- \
    env TAMBUREK_INSIDE_ROOT=1 "$0" "$@"
fi
build=build-windows
[ -d "$build/deploy" ] && [ -f "$build/tamburek_bare.exe" ] || { echo "error: run ./test.sh --windows first" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cp -a "$build/deploy" "$work/folder"
cp "$build/tamburek_bare.exe" "$work/folder/"
wineboot -i >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
scripts/windows/windows-faces "$WINEPREFIX/drive_c/windows/Fonts"
for font in "$WINEPREFIX"/drive_c/windows/Fonts/*.ttf; do
  name=$(basename "$font")
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v "${name%.ttf} (TrueType)" /t REG_SZ \
    /d "$name" /f >/dev/null 2>&1
done
wineserver -w
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY=$display
# One Wine server for every start, as on a running Windows.
wineserver -p
# A first start of each, unmeasured: Wine fills its caches once.
python3 bench/windows_bench.py "$work/folder" 1 >/dev/null
python3 bench/windows_bench.py "$work/folder" "$starts"
setup=$(ls "$build"/TamburekPlus-*-setup.exe)
echo "| the setup, $(basename "$setup") | $(( $(stat -c %s "$setup") / 1024 )) KiB | | | ≤ 20 MiB |"
echo "| the installed folder | $(du -sk "$build/deploy" | cut -f1) KiB | | | – |"
