// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arrowcontrol.h"

#include <QPainter>
#include <algorithm>

void ArrowControl::paintEvent(QPaintEvent*)
{
    const int side = std::min(width(), height());
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    const QPolygon head({square.topLeft(), {square.right(), square.center().y()}, square.bottomLeft()});

    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(head);
}
