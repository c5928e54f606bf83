// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformbell.h"

#include <windows.h>

// Windows plays its own alert sound: the sound that the user's sound scheme
// names for a standard beep, nothing under the "no sounds" scheme. The call
// only queues the sound.
bool ringPlatformBell()
{
    return MessageBeep(MB_OK);
}
