// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"
#include "fontconfiguration.h"
#include "notices.h"
#include "platform.h"
#include "program.h"
#include "programrun.h"
#include "u_operacje.h"
#include "windowsystem.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    leaveOutKnownNotices();
    windowsystem::choose(argc, argv);
    LateScreenReaderReach screenReader;   // sets its variable before any thread runs
    FontConfigurationReader fonts;        // beside the connection to the window system
    QApplication application(argc, argv);
    fonts.wait();
    FallbackFacesReader fallbacks(TFOperacje::firstPictureFaces());
    screenReader.ready();
    SystemPlatform platform;
    Program program(platform);
    // Shown at its designed size: show() would fill the screen where the
    // window system asks for that (a page), and is this call elsewhere.
    FOperacje->setVisible(true);
    return runProgram();
}
