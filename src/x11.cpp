// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11.h"

#include <QGuiApplication>
#include <algorithm>

namespace x11 {

xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_atom_t supportedAtom(xcb_connection_t* connection, std::string_view name)
{
    // Both names asked at once: one wait for the server instead of two.
    constexpr std::string_view supportedName = "_NET_SUPPORTED";
    const xcb_intern_atom_cookie_t wanted = xcb_intern_atom(connection, 0, name.size(), name.data());
    const xcb_intern_atom_cookie_t list = xcb_intern_atom(connection, 0, supportedName.size(), supportedName.data());
    const Reply<xcb_intern_atom_reply_t> wantedReply(xcb_intern_atom_reply(connection, wanted, nullptr));
    const Reply<xcb_intern_atom_reply_t> listReply(xcb_intern_atom_reply(connection, list, nullptr));
    if (!wantedReply || !listReply)
        return XCB_ATOM_NONE;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root(connection), listReply->atom, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return XCB_ATOM_NONE;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wantedReply->atom) != atoms + count ? wantedReply->atom
                                                                                : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* widths = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3]));
}

std::uint8_t extensionOpcode(xcb_connection_t* connection, std::string_view name)
{
    if (!connection)
        return 0;
    const Reply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, name.size(), name.data()), nullptr));
    return reply && reply->present ? reply->major_opcode : std::uint8_t{0};
}

} // namespace x11
