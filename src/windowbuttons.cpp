// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowbuttons.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    if (!windowManagerIsOpenbox(connection, root))
        return;
    const xcb_atom_t types[] = {atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(connection);
}
