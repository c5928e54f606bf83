#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command beside a private PulseAudio server whose default sink is a
# null sink named "bell" (its monitor, "bell.monitor", can be recorded). The
# server lives in a temporary folder of its own and stops with the command.
#   tests/with-pulse.sh command [arguments...]
set -euo pipefail
work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
pulseaudio --daemonize=no --exit-idle-time=-1 -n --load="module-null-sink sink_name=bell" \
  --load=module-native-protocol-unix --log-target="file:$work/pulse.log" &
server=$!
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl set-default-sink bell
sleep 2   # a new null sink's first recordings are not clean
"$@"
