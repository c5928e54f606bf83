// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include "sound.h"

#include <QApplication>
#include <chrono>

SystemPlatform::SystemPlatform()
    : m_sound(std::make_unique<AlertSound>([] { QApplication::beep(); }, AlertSound::Loading::AfterBegin))
{
}

SystemPlatform::~SystemPlatform() = default;

void SystemPlatform::beep()
{
    m_sound->beep();
}

void SystemPlatform::firstPictureShown()
{
    m_sound->begin();
}

std::uint32_t SystemPlatform::tickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
