// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawnshape.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cmath>

DrawnShape::DrawnShape(QWidget* parent) : QObject(parent) {}

DrawnShape::~DrawnShape()
{
    if (!m_shown)
        return;
    updateBox(m_geometry);
    tell(QAccessible::ObjectDestroyed);
}

QWidget* DrawnShape::parentWidget() const
{
    return static_cast<QWidget*>(parent());
}

// Assistive technologies hear of a shape as of a control; none listening, no
// accessible interface is built for it.
void DrawnShape::tell(QAccessible::Event event)
{
    if (!QAccessible::isActive() || !m_shown)
        return;
    QAccessibleEvent news(this, event);
    QAccessible::updateAccessibility(&news);
}

void DrawnShape::updateBox(const QRect& box) const
{
    if (m_shown && parentWidget())
        parentWidget()->update(box);
}

// Kind and colour are what it looks like and what it is called.
void DrawnShape::lookChanged()
{
    tell(QAccessible::NameChanged);
    updateBox(m_geometry);
}

void DrawnShape::setShape(ShapeControl::ShapeType shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    lookChanged();
}

void DrawnShape::setBrushColor(const QColor& colour)
{
    if (colour == m_brushColor)
        return;
    m_brushColor = colour;
    lookChanged();
}

void DrawnShape::setGeometry(const QRect& geometry)
{
    if (geometry == m_geometry)
        return;
    updateBox(m_geometry);
    m_geometry = geometry;
    updateBox(m_geometry);
    tell(QAccessible::LocationChanged);
}

void DrawnShape::move(QPoint place)
{
    setGeometry(QRect(place, m_geometry.size()));
}

void DrawnShape::resize(int width, int height)
{
    setGeometry(QRect(m_geometry.topLeft(), QSize(width, height)));
}

void DrawnShape::show()
{
    if (m_shown)
        return;
    m_shown = true;
    updateBox(m_geometry);
    tell(QAccessible::ObjectCreated);
    tell(QAccessible::ObjectShow);
}

bool DrawnShape::isVisible() const
{
    return m_shown && parentWidget() && parentWidget()->isVisible();
}

QList<DrawnShape*> DrawnShape::shownShapesOf(const QWidget* area)
{
    QList<DrawnShape*> shapes;
    for (QObject* child : area->children())
        if (auto* shape = qobject_cast<DrawnShape*>(child); shape && shape->m_shown)
            shapes << shape;
    return shapes;
}

const QImage* ShapePictures::of(ShapeControl::ShapeType shape, const QColor& fill, QSize box, qreal scale)
{
    if (scale != std::floor(scale) || box.isEmpty())
        return nullptr;
    const Key key{shape, fill.rgba(), box.width(), box.height(), scale};
    auto found = m_pictures.find(key);
    if (found == m_pictures.end()) {
        QImage picture(box * scale, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        ShapeControl::paintFigure(painter, shape, fill, box);
        painter.end();
        found = m_pictures.emplace(key, std::move(picture)).first;
    }
    return &found->second;
}

void DrawnShape::paintShapesOf(const QWidget* area, QPainter& painter, const QRegion& region, ShapePictures& pictures)
{
    const qreal scale = painter.device()->devicePixelRatio();
    for (const DrawnShape* shape : shownShapesOf(area)) {
        if (!region.intersects(shape->m_geometry))
            continue;
        if (const QImage* picture = pictures.of(shape->m_shape, shape->m_brushColor, shape->m_geometry.size(), scale)) {
            painter.drawImage(shape->m_geometry.topLeft(), *picture);
            continue;
        }
        painter.save();
        painter.translate(shape->m_geometry.topLeft());
        ShapeControl::paintFigure(painter, shape->m_shape, shape->m_brushColor, shape->m_geometry.size());
        painter.restore();
    }
}
