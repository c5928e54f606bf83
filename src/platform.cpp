// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include <QApplication>
#include <chrono>

void SystemPlatform::beep()
{
    QApplication::beep();
}

std::uint32_t SystemPlatform::tickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
