#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside tests/with-display.sh: the real program under openbox, each dialog
# opened from its menu item for the first time, and the whole screen captured.
#   scripts/openbox-shots.sh OUTPUT-FOLDER
set -euo pipefail
out=$1
build/app/tamburekplus 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
sleep 2
# The menu bar's items, below openbox's title bar of the window framed at 157, 101.
xdotool mousemove 200 129 click 1
sleep 1.5
import -window root "$out/openbox-settings.png"
xdotool key Return   # OK has the focus
sleep 0.5
xdotool mousemove 290 129 click 1
sleep 1.5
import -window root "$out/openbox-about.png"
