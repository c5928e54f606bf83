// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalevents.h"

#include <QWidget>

// Where Qt's windows get the keys from the window system by a click (Windows,
// the page's windows, which are Qt's own), and Qt hands a blocked window's
// activation to its modal dialog itself: nothing to read below Qt.
WindowSystemEvents::Event WindowSystemEvents::read(const QByteArray&, const void*)
{
    return {};
}

void WindowSystemEvents::activateAsUser(QWidget* window)
{
    window->activateWindow();
}

// Qt shows a tool window on Windows without activating it.
void WindowSystemEvents::activateShownDialog(QWidget* dialog)
{
    dialog->activateWindow();
}
