// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arrangements.h"

#include <cmath>

namespace arrangement {

namespace {

// Columns 308, 345, 382 and rows 213, 250, 287 of a 3 x 3 grid.
constexpr int kLeft = 308, kCentreX = 345, kRight = 382;
constexpr int kTop = 213, kCentreY = 250, kBottom = 287;

constexpr QPoint kBottomLeft{kLeft, kBottom}, kBottomRight{kRight, kBottom};
constexpr QPoint kTopRight{kRight, kTop}, kTopLeft{kLeft, kTop};
constexpr QPoint kCentre{kCentreX, kCentreY};
constexpr QPoint kMiddleLeft{kLeft, kCentreY}, kMiddleRight{kRight, kCentreY};

// The row is the count less one, the column the slot less one. Places beyond a row's count are
// default points (0, 0), which domino() must not hand out.
constexpr std::array<std::array<QPoint, kMaxShapes>, kMaxShapes> kDomino = {{
    {kCentre},
    {kMiddleLeft, kMiddleRight},
    {kBottomLeft, kCentre, kTopRight},
    {kBottomLeft, kBottomRight, kTopRight, kTopLeft},
    {kBottomLeft, kBottomRight, kTopRight, kTopLeft, kCentre},
    {kBottomLeft, kBottomRight, kTopRight, kTopLeft, kMiddleLeft, kMiddleRight},
}};

} // namespace

QPoint line(int slot)
{
    // Slots count from 1: slot 1 stands at (185, 320), slot 6 at (510, 320).
    return {65 * slot + 120, 320};
}

QPoint vertical(int slot, int digitLeft, int sliderTop)
{
    // Higher slots stand higher, 45 pixels apart, which leaves 10 between shapes of 35. With
    // digitLeft 200 and sliderTop 300, slot 1 is at (190, 245) and slot 2 at (190, 200).
    return {digitLeft - kDigitOffset, sliderTop - 10 - 45 * slot};
}

QPoint ring(int slot)
{
    // 6.28 rather than 2 pi, and truncation toward zero, give the designed places.
    const double theta = (slot + 2) * 6.28 / 6;
    // Slot 1 has the angle 3.14, whose cosine times 70 is just short of -70 and is cut to -69: the
    // place is (276, 250), where rounding would give 275.
    return {345 + static_cast<int>(std::trunc(70 * std::cos(theta))),
            250 + static_cast<int>(std::trunc(70 * std::sin(theta)))};
}

std::optional<QPoint> domino(int n, int slot)
{
    if (n < 1 || n > kMaxShapes || slot < 1 || slot > n)
        return std::nullopt;
    // domino(3, 2) reads row 2, column 1: the centre, (345, 250).
    return kDomino[n - 1][slot - 1];
}

} // namespace arrangement
