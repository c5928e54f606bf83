// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalevents.h"

#include <QWidget>

// The page's windows are Qt's own: Qt gives a window the keys when it is
// clicked and hands a blocked window's activation to its modal dialog.
WindowSystemEvents::Event WindowSystemEvents::read(const QByteArray&, const void*)
{
    return {};
}

void WindowSystemEvents::activateAsUser(QWidget* window)
{
    window->activateWindow();
}

void WindowSystemEvents::activateShownDialog(QWidget* dialog)
{
    dialog->activateWindow();
}
