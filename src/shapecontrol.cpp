#include "shapecontrol.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setShape(ShapeType shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

void ShapeControl::setBrushColor(const QColor& colour)
{
    if (colour == m_brushColor)
        return;
    m_brushColor = colour;
    update();
}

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
    switch (shape) {
    case stCircle:
        painter.drawEllipse(square);
        break;
    case stSquare:
        painter.drawRect(square);
        break;
    case stDiamond:
        painter.drawPolygon(QPolygon({{0, h / 2}, {w / 2, 0}, {w - 1, h / 2}, {w / 2, h - 1}}));
        break;
    case stTriangle:
        painter.drawPolygon(QPolygon({{(w - 1) / 2, 0}, {w - 1, h - 1}, {0, h - 1}}));
        break;
    }
    painter.restore();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFigure(painter, m_shape, m_brushColor, size());
}
