// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound.h"

#include "platformbell.h"

// The alert sound where the platform plays it itself: nothing to load, no
// connection to keep; the fallback rings where the platform could not.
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
    if (!ringPlatformBell())
        m_shared->fallback();
}

void AlertSound::begin()
{
}

int AlertSound::contextsOpened() const
{
    return 0;
}
