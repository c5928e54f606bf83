// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowbuttons.h"

// Only X11 window managers need the request: elsewhere the window's own flags
// say which buttons its title bar has.
void withoutWindowButtons(QWidget*)
{
}
