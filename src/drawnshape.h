// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shapecontrol.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <map>
#include <tuple>

class QPainter;
class QRegion;
class QWidget;

// Each look of a shape drawn once and then copied: the path rasterizer is the
// dearest part of a repaint. Shapes are drawn aliased, so a picture holds only
// opaque and clear pixels and its copy is the very shape drawn in place.
class ShapePictures
{
public:
    // The shape's picture at the painter's scale, or none where the scale is
    // fractional (a copy could not land on the pixels a drawing would fill).
    const QImage* of(ShapeControl::ShapeType shape, const QColor& fill, QSize box, qreal scale);

private:
    using Key = std::tuple<int, QRgb, int, int, qreal>;
    std::map<Key, QImage> m_pictures;
};

// A shape control without a window of its own: the area it lies on draws it
// (paintShapesOf), beneath that area's controls. Showing or freeing it costs
// the window system nothing, where a widget of its own is a round trip each
// time it shows under the pointer.
class DrawnShape : public QObject
{
    Q_OBJECT

public:
    // The parent is the area that draws the shape and owns it.
    explicit DrawnShape(QWidget* parent);
    ~DrawnShape() override;

    QWidget* parentWidget() const;

    ShapeControl::ShapeType shape() const { return m_shape; }
    void setShape(ShapeControl::ShapeType shape);
    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor& colour);

    // Place and size in the parent's pixels.
    QRect geometry() const { return m_geometry; }
    QPoint pos() const { return m_geometry.topLeft(); }
    int x() const { return m_geometry.x(); }
    int y() const { return m_geometry.y(); }
    QSize size() const { return m_geometry.size(); }
    void move(QPoint place);
    void move(int x, int y) { move(QPoint(x, y)); }
    void resize(int width, int height);

    // Drawn from the moment it is shown until it is freed.
    void show();
    bool isHidden() const { return !m_shown; }
    bool isVisible() const;

    // Draws the shown shapes of this area that meet the region, the oldest first.
    static void paintShapesOf(const QWidget* area, QPainter& painter, const QRegion& region, ShapePictures& pictures);
    // The shown shapes of this area, the oldest first.
    static QList<DrawnShape*> shownShapesOf(const QWidget* area);

private:
    void setGeometry(const QRect& geometry);
    // Asks the area to paint this box again at its next repaint.
    void updateBox(const QRect& box) const;
    void lookChanged();
    void tell(QAccessible::Event event);

    ShapeControl::ShapeType m_shape = ShapeControl::stCircle;
    QColor m_brushColor = Qt::white;
    QRect m_geometry;
    bool m_shown = false;
};
