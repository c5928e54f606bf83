// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programrun.h"

#include <QApplication>

#include <emscripten.h>

#include <cstdint>

// Qt's event loop on a page never returns, so its end alone would leave the
// page standing empty once the last window closed.
int runProgram()
{
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] { endProgram(0); });
    return QApplication::exec();
}

void endProgram(int code)
{
    QCoreApplication::exit(code);
    // Ended from the browser's own call, where emscripten takes the runtime's
    // end as the end it is, not from within Qt's handling of an event, where
    // it would reach the page as an error.
    const auto end = [](void* ending) {
        emscripten_force_exit(static_cast<int>(reinterpret_cast<std::intptr_t>(ending)));
    };
    emscripten_async_call(end, reinterpret_cast<void*>(static_cast<std::intptr_t>(code)), 0);
}
