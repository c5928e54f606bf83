// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"
#include "program.h"
#include "u_operacje.h"
#include "windowsystem.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    windowsystem::choose(argc, argv);
    QApplication application(argc, argv);
    SystemPlatform platform;
    Program program(platform);
    FOperacje->show();
    return QApplication::exec();
}
