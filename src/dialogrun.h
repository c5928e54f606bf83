// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QDialog;

// Shows the dialog modally and calls `then` with its result once it is closed.
// On the desktop the dialog runs its own event loop and `then` runs before this
// returns, in the order the windows have always had. A page has no nested
// event loop: the dialog opens, this returns at once, and `then` runs when the
// dialog finishes.
void runModally(QDialog* dialog, std::function<void(int result)> then);
