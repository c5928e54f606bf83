// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labeltext.h"

#include "pixelscale.h"

#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

namespace {

QTextOption lineOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    return option;
}

} // namespace

bool LabelTexts::canPaint(const QLabel& label)
{
    const QString& text = label.text();
    const bool plain = label.textFormat() == Qt::PlainText
                       || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    return plain && !text.isEmpty() && !text.contains(QLatin1Char('\n'))
           && !text.contains(QLatin1Char('&')) && !text.isRightToLeft() && label.frameShape() == QFrame::NoFrame
           && label.margin() == 0 && label.indent() <= 0 && !label.wordWrap() && label.pixmap().isNull()
           && !(label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
           && label.layoutDirection() == Qt::LeftToRight
           && label.style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// Laid out as the painter lays out a text in a rectangle, and kept: one line,
// its height and advance taken from that line.
const LabelTexts::Laid& LabelTexts::laidOut(const QLabel& label)
{
    Laid& laid = m_laid[&label];
    if (laid.layout && laid.text == label.text() && laid.font == label.font())
        return laid;
    laid.text = label.text();
    laid.font = label.font();
    laid.layout = std::make_unique<QTextLayout>(laid.text, laid.font);
    laid.layout->setCacheEnabled(true);   // shaped once, drawn from what it keeps
    laid.layout->setTextOption(lineOption());
    laid.layout->beginLayout();
    QTextLine line = laid.layout->createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid.layout->endLayout();
    laid.height = line.height();
    laid.advance = line.horizontalAdvance();
    laid.width = line.naturalTextWidth();
    return laid;
}

// The box's pixels in the image the painter draws on, where the painter puts
// it at a whole scale and place and draws plainly over what is there.
std::optional<LabelTexts::Ground> LabelTexts::plainGround(const QPainter& painter, const QRect& box)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    const std::optional<int> scale = wholePixelScale(painter);
    if (!scale)
        return std::nullopt;
    const QRect rect = painter.deviceTransform().mapRect(box);
    if (rect.isEmpty() || !image->rect().contains(rect))
        return std::nullopt;
    const qsizetype stride = image->bytesPerLine();
    const uchar* bits = image->constBits() + rect.top() * stride + rect.left() * sizeof(QRgb);
    const auto* first = reinterpret_cast<const QRgb*>(bits);
    const QRgb colour = first[0];
    if (qAlpha(colour) != 255)
        return std::nullopt;
    // The first row pixel by pixel, every other row compared with it whole.
    if (std::any_of(first, first + rect.width(), [colour](QRgb pixel) { return pixel != colour; }))
        return std::nullopt;
    const std::size_t row = rect.width() * sizeof(QRgb);
    for (int y = 1; y < rect.height(); ++y)
        if (std::memcmp(bits + y * stride, bits, row) != 0)
            return std::nullopt;
    return Ground{image, rect, colour, *scale};
}

void LabelTexts::draw(const QLabel& label, const Laid& laid, QPainter& painter, const QColor& ink) const
{
    const QRect box = label.contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, label.alignment());
    qreal x = 0;
    qreal y = 0;
    if (align & Qt::AlignRight)
        x = box.width() - laid.advance;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - laid.advance) / 2;
    if (align & Qt::AlignBottom)
        y = box.height() - laid.height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - laid.height) / 2;
    painter.setFont(laid.font);
    painter.setPen(QPen(ink, painter.pen().widthF()));
    // A text larger than its box is cut at the box, as the painter does.
    const bool clip = !QRectF(box).contains(QRectF(box.x() + x, box.y() + y, laid.width, laid.height));
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    laid.layout->lineAt(0).draw(&painter, QPointF(box.x() + x, box.y() + y));
    if (clip)
        painter.restore();
}

void LabelTexts::paint(const QLabel& label, QPainter& painter, const QRegion& exposed)
{
    const Laid& laid = laidOut(label);
    QStyleOption option;
    option.initFrom(&label);
    const QBrush& ink = option.palette.brush(label.foregroundRole());
    const QRect box = label.contentsRect();
    const std::optional<Ground> ground = ink.style() == Qt::SolidPattern ? plainGround(painter, box) : std::nullopt;
    if (!ground) {
        draw(label, laid, painter, ink.color());
        return;
    }
    const Look look{ink.color().rgba(), ground->colour, box, int(label.alignment()), ground->scale,
                    ground->image->format()};
    Kept& kept = m_kept[&label];
    if (kept.look == look && kept.text == laid.text && kept.font == laid.font && !kept.picture.isNull()) {
        // Every pixel of the kept picture is opaque: copied, not blended.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(box.topLeft(), kept.picture);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    draw(label, laid, painter, ink.color());
    kept.picture = QImage();
    // Only a picture drawn whole is kept: outside the exposed part the text was not drawn.
    if (!(QRegion(box) - exposed).isEmpty())
        return;
    kept.picture = ground->image->copy(ground->rect);
    kept.picture.setDevicePixelRatio(ground->scale);
    kept.text = laid.text;
    kept.font = laid.font;
    kept.look = look;
}
