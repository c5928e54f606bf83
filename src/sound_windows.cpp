// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound.h"

#include <windows.h>

// Windows plays its own alert sound: the sound that the user's sound scheme
// names for a standard beep, nothing under the "no sounds" scheme. The call
// only queues the sound and returns.
struct AlertSound::Shared
{
    std::function<void()> fallback;
};

class AlertSound::AfterRepaint
{
};

AlertSound::AlertSound(std::function<void()> fallback, Loading)
    : m_shared(std::make_shared<Shared>(Shared{std::move(fallback)}))
{
}

AlertSound::~AlertSound() = default;

void AlertSound::beep()
{
    if (!MessageBeep(MB_OK))
        m_shared->fallback();
}

void AlertSound::begin()
{
}

int AlertSound::contextsOpened() const
{
    return 0;
}
