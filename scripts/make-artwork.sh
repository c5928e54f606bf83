#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's own logo and icon with ImageMagick. The outputs are
# committed; run this again only to change the artwork.
set -euo pipefail
cd "$(dirname "$0")/../resources"

# Logo: 100 x 100 baseline JPEG, a short number line with three shapes above it.
convert -size 100x100 xc:'#FFF8E7' \
  -fill none -stroke '#C0392B' -strokewidth 3 -draw 'line 10,74 84,74' \
  -fill '#C0392B' -stroke none -draw 'polygon 82,67 95,74 82,81' \
  -fill black -draw 'rectangle 18,78 20,86' -draw 'rectangle 48,78 50,86' -draw 'rectangle 78,78 80,86' \
  -stroke black -strokewidth 1 \
  -fill '#800000' -draw 'circle 19,52 19,42' \
  -fill '#008000' -draw 'rectangle 40,33 58,51' \
  -fill '#0000FF' -draw 'polygon 79,28 90,51 68,51' \
  -strip -type TrueColor -interlace none -sampling-factor 4:2:0 -quality 92 logo.jpg

# Icon: the domino five on a rounded tile over an axis, drawn on a 150-pixel
# grid and scaled to SIZE: icon SIZE [convert's output options...]
icon() {
  local size=$1 scale
  shift
  scale=$(awk -v s="$size" 'BEGIN {printf "%.6f", s / 150}')
  convert -size "${size}x${size}" xc:none -affine "$scale,0,0,$scale,0,0" \
    -fill '#1F5FAF' -stroke '#123A6B' -strokewidth 3 -draw 'roundrectangle 4,4 145,145 24,24' \
    -stroke none -fill white -draw 'roundrectangle 28,16 121,109 12,12' \
    -fill '#800000' -stroke black -strokewidth 1 \
    -draw 'circle 49,37 49,27' -draw 'circle 100,37 100,27' -draw 'circle 74.5,62.5 74.5,52.5' \
    -draw 'circle 49,88 49,78' -draw 'circle 100,88 100,78' \
    -stroke '#FF4040' -strokewidth 5 -draw 'line 18,127 120,127' \
    -fill '#FF4040' -stroke none -draw 'polygon 118,117 136,127 118,137' \
    "$@"
}
# 150 x 150, 256 colours.
icon 150 -colors 256 -strip -define png:exclude-chunks=date,time PNG8:icon.png
# The desktop icon theme has no 150-pixel size: install a 128-pixel copy.
convert icon.png -resize 128x128 -colors 256 -strip -define png:exclude-chunks=date,time PNG8:icon-128.png
# Windows' icon of the program, its shortcut and its setup: each size drawn at its own pixels.
work=$(mktemp -d)
for size in 16 24 32 48 64 128 256; do
  icon "$size" -strip -depth 8 "PNG32:$work/$size.png"
done
convert "$work"/{16,24,32,48,64,128,256}.png tamburekplus.ico
rm -rf "$work"
identify logo.jpg icon.png icon-128.png tamburekplus.ico
