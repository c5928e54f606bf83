#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs, in the foreground, a private sound server of the kind the release's
# desktops use, in the environment's XDG_RUNTIME_DIR: PipeWire with its session
# manager and its PulseAudio service (Debian 13) or PulseAudio (Debian 12). Its
# clients speak PulseAudio's protocol either way. Once it answers, its default
# sink is a null sink named "bell" whose monitor, "bell.monitor", can be
# recorded. Ends when this process is ended: what it started goes with it.
#   tests/sound-server.sh LOG-FOLDER
# TAMBUREK_SOUND_SERVER=pulseaudio or pipewire chooses; the default is
# PipeWire where its PulseAudio service is installed.
set -euo pipefail
logs=$1
kind=${TAMBUREK_SOUND_SERVER:-}
if [ -z "$kind" ]; then
  if command -v pipewire-pulse >/dev/null; then kind=pipewire; else kind=pulseaudio; fi
fi
unset PULSE_SERVER

# Makes the null sink the default once the server answers; runs beside it.
# PipeWire takes a default only once its session manager has made the place
# that holds it, a moment after the server answers: until then pactl says
# "Not supported".
make_bell_sink() {
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  [ "$kind" = pulseaudio ] || pactl load-module module-null-sink sink_name=bell >/dev/null
  for _ in $(seq 100); do
    pactl set-default-sink bell 2>/dev/null && [ "$(pactl get-default-sink 2>/dev/null)" = bell ] && return
    sleep 0.1
  done
  echo "sound-server.sh: the null sink \"bell\" did not become the default" >&2
}

case "$kind" in
  pulseaudio)
    make_bell_sink &
    exec pulseaudio --daemonize=no --exit-idle-time=-1 -n --load="module-null-sink sink_name=bell" \
      --load=module-native-protocol-unix --log-target="file:$logs/pulse.log"
    ;;
  pipewire)
    # PipeWire's own configuration, its session manager's state and the
    # PulseAudio service's socket all stay in the test's folders.
    export XDG_STATE_HOME="$logs/state" XDG_CONFIG_HOME="$logs/config" PIPEWIRE_RUNTIME_DIR="$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_STATE_HOME" "$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d"
    # WirePlumber 0.4 (Debian 12) ends at once where no logind answers, as in
    # a root without systemd; its only use of logind is Bluetooth, which the
    # test does not need.
    echo 'bluez_monitor.properties["with-logind"] = false' \
      >"$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d/51-test-without-logind.lua"
    # A server just ended in the same folder may still hold its socket's lock.
    flock -w 5 "$XDG_RUNTIME_DIR/pipewire-0.lock" true 2>/dev/null || true
    # A session bus of the server's own: PipeWire and its session manager
    # offer and reserve devices there, which is none of the desktop's business,
    # and WirePlumber 0.4 ends where it finds no bus.
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
    bus_pid=$(echo "$bus" | sed -n 2p)
    pipewire >"$logs/pipewire.log" 2>&1 &
    core=$!
    for _ in $(seq 100); do
      [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
      sleep 0.05
    done
    wireplumber >"$logs/wireplumber.log" 2>&1 &
    manager=$!
    # The PulseAudio service is the server the clients see: this process
    # becomes it, and when it ends the core and the session manager end too.
    server=$$
    (
      trap '' TERM INT
      while kill -0 "$server" 2>/dev/null; do sleep 0.2; done
      kill "$manager" "$core" "$bus_pid" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
    make_bell_sink &
    exec pipewire-pulse >"$logs/pipewire-pulse.log" 2>&1
    ;;
  *)
    echo "sound-server.sh: unknown sound server: $kind" >&2
    exit 2
    ;;
esac
