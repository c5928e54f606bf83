// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Off unless asked for: QT_LOGGING_RULES="tamburekplus.placement=true".
Q_LOGGING_CATEGORY(lcPlacement, "tamburekplus.placement", QtInfoMsg)

int fittedStart(int designed, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(designed, areaStart, areaStart + areaLength - length);
}

QRect availableAreaAt(const QPoint& place, const QWidget* window)
{
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen)
        screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Checks the place again once the window manager has framed the window and
// its frame turns out larger than expected; then it is done.
class FrameWatch final : public QObject
{
public:
    FrameWatch(QWidget* window, const QPoint& designed, const QMargins& expected)
        : QObject(window), m_window(window), m_designed(designed), m_expected(expected)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Hide) {
            deleteLater();
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            const QMargins margins = frameMargins(m_window);
            if (knownFrame(margins)) {
                // Done before the refit, whose move comes back here.
                m_window->removeEventFilter(this);
                deleteLater();
                if (margins != m_expected)
                    refit(margins);
            }
        }
        return false;
    }

private:
    void refit(const QMargins& margins)
    {
        const std::optional<QPoint> place = refittedPlace(m_designed, m_window->size(), m_expected, margins,
                                                          availableAreaAt(m_designed, m_window));
        qCDebug(lcPlacement) << m_window->objectName() << "framed with" << margins << "not" << m_expected
                             << "at" << m_window->frameGeometry() << (place ? "moved to" : "stays at")
                             << place.value_or(m_window->pos());
        if (place)
            m_window->move(*place);
    }

    QWidget* m_window;
    QPoint m_designed;
    QMargins m_expected;
};

} // namespace

QPoint fittedPlace(const QPoint& designed, const QSize& frame, const QRect& available)
{
    if (available.isEmpty())
        return designed;
    return {fittedStart(designed.x(), frame.width(), available.left(), available.width()),
            fittedStart(designed.y(), frame.height(), available.top(), available.height())};
}

std::optional<QPoint> refittedPlace(const QPoint& designed, const QSize& window, const QMargins& expected,
                                    const QMargins& real, const QRect& available)
{
    const QPoint before = fittedPlace(designed, window.grownBy(expected), available);
    const QPoint place = fittedPlace(designed, window.grownBy(real), available);
    if (place == before)
        return std::nullopt;
    return place;
}

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool knownFrame(const QMargins& margins)
{
    return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0
           && margins.bottom() >= 0;
}

void placeWindow(QWidget* window, const QPoint& designed, const QMargins& expectedMargins)
{
    QMargins margins = frameMargins(window);
    if (!knownFrame(margins))
        margins = expectedMargins;
    const QSize frame = window->size().grownBy(margins);
    const QRect available = availableAreaAt(designed, window);
    window->move(fittedPlace(designed, frame, available));
    qCDebug(lcPlacement) << window->objectName() << "designed at" << designed << "with" << margins << "in"
                         << available << "placed at" << window->pos();
    if (!knownFrame(frameMargins(window)))
        new FrameWatch(window, designed, margins);   // the window owns it
}
