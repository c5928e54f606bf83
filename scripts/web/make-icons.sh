#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the page's icons (the home screen's and the browser tab's) with the
# same drawing as the program's own icon in scripts/make-artwork.sh, each at
# its own pixels. The outputs are committed; run this again only to change
# the artwork.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=/dev/null
source <(sed -n '/^icon() {/,/^}/p' scripts/make-artwork.sh)
for size in 32 192 512; do
  icon "$size" -strip -depth 8 -define png:exclude-chunks=date,time "PNG32:web/icon-$size.png"
done
# A maskable icon: the home screen may cut it to a circle, so the drawing
# keeps to the middle four fifths on the tile's own blue.
convert -size 512x512 xc:'#1F5FAF' \( web/icon-512.png -resize 410x410 \) -gravity center -composite \
  -strip -depth 8 -define png:exclude-chunks=date,time PNG32:web/icon-maskable-512.png
identify web/icon-*.png
