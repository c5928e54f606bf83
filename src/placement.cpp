// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "framenames.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWidget>
#include <QWindow>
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

// The client area's place as the window system last told it: the widget's
// own copy follows a resize that comes before the move.
QPoint clientPlace(const QWidget* window)
{
    const QWindow* const handle = window->windowHandle();
    return handle ? handle->geometry().topLeft() : window->geometry().topLeft();
}

QMargins measuredFrame(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Checks the place again once the window manager has framed the window and
// its frame turns out larger than expected; then it is done. Where frames are
// named, the name's change tells when (it may come after the window's last
// move), and a window shown again may still hold its last one; the moves and
// resizes are not waited on for the server's answer while the window manager
// may hold the server to frame the window.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameWatch(QWidget* window, const QPoint& designed, const QMargins& expected)
        : QObject(window), m_window(window), m_designed(designed), m_expected(expected),
          m_names(FrameNames::find())
    {
        window->installEventFilter(this);
        if (m_names.named())
            QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        // Closed by the program, not hidden for a while by the window system
        // (GNOME through XWayland hides a new window until it has its surface).
        if (event->type() == QEvent::Hide && !event->spontaneous())
            finish();
        else if (m_names.named() ? event->type() == QEvent::Show
                                    : event->type() == QEvent::Move || event->type() == QEvent::Resize)
            check();
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!m_done && m_names.isChangeOf(eventType, message, m_window))
            QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        if (m_done)
            return;
        const QMargins margins = m_names.named() ? m_names.of(m_window) : measuredFrame(m_window);
        if (!knownFrame(margins))
            return;
        finish();   // before the refit, whose move comes back here
        if (margins != m_expected)
            refit(margins);
    }

    void finish()
    {
        m_done = true;
        m_window->removeEventFilter(this);
        deleteLater();
    }

    void refit(const QMargins& margins)
    {
        const QPoint now = clientPlace(m_window) - QPoint(margins.left(), margins.top());
        const std::optional<QPoint> place = refittedPlace(m_designed, m_window->size().grownBy(margins), now,
                                                          availableAreaAt(m_designed, m_window));
        qCDebug(lcPlacement) << m_window->objectName() << "framed with" << margins << "not" << m_expected
                             << "at" << now << (place ? "moved to" : "stays") << place.value_or(now);
        if (!place)
            return;
        // The frame's own place: Qt's offset of the client area may still be a measure of the window tree.
        if (QWindow* const handle = m_window->windowHandle(); handle && m_names.named())
            handle->setFramePosition(*place);
        else
            m_window->move(*place);
    }

    QWidget* m_window;
    QPoint m_designed;
    QMargins m_expected;
    FrameNames m_names;
    bool m_done = false;
};

} // namespace

QPoint fittedPlace(const QPoint& designed, const QSize& frame, const QRect& available)
{
    if (available.isEmpty())
        return designed;
    return {fittedStart(designed.x(), frame.width(), available.left(), available.width()),
            fittedStart(designed.y(), frame.height(), available.top(), available.height())};
}

std::optional<QPoint> refittedPlace(const QPoint& designed, const QSize& frame, const QPoint& now,
                                    const QRect& available)
{
    const QPoint place = fittedPlace(designed, frame, available);
    if (place == now)
        return std::nullopt;
    return place;
}

QMargins frameMargins(const QWidget* window)
{
    if (!window->internalWinId())
        return {};   // not on the screen yet: nothing has framed it
    const FrameNames names = FrameNames::find();
    return names.named() ? names.of(window) : measuredFrame(window);
}

QPoint framePlace(const QWidget* window)
{
    const QMargins margins = frameMargins(window);
    return clientPlace(window) - QPoint(margins.left(), margins.top());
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
