#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes a test's temporary folder once nothing is mounted in it. A document
# portal that the test's session bus started (Qt 6.8 and later ask the desktop
# portal, which starts it) mounts its file system in the runtime folder and
# unmounts it only as it ends, a moment after the bus has gone; one still
# mounted after 5 s is unmounted here, since it is the test's own.
#   tests/remove-folder.sh FOLDER
set -uo pipefail
folder=$(realpath "$1")
mounted() { awk -v inside="$folder/" 'index($2, inside) == 1 {print $2}' /proc/mounts; }
for _ in $(seq 50); do
  [ -z "$(mounted)" ] && break
  sleep 0.1
done
for mount in $(mounted); do
  fusermount3 -u -z "$mount" 2>/dev/null || fusermount -u -z "$mount" 2>/dev/null || umount -l "$mount"
done
rm -rf "$folder"
