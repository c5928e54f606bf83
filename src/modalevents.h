// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGui/qwindowdefs.h>
#include <cstdint>
#include <optional>

class QWidget;

// What the window system tells the modal-dialog keeper below Qt: a pointer
// button's press on a window, the keyboard focus given to a window. Only an X11
// window system tells these; elsewhere every event is `Other`.
class WindowSystemEvents
{
public:
    struct Event
    {
        enum class Kind { Other, Press, FocusIn };
        Kind kind = Kind::Other;
        WId window = 0;
    };

    Event read(const QByteArray& eventType, const void* message);

    // Asks the window manager to activate the window as for the user's own
    // action, which it grants even right after a click it took elsewhere.
    static void activateAsUser(QWidget* window);

    // A dialog that the window system shows without activating it (a tool
    // window on Windows) is activated, so that it has the keys as it opens.
    static void activateShownDialog(QWidget* dialog);

private:
    std::optional<std::uint8_t> m_inputExtension;   // the X input extension's opcode, asked once
};
