// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class Platform;
class QTranslator;
class TFOperacje;
class TFParametry;
class TFOprogramie;

// The program's windows, created once in their fixed order and set as the
// single instances that every handler reaches them by. The about dialog, which
// nothing needs before it is asked for, follows the main window's first picture.
class Program
{
public:
    explicit Program(Platform& platform);
    ~Program();

    // Makes the about dialog now if it is not made yet.
    void makeAboutDialog();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

private:
    std::unique_ptr<QTranslator> m_qtWords; // before the windows, gone after them
    std::unique_ptr<TFOperacje> m_operacje;
    std::unique_ptr<TFParametry> m_parametry;
    std::unique_ptr<TFOprogramie> m_oprogramie;
    Platform& m_platform;
};
