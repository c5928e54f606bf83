// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

// A solid black arrowhead pointing right, filling the largest square centred in the control.
class ArrowControl : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The arrowhead drawn in place, for a control of this size.
    static void paintHead(QPainter& painter, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Drawn once for each size and whole scale and copied from then on, as the
    // shapes are: the head is aliased, so the copy has the very pixels.
    QImage m_picture;
};
