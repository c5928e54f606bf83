// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arrowcontrol.h"

#include "pixelscale.h"

#include <QPainter>
#include <algorithm>

// Paints a black triangle in the centred square of the control and keeps a picture of it for later
// paints. paintEvent draws through paintHead directly when there is no whole pixel scale or no
// area, and otherwise copies the picture, which it first redraws if the size or scale has changed.
void ArrowControl::paintHead(QPainter& painter, QSize size)
{
    const int side = std::min(size.width(), size.height());
    const QRect square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    // right() and bottom() of a QRect are its last pixels, so the tip and corners stay within the
    // square.
    const QPolygon head({square.topLeft(), {square.right(), square.center().y()}, square.bottomLeft()});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(head);
}

void ArrowControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const std::optional<int> scale = wholePixelScale(painter);
    if (!scale || size().isEmpty()) {
        paintHead(painter, size());
        return;
    }
    // Both are compared, since 40 x 40 at scale 1 and 20 x 20 at scale 2 need equally many pixels
    // but different ratios.
    if (m_picture.size() != size() * *scale || m_picture.devicePixelRatio() != *scale) {
        m_picture = QImage(size() * *scale, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(*scale);
        // A new QImage holds undefined pixels, so it is cleared before the head is drawn.
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        paintHead(picture, size());
    }
    painter.drawImage(0, 0, m_picture);
}
