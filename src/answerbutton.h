// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRadioButton>

// An answer button of the exercise axis. It reports the release of any mouse
// button over it, after the radio button itself has reacted to the release,
// so the handler sees the selection that the click left. A click without the
// mouse (Space or Enter on the focused button, an assistive technology's press)
// and a selection from outside (an assistive technology's toggle) are
// reported the same way.
class AnswerButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit AnswerButton(QWidget* parent = nullptr);

    // Unselects even an auto-exclusive button, which setChecked(false) alone cannot.
    void deselect();

signals:
    void mouseUp(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The whole button is its click area, not only the circle.
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;

private:
    bool m_mouseRelease = false;   // a click now comes from the mouse, reported by the release
    bool m_clickChecks = false;    // a click is selecting the button, reported as a click
};
