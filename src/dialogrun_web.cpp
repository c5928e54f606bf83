// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogrun.h"

#include <QDialog>

// A page's program cannot wait inside a nested event loop (that needs the
// whole program rewritten for pauses, which makes it a third larger), so the
// dialog opens modal over the window it belongs to (the program has one main
// window) and reports back when it finishes.
void runModally(QDialog* dialog, std::function<void(int result)> then)
{
    QObject::connect(dialog, &QDialog::finished, dialog, std::move(then), Qt::SingleShotConnection);
    dialog->open();
}
