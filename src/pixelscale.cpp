// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixelscale.h"

#include <QPainter>
#include <cmath>

std::optional<int> wholePixelScale(const QPainter& painter)
{
    const QTransform& place = painter.deviceTransform();
    const qreal scale = place.m11();
    if (place.type() > QTransform::TxScale || place.m22() != scale || scale < 1 || scale != std::floor(scale)
        || place.dx() != std::floor(place.dx()) || place.dy() != std::floor(place.dy()))
        return std::nullopt;
    return int(scale);
}
