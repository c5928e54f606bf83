// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformbell.h"

#include <emscripten.h>

// The page rings the desktop's bell, shipped beside it, through Web Audio
// (the page's tamburek.js); it holds a bell that comes before the browser lets
// the page sound (before the first touch, click or key) and rings it then.
EM_JS(int, tamburekRingBell, (), {
    const bell = globalThis.tamburekBell;
    if (!bell)
        return 0;
    bell.ring();
    return 1;
});

bool ringPlatformBell()
{
    return tamburekRingBell() != 0;
}
