#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command beside a private sound server (tests/sound-server.sh: the
# release's own, PipeWire or PulseAudio) whose default sink is a null sink
# named "bell" (its monitor, "bell.monitor", can be recorded). The server lives
# in a temporary folder of its own and stops with the command.
#   tests/with-pulse.sh command [arguments...]
set -euo pipefail
work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  "$(dirname "$0")/remove-folder.sh" "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
"$(dirname "$0")/sound-server.sh" "$work" &
server=$!
for _ in $(seq 100); do
  [ "$(pactl get-default-sink 2>/dev/null)" = bell ] && break
  sleep 0.1
done
sleep 2   # a new null sink's first recordings are not clean
"$@"
