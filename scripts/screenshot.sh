#!/usr/bin/env bash
# Starts the program on a virtual display and saves a picture of its main window.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/main-window.png}
[ -x build/app/tamburekplus ] || { cmake -S . -B build >/dev/null; cmake --build build --target tamburekplus; }
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/app/tamburekplus 2>/dev/null &
  pid=$!
  id=""
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree | awk "/\"TamburekPlus\"/ {print \$1; exit}")
    [ -n "$id" ] && break
    sleep 0.1
  done
  sleep 1
  import -window "$id" "$1"
  kill $pid' _ "$out"
echo "saved $out"
