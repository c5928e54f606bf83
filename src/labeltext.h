// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QTextLayout>
#include <QString>
#include <map>
#include <memory>

class QLabel;
class QPainter;

// The text of plain one-line labels laid out once and drawn from then on: a
// QLabel lays its text out again on every paint, the dearest part of a repaint
// of the number line. Drawn at the place and in the face and colour that the
// style's own text drawing gives; labels of other kinds are left to QLabel.
class LabelTexts
{
public:
    // Whether `paint` draws this label as the label itself would.
    static bool canPaint(const QLabel& label);
    void paint(const QLabel& label, QPainter& painter);

private:
    struct Laid
    {
        QString text;
        QFont font;
        std::unique_ptr<QTextLayout> layout;
        qreal height = 0;
        qreal advance = 0;
        qreal width = 0;
    };
    const Laid& laidOut(const QLabel& label);

    std::map<const QLabel*, Laid> m_laid;
};
