#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/with-display.sh ends when its window manager misses the SIGTERM that
# asks it to end, as openbox 3.6 does now and then (it then sleeps until an X
# event): openbox with SIGTERM blocked stands in for it.
#   tests/display_missed_signal.sh
set -euo pipefail
real=$(command -v openbox)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
cat >"$bin/openbox" <<EOF2
#!/usr/bin/python3
import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
os.execv("$real", ["openbox"] + sys.argv[1:])
EOF2
chmod +x "$bin/openbox"
start=$SECONDS
if PATH="$bin:$PATH" timeout 30 "$(dirname "$0")/with-display.sh" 640x480 true; then
  echo "ok: the display ended ($((SECONDS - start)) s) though its window manager missed SIGTERM"
else
  echo "FAIL: the display did not end within 30 s once its window manager missed SIGTERM (status $?)"
  exit 1
fi
