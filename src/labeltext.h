// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QPainter;

// The text of plain one-line labels laid out once and drawn from then on: a
// QLabel lays its text out again on every paint, the dearest part of a repaint
// of the number line. Drawn at the place and in the face and colour that the
// style's own text drawing gives; labels of other kinds are left to QLabel.
// Where a label stands on a plain background, the pixels its text gave there
// are kept and copied back on the next paint over the same background.
class LabelTexts
{
public:
    // Whether `paint` draws this label as the label itself would.
    static bool canPaint(const QLabel& label);
    // Draws the label's text; `exposed` is the part of the label being painted.
    void paint(const QLabel& label, QPainter& painter, const QRegion& exposed);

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
    // What a kept picture was drawn from, besides the text and its face.
    struct Look
    {
        QRgb ink = 0;
        QRgb background = 0;
        QRect box;
        int alignment = 0;
        int scale = 0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };
    struct Kept
    {
        QString text;
        QFont font;
        Look look;
        QImage picture;
    };
    // Where the label's box lies in the painter's image, and the one colour
    // all its pixels have there now; none where the box is not on an image at
    // a whole scale and place, or the background is not of one opaque colour.
    struct Ground
    {
        const QImage* image;
        QRect rect;
        QRgb colour;
        int scale;
    };
    static std::optional<Ground> plainGround(const QPainter& painter, const QRect& box);
    const Laid& laidOut(const QLabel& label);
    void draw(const QLabel& label, const Laid& laid, QPainter& painter, const QColor& ink) const;

    std::map<const QLabel*, Laid> m_laid;
    std::map<const QLabel*, Kept> m_kept;
};
