// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QVersionNumber>
#include <functional>
#include <optional>

// The window system the program asks Qt for, from the session it starts in.
// On GNOME's Wayland session it goes through XWayland: GNOME 43 places a
// Wayland program's dialogs like any new window (in the screen's top-left
// corner, over the main window's menu) and draws no title bars for them, while
// through XWayland the dialogs stand at their designed places in GNOME's own
// frames, and at an integer scale the program draws at the screen's pixels
// (GNOME tells X programs the scale). GNOME 48 attaches Qt 6.8's native dialogs
// over the main window, but at its own places, not the designed ones, so the
// route stays. On any Wayland desktop, a Qt older than 6.8 goes through
// XWayland too: Qt 6.4's Wayland client frees a window's frame callback on two
// threads with no common lock, so hiding a window while a frame is on its way
// can abort the program (seen under KWin 5.27; Qt 6.8 and 6.11 hold). Elsewhere
// Qt's own choice holds, and so does a window system the user names
// (QT_QPA_PLATFORM, -platform).
namespace windowsystem {

using Environment = std::function<QByteArray(const char* name)>;

// The QT_QPA_PLATFORM value to start with, or nothing to leave Qt's choice;
// qt is the version of the Qt libraries the program runs with.
std::optional<QByteArray> preferredPlatform(const Environment& environment, const QVersionNumber& qt, int argc,
                                            char** argv);

// Sets that choice in the process's environment; before QApplication is made.
void choose(int argc, char** argv);

} // namespace windowsystem
