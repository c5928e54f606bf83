// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalevents.h"

#include "x11.h"

#include <QWidget>

WindowSystemEvents::Event WindowSystemEvents::read(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t")
        return {};
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS)
        return {Event::Kind::Press, static_cast<const xcb_button_press_event_t*>(message)->event};
    if (type == XCB_FOCUS_IN) {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        // A grab's focus changes (a menu's, the window manager's) are not the window's own.
        if (focus->mode != XCB_NOTIFY_MODE_NORMAL)
            return {};
        return {Event::Kind::FocusIn, focus->event};
    }
    if (type != XCB_GE_GENERIC)
        return {};
    // The X input extension's button presses, as Qt selects them. Releases
    // pass: a blocked window ignores them, and Qt's record of the buttons stays whole.
    if (!m_inputExtension)
        m_inputExtension = x11::extensionOpcode(x11::connection(), "XInputExtension");
    const auto* generic = static_cast<const x11::InputDeviceEvent*>(message);
    if (generic->extension != *m_inputExtension || generic->eventType != x11::kInputButtonPress)
        return {};
    return {Event::Kind::Press, generic->event};
}

void WindowSystemEvents::activateAsUser(QWidget* window)
{
    xcb_connection_t* const connection = x11::connection();
    if (!connection)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = x11::atom(connection, "_NET_ACTIVE_WINDOW");
    // As the user's own action: application requests can lose to the click the
    // window manager has just taken as the user's wish.
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, x11::root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// X11 and Wayland desktops activate a new dialog themselves.
void WindowSystemEvents::activateShownDialog(QWidget*)
{
}
