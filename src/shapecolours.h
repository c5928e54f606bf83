// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRgb>
#include <array>

// The six fill colours a shape can have, and the order in which a random draw names them.
namespace shapecolour {

inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kGreen = 0x008000;
inline constexpr QRgb kYellow = 0xFFFF00;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kMaroon = 0x800000;

inline constexpr std::array<QRgb, 6> kRandomOrder = {kBlack, kRed, kGreen, kYellow, kBlue, kMaroon};

} // namespace shapecolour
