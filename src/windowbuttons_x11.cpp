// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowbuttons.h"

#include "x11.h"

#include <QWidget>

namespace {

using x11::atom;
using x11::Reply;

// The first value of a window property, read as raw bytes.
std::string_view propertyBytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t type, Reply<xcb_get_property_reply_t>& reply)
{
    reply.reset(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr));
    if (!reply || reply->type != type)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

bool windowManagerIsOpenbox(xcb_connection_t* connection, xcb_window_t root)
{
    Reply<xcb_get_property_reply_t> check;
    const std::string_view checkBytes = propertyBytes(
        connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, check);
    if (checkBytes.size() != sizeof(xcb_window_t))
        return false;
    const xcb_window_t manager = *reinterpret_cast<const xcb_window_t*>(checkBytes.data());
    Reply<xcb_get_property_reply_t> name;
    return propertyBytes(connection, manager, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"), name)
           == "Openbox";
}

} // namespace

void withoutWindowButtons(QWidget* window)
{
    xcb_connection_t* const connection = x11::connection();
    if (!connection)
        return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    if (!windowManagerIsOpenbox(connection, x11::root(connection)))
        return;
    const xcb_atom_t types[] = {atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(connection);
}
