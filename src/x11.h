// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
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
// The atom of that name where the window manager lists it in _NET_SUPPORTED, none otherwise.
xcb_atom_t supportedAtom(xcb_connection_t* connection, std::string_view name);
// The widths of the visible frame the window manager drew around the window,
// as it named them in _NET_FRAME_EXTENTS; none until it has.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents);
// The extension's major opcode, or 0 where the server has no such extension.
std::uint8_t extensionOpcode(xcb_connection_t* connection, std::string_view name);

// The head of the X input extension's (version 2) device events, as the
// protocol lays it out: what the program reads of a pointer button's press.
struct InputDeviceEvent
{
    std::uint8_t responseType;   // XCB_GE_GENERIC
    std::uint8_t extension;      // the extension's opcode
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint16_t device;
    std::uint32_t time;
    std::uint32_t detail;
    xcb_window_t root;
    xcb_window_t event;
    xcb_window_t child;
};
constexpr std::uint16_t kInputButtonPress = 4;

} // namespace x11
