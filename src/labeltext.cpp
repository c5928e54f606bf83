// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labeltext.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>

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

void LabelTexts::paint(const QLabel& label, QPainter& painter)
{
    const Laid& laid = laidOut(label);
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
    QStyleOption option;
    option.initFrom(&label);
    painter.setFont(laid.font);
    painter.setPen(QPen(option.palette.brush(label.foregroundRole()), painter.pen().widthF()));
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
