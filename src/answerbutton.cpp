// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answerbutton.h"

#include "keyboard.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

void AnswerButton::deselect()
{
    if (!isChecked())
        return;
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

AnswerButton::AnswerButton(QWidget* parent) : QRadioButton(parent)
{
    clickOnEnter(this);   // Space clicks a button on its own; Enter on the focused answer does too
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_mouseRelease)
            emit mouseUp(Qt::NoButton);
    });
    // Reported once the selection is complete: the handler may undo it.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on && !m_clickChecks)
            QMetaObject::invokeMethod(this, [this] {
                if (isEnabled())
                    emit mouseUp(Qt::NoButton);
            }, Qt::QueuedConnection);
    });
}

void AnswerButton::nextCheckState()
{
    m_clickChecks = true;
    QRadioButton::nextCheckState();
    m_clickChecks = false;
}

void AnswerButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool over = rect().contains(event->position().toPoint());
    m_mouseRelease = true;
    QRadioButton::mouseReleaseEvent(event);
    m_mouseRelease = false;
    if (over && isEnabled())
        emit mouseUp(event->button());
}

void AnswerButton::paintEvent(QPaintEvent* event)
{
    QRadioButton::paintEvent(event);
    // Without a caption the style draws no focus mark: frame the whole button instead.
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

bool AnswerButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
