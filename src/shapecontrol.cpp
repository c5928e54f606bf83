// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shapecontrol.h"

#include "spokenwords.h"

#include <QAccessible>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The name is read from the shape when asked (accessibility.cpp): setting it
// on each new shape would make Qt build the shape's accessible interface even
// where no assistive technology listens. One that listens hears the change.
void ShapeControl::nameChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString ShapeControl::spokenName(ShapeType shape, const QColor& colour)
{
    return spoken::shapeName(shape, colour.rgb());
}

void ShapeControl::setShape(ShapeType shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    nameChanged();
    update();
}

void ShapeControl::setBrushColor(const QColor& colour)
{
    if (colour == m_brushColor)
        return;
    m_brushColor = colour;
    nameChanged();
    update();
}

namespace {

// Qt's polygon stroker leaves out the pixel where one edge hands over to the
// next; drawing each edge as its own line keeps every vertex on the outline.
void drawPolygon(QPainter& painter, const QPolygon& corners)
{
    const QPen pen = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(corners);
    painter.setPen(pen);
    for (qsizetype i = 0; i < corners.size(); ++i)
        painter.drawLine(corners[i], corners[(i + 1) % corners.size()]);
}

} // namespace

void ShapeControl::paintFigure(QPainter& painter, ShapeType shape, const QColor& fill, QSize box)
{
    const int w = box.width();
    const int h = box.height();
    const int side = std::min(w, h);
    // Qt strokes a rectangle one pixel wider and taller than its QRect, so the
    // square (x, y)-(x + side, y + side) is the QRect of side - 1.
    const QRect square((w - side) / 2, (h - side) / 2, side - 1, side - 1);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(fill);
    // At scale 1 the aliased rasterizer already puts a 1-pixel stroke on the pixel
    // right and below its coordinate; a wider device stroke would straddle it.
    if (painter.device()->devicePixelRatio() > 1)
        painter.translate(0.5, 0.5);
    switch (shape) {
    case stCircle:
        painter.drawEllipse(square);
        break;
    case stSquare:
        painter.drawRect(square);
        break;
    case stDiamond:
        drawPolygon(painter, QPolygon({{0, h / 2}, {w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}}));
        break;
    case stTriangle:
        drawPolygon(painter, QPolygon({{(w - 1) / 2, 0}, {w - 1, h - 1}, {0, h - 1}}));
        break;
    }
    painter.restore();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFigure(painter, m_shape, m_brushColor, size());
}
