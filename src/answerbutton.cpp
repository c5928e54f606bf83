#include "answerbutton.h"

#include <QMouseEvent>

void AnswerButton::deselect()
{
    if (!isChecked())
        return;
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void AnswerButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool over = rect().contains(event->position().toPoint());
    QRadioButton::mouseReleaseEvent(event);
    if (over && isEnabled())
        emit mouseUp(event->button());
}

bool AnswerButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
