// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// A windowless figure in its box: solid fill, 1-pixel black outline, nothing
// painted outside the figure so the window shows through.
class ShapeControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(ShapeType shape READ shape WRITE setShape)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

public:
    enum ShapeType { stCircle, stSquare, stDiamond, stTriangle };
    Q_ENUM(ShapeType)

    explicit ShapeControl(QWidget* parent = nullptr);

    ShapeType shape() const { return m_shape; }
    void setShape(ShapeType shape);
    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor& colour);

    // What a screen reader says: the kind and the colour, e.g. "kółko kasztanowe".
    static QString spokenName(ShapeType shape, const QColor& colour);

    // Draws the figure of the given kind into a box of the given size at the painter's origin.
    static void paintFigure(QPainter& painter, ShapeType shape, const QColor& fill, QSize box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nameChanged();

    ShapeType m_shape = stCircle;
    QColor m_brushColor = Qt::white;
};
