#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X display with openbox as its window manager, as a
# desktop user would run the program. Both are started here, in a temporary
# folder of their own (never the user's session), and stopped when the command ends.
#   tests/with-display.sh WIDTHxHEIGHT command [arguments...]
# With TAMBUREK_NO_WM=1 the display has no window manager; TAMBUREK_WM names
# another one to run instead of openbox.
set -euo pipefail
size=$1
shift

work=$(mktemp -d)
xvfb=""
wm=""
stop_wm() {
  kill "$wm" 2>/dev/null || return 0
  # openbox 3.6 misses a SIGTERM that comes between its main loop's look for
  # signals and its wait for X, and then sleeps until an X event: the X
  # server's end is one, where openbox has not ended within 2 s.
  for _ in $(seq 40); do
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$wm" 2>/dev/null && [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  wait "$wm" 2>/dev/null || true
}
cleanup() {
  [ -n "$wm" ] && stop_wm
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && { wait "$xvfb" 2>/dev/null || true; }
  "$(dirname "$0")/remove-folder.sh" "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -z "${TAMBUREK_NO_WM:-}" ]; then
  if [ -n "${TAMBUREK_WM:-}" ]; then
    "$TAMBUREK_WM" >"$work/wm.log" 2>&1 &
  else
    openbox --sm-disable >"$work/wm.log" 2>&1 &
  fi
  wm=$!
  # The window manager is ready once it has announced itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "the window manager did not start"; cat "$work/wm.log"; exit 1; }
fi

export QT_QPA_PLATFORM=xcb
# Under the sanitizers: the X keyboard library's strndup of keymap names trips
# the strict string checks, which are meant for the program's own code.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
"$@"
