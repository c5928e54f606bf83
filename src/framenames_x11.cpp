// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framenames.h"

#include "x11.h"

#include <QWidget>

FrameNames FrameNames::find()
{
    xcb_connection_t* const connection = x11::connection();
    if (!connection)
        return {};
    const xcb_atom_t extents = x11::supportedAtom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return {};
    FrameNames names;
    names.m_connection = connection;
    names.m_extents = extents;
    return names;
}

QMargins FrameNames::of(const QWidget* window) const
{
    const WId id = window->internalWinId();
    if (!id || !m_connection)
        return {};
    const QMargins named =
        x11::frameExtents(m_connection, static_cast<xcb_window_t>(id), m_extents).value_or(QMargins());
    // Named in the display's pixels; Qt places windows in its own, scaled ones.
    const qreal scale = window->devicePixelRatioF();
    return {qRound(named.left() / scale), qRound(named.top() / scale), qRound(named.right() / scale),
            qRound(named.bottom() / scale)};
}

bool FrameNames::isChangeOf(const QByteArray& eventType, const void* message, const QWidget* window) const
{
    if (!m_connection || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    return change->atom == m_extents && change->window == window->internalWinId();
}
