// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser.h"

#include <cstdint>
#include <memory>
#include <random>

// The few services of the operating system that the windows use. Tests hand
// the windows a replacement that counts beeps, fixes the tick count and
// stands in for the browser.
class Platform
{
public:
    virtual ~Platform() = default;

    virtual void beep() = 0;
    virtual std::uint32_t tickCount() = 0;
    // The main window's first picture is on screen: what the start-up could
    // do without may load now.
    virtual void firstPictureShown() {}
    virtual std::unique_ptr<BrowserLookup> newBrowserLookup()
    {
        return std::make_unique<SystemBrowserLookup>();
    }
    virtual std::unique_ptr<ProcessStarter> newProcess()
    {
        return std::make_unique<SystemProcessStarter>();
    }

    // The program's one random generator: seeded twice at start-up, then only drawn from.
    void randomize(std::uint32_t seed) { m_generator.seed(seed); }
    virtual int random(int range)
    {
        return std::uniform_int_distribution<int>(0, range - 1)(m_generator);
    }

private:
    std::mt19937 m_generator;
};

class AlertSound;

// The real services. The beep is the desktop's alert sound, or the X bell where
// no sound server answers.
class SystemPlatform final : public Platform
{
public:
    SystemPlatform();
    ~SystemPlatform() override;

    void beep() override;
    std::uint32_t tickCount() override;
    void firstPictureShown() override;

private:
    std::unique_ptr<AlertSound> m_sound;
};
