#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the licensing of every file of the source tree with `reuse lint`.
# In a git checkout reuse leaves out what .gitignore names by itself; in a
# tree without git (a release tarball) it would read the build folders too,
# so it checks a copy of the tree without what .gitignore names.
#   tests/reuse_lint.sh REUSE SOURCE-DIR
set -euo pipefail
reuse=$1
source=$2
if command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  exec "$reuse" --root "$source" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
excludes=(--exclude=.git)
while IFS= read -r pattern; do
  pattern=${pattern%/}
  case "$pattern" in ""|"#"*) continue ;; esac
  excludes+=("--exclude=$pattern")
done <"$source/.gitignore"
tar -C "$source" "${excludes[@]}" -cf - . | tar -C "$copy" -xf -
"$reuse" --root "$copy" lint
