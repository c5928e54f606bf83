// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shapecontrol.h"

#include <QColor>
#include <QString>
#include <vector>

// What a screen reader says of the shapes and the questions, in Polish, with
// the numeral's agreement: 1 kółko, 2-4 kółka, 5-6 kółek.
namespace spoken {

struct Shape
{
    ShapeControl::ShapeType kind;
    QRgb colour;
};

// One shape: the kind and the colour, e.g. "kółko kasztanowe".
QString shapeName(ShapeControl::ShapeType kind, QRgb colour);

// A group: how many of each kind, in the order circles, squares, diamonds,
// triangles, each with its colour or "w różnych kolorach", e.g.
// "3 kółka kasztanowe" or "2 kółka w różnych kolorach, 1 trójkąt zielony";
// an empty group is "nie ma kształtów".
QString group(const std::vector<Shape>& shapes);

// The question the exercise poses: "Pytanie: 4" for a number, "Pytanie: " and
// the group for shapes.
QString numberQuestion(int number);
QString shapesQuestion(const std::vector<Shape>& shapes);

} // namespace spoken
