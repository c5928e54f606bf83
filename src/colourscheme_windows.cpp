// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourscheme.h"

#include <QGuiApplication>
#include <QStyleHints>

void askForLightScheme()
{
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
}
