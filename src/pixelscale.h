// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

class QPainter;

// The whole number of device pixels to a logical pixel at which the painter
// draws, where it also puts the logical pixels on whole device pixels; none
// where it turns, shears, scales by a fraction or shifts by part of a pixel.
// A picture kept at that scale and copied there has the pixels drawn in place.
// Read from the pixels the painter lands on, which a rendering into a picture
// may set apart from the screen's.
std::optional<int> wholePixelScale(const QPainter& painter);
