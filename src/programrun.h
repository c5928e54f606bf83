// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's event loop and its end. On the desktop the loop returns when
// the program ends (its main window closed, "Zakończ program"). A page's
// program never comes back to main: its end is the page's runtime ended, which
// the page is told of and says.
int runProgram();
void endProgram(int code);
