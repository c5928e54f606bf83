#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark in release mode, runs it on Qt's offscreen platform and
# writes the table into the README between its benchmark markers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target tamburek_bench
# Beside a private sound server: the program's bells are real and measured there.
table=$(QT_QPA_PLATFORM=offscreen tests/with-pulse.sh build-bench/bench/tamburek_bench)
echo "$table"
if grep -q '<!-- bench:begin -->' README.md; then
  { sed '/<!-- bench:begin -->/q' README.md
    echo "$table"
    sed -n '/<!-- bench:end -->/,$p' README.md; } > README.md.new
  mv README.md.new README.md
fi
