// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtMessageHandler>

class QString;

// Qt 6.11 writes a warning each time the newer desktop parts ask it for
// something it does not offer, though nothing is lost: at-spi2-core 2.62 asks
// for a bus address of the program's own and for a value's text at every look
// of a screen reader (the reader then uses the desktop's bus and the number),
// Orca 51 for window-closing events, and Qt asks a desktop portal to register
// the program, and for GNOME's colours, where the desktop runs none. On a
// child's desktop these would fill the log. Only these notices are left out;
// everything else is written as Qt writes it.
bool isKnownNotice(QtMsgType type, const QMessageLogContext& context, const QString& message);
// From here on (the start of main()) for the whole run, over the message
// handler in place when called.
void leaveOutKnownNotices();
