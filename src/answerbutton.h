#pragma once

#include <QRadioButton>

// An answer button of the exercise axis. It reports the release of any mouse
// button over it, after the radio button itself has reacted to the release,
// so the handler sees the selection that the click left.
class AnswerButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

    // Unselects even an auto-exclusive button, which setChecked(false) alone cannot.
    void deselect();

signals:
    void mouseUp(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The whole button is its click area, not only the circle.
    bool hitButton(const QPoint& pos) const override;
};
