// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programrun.h"

#include <QApplication>

int runProgram()
{
    return QApplication::exec();
}

void endProgram(int code)
{
    QCoreApplication::exit(code);
}
