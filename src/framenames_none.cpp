// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framenames.h"

FrameNames FrameNames::find()
{
    return {};
}

QMargins FrameNames::of(const QWidget*) const
{
    return {};
}

bool FrameNames::isChangeOf(const QByteArray&, const void*, const QWidget*) const
{
    return false;
}
