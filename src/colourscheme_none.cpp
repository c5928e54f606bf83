// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourscheme.h"

// The Linux desktops' dark look reaches the program only through its palette,
// which the program replaces itself.
void askForLightScheme()
{
}
