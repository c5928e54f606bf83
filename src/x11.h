// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

// What the program asks of an X11 window manager directly, where Qt has no call for it.
namespace x11 {

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Qt's connection to the X server, or none where the program does not run on X11.
xcb_connection_t* connection();

xcb_window_t root(xcb_connection_t* connection);

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name);

} // namespace x11
