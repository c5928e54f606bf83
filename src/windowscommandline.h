// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The command line that starts `program` with `arguments` on Windows, where a
// program gets one line and splits it itself: each argument quoted by the
// rule that Windows' own splitter (CommandLineToArgvW) and the C runtime
// read back, so that whatever an argument holds (blanks, quotes, backslashes)
// it comes back as one argument, as it was.
QString windowsCommandLine(const QString& program, const QStringList& arguments);
