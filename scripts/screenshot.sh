#!/usr/bin/env bash
# Starts the program on a virtual display and saves a picture of the screen.
# Usage: scripts/screenshot.sh OUTPUT.png [program arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/main-window.png}
shift || true
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/app/tamburekplus "$@" &
  pid=$!
  for _ in $(seq 50); do xwininfo -root -tree | grep -q TamburekPlus && break; sleep 0.1; done
  sleep 1
  import -window root "'"$out"'"
  kill $pid' _ "$@"
echo "saved $out"
