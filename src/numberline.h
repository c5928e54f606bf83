// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSlider>
#include <QStyleOptionSlider>

// The number line's slider. Fusion draws its groove as an antialiased path,
// the dearest part of a repaint of the client area; the slider keeps the
// picture the style gave and copies it while nothing the style draws from has
// changed (value, state, size, palette, scale, style).
class NumberLine : public QSlider
{
    Q_OBJECT

public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStyleOptionSlider lookNow() const;
    bool sameLook(const QStyleOptionSlider& option, int scale) const;

    QImage m_picture;
    QStyleOptionSlider m_drawn;
    const QStyle* m_drawnBy = nullptr;
};
