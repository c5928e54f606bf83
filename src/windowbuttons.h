// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Asks the X window manager for a title bar without minimise and maximise
// buttons on `window`, a tool window that is about to be shown. Qt asks with the
// Motif hints, which GNOME's and KDE's window managers follow; openbox keeps those
// buttons on every window but toolbars and menus whatever the hints say, so under
// openbox the window is also declared a toolbar. Does nothing off X11.
void withoutWindowButtons(QWidget* window);
