#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark in release mode, runs it on a private X display with a
# window manager, beside a private sound server, and writes the table into the
# README between its benchmark markers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target tamburek_bench
# The program's bells are real and measured there; the benchmark also starts
# the programs with no server to reach, and on a headless weston of its own.
# A session bus as on a desktop: without one every Qt program forks a bus of its own.
table=$(tests/with-display.sh 1280x1024 dbus-run-session -- tests/with-pulse.sh build-bench/bench/tamburek_bench)
echo "$table"
if grep -q '<!-- bench:begin -->' README.md; then
  { sed '/<!-- bench:begin -->/q' README.md
    echo "$table"
    sed -n '/<!-- bench:end -->/,$p' README.md; } > README.md.new
  mv README.md.new README.md
fi
