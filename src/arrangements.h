// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shapecontrol.h"

#include <QPoint>
#include <array>
#include <optional>

// Pure rules of the shape group: where a slot stands in each arrangement and
// which kind or colour a random draw means. Places are (Left, Top) pixels.
namespace arrangement {

inline constexpr int kMaxShapes = 6;
inline constexpr int kShapeSize = 35;

QPoint line(int slot);
// Column above a digit label whose left edge is digitLeft, standing on the slider's top edge.
QPoint vertical(int slot, int digitLeft, int sliderTop);
QPoint ring(int slot);
// The domino pattern for count n (1 to 6); nothing for any other n or slot.
std::optional<QPoint> domino(int n, int slot);

inline constexpr int kLiftPixels = 60;
inline constexpr int kDigitOffset = 10;   // a 35-pixel shape centred over a 15-pixel digit

inline constexpr std::array<ShapeControl::ShapeType, 4> kRandomKinds = {
    ShapeControl::stCircle, ShapeControl::stSquare, ShapeControl::stDiamond, ShapeControl::stTriangle};

} // namespace arrangement
