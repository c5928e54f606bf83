// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>

// An error raised in an event handler ends here, in the program's standard
// error box, instead of unwinding through Qt's event loop. The user reads the
// text and goes on, or ends the program.
void reportHandlerError(const std::exception& error);

template <typename Handler>
void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportHandlerError(error);
    }
}
