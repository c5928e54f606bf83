// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMargins>
#include <cstdint>

class QWidget;
struct xcb_connection_t;

// Where an X11 window manager names the frame it drew (_NET_FRAME_EXTENTS),
// its names are the frame: Qt measures one on the window tree, and there
// GNOME 44 and later hold the visible frame in a larger window with invisible
// borders, named only some time after the window is mapped. Elsewhere no
// frame is named, and Qt's own measure of the frame holds.
class FrameNames
{
public:
    static FrameNames find();

    bool named() const { return m_connection != nullptr; }
    // The frame named for the window, in Qt's pixels; none until it is named.
    QMargins of(const QWidget* window) const;
    // Whether the native event tells that the window's frame was named anew.
    bool isChangeOf(const QByteArray& eventType, const void* message, const QWidget* window) const;

private:
    xcb_connection_t* m_connection = nullptr;   // none where frames are not named
    std::uint32_t m_extents = 0;                // the property's atom
};
