// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogrun.h"

#include <QDialog>

void runModally(QDialog* dialog, std::function<void(int result)> then)
{
    const int result = dialog->exec();
    then(result);
}
