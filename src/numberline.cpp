// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numberline.h"

#include "pixelscale.h"

#include <QPainter>
#include <QStyle>

QStyleOptionSlider NumberLine::lookNow() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    return option;
}

bool NumberLine::sameLook(const QStyleOptionSlider& option, int scale) const
{
    const QStyleOptionSlider& drawn = m_drawn;
    return !m_picture.isNull() && m_picture.devicePixelRatio() == scale && m_drawnBy == style()
        && option.rect == drawn.rect && option.state == drawn.state && option.direction == drawn.direction
        && option.palette == drawn.palette
        && option.orientation == drawn.orientation && option.minimum == drawn.minimum
        && option.maximum == drawn.maximum && option.tickPosition == drawn.tickPosition
        && option.tickInterval == drawn.tickInterval && option.upsideDown == drawn.upsideDown
        && option.sliderPosition == drawn.sliderPosition && option.sliderValue == drawn.sliderValue
        && option.singleStep == drawn.singleStep && option.pageStep == drawn.pageStep
        && option.subControls == drawn.subControls && option.activeSubControls == drawn.activeSubControls;
}

void NumberLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QStyleOptionSlider option = lookNow();
    const std::optional<int> scale = wholePixelScale(painter);
    // Fusion, the style the program has wherever the desktop gives none, draws
    // the slider from the option alone; a style that animates it (Breeze fades
    // the handle in and out) draws from its own clock too: that one draws anew.
    const bool fromOptionAlone = style()->name() == QLatin1String("fusion");
    if (!scale || size().isEmpty() || !fromOptionAlone) {
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
        return;
    }
    if (!sameLook(option, *scale)) {
        m_picture = QImage(size() * *scale, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(*scale);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        style()->drawComplexControl(QStyle::CC_Slider, &option, &picture, this);
        m_drawn = option;
        m_drawnBy = style();
    }
    painter.drawImage(0, 0, m_picture);
}
