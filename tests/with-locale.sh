#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under a system locale that is made here, in a temporary
# folder of its own named by LOCPATH, so that nothing is generated system-wide.
#   tests/with-locale.sh LOCALE command [arguments...]    (LOCALE: pl_PL.UTF-8, en_US.UTF-8, ...)
set -euo pipefail
name=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
localedef -i "${name%%.*}" -f "${name#*.}" "$work/$name"
env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE LOCPATH="$work" LANG="$name" "$@"
